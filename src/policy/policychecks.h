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

#include "policy/recordaccess.h"

namespace policy {

// Which window runs the checks: the sale also requires the compulsory policy
// number; the amendment leaves it as it is.
enum class CheckSet { Sale, Amendment };

struct CheckFailure
{
    QString column;  // MOTOR column of the field to focus ("FNAME", "SEAT", ...)
    QString message; // shown as an error message
    bool operator==(const CheckFailure &) const = default;
};

// The first check the policy fails, or nothing when it passes them all.
std::optional<CheckFailure> firstFailedCheck(const RecordAccess &policy, CheckSet set);

} // namespace policy
