#pragma once
// The statements of the agent search window, with the typed text bound.
#include <QString>
#include <optional>

#include "engine/statement.h"

namespace refdata {

// Every agent in code order: the list the window opens on.
engine::Statement allAgents();

// The agents the boxes ask for: exactly that code, or every agent whose first name
// holds the typed text anywhere. The name decides when both boxes hold text (the
// window clears one box when the other is typed into); nothing when both are empty.
std::optional<engine::Statement> agentSearch(const QString &code, const QString &name);

} // namespace refdata
