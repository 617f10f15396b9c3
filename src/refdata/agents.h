#pragma once
// What the agent window does with the agent row of AgentT, apart from the window:
// each step returns the input failure to show (the field to focus and why), or
// nothing when it is done.
#include <optional>

#include "platform/refusal.h"

namespace engine {
class Dataset;
}

namespace refdata {

using Failure = std::optional<platform::Refusal>;

// Starts a new agent row; the data module's after-insert rule proposes the next
// code. When the four digits are used up no code can be proposed: the row stays new
// with an empty code and the failure on "AGENT" says so, so that the person types one.
Failure startNewAgent(engine::Dataset &agentT);

// Stores the agent row being created or edited. A missing code, a code that another
// agent has, or a discount below 0 fails on its field; the row then stays as it is,
// still being created or edited, to be put right or cancelled.
Failure saveAgent(engine::Dataset &agentT);

} // namespace refdata
