#pragma once
// The checks a policy must pass before the sale or the amendment stores or prints
// it, over the policy row (see recordaccess.h). They run in a fixed order and the
// first that fails names the column whose field gets the focus and the message
// shown; the command then ends with nothing changed.
//
// A field counts as empty when its text is empty or only blanks (a fixed-width
// column comes back padded from some servers). Seat and weight limits compare the
// column values and apply to the package codes "110", "120", "210" and "320" only.
#include <QString>
#include <optional>

#include "platform/refusal.h"
#include "policy/recordaccess.h"

namespace policy {

// Which window runs the checks: the sale also requires the compulsory policy
// number; the amendment leaves it as it is.
enum class CheckSet { Sale, Amendment };

// The first check the policy fails, or nothing when it passes them all: its message,
// and as its field the MOTOR column whose box gets the focus ("FNAME", "SEAT", ...).
std::optional<platform::Refusal> firstFailedCheck(const RecordAccess &policy, CheckSet set);

} // namespace policy
