#pragma once
// What a check of typed input refuses: the field to put right and the message that
// says why. The logic names the field by its column; the window shows the message
// and moves the focus to the box of that column.
#include <QString>

namespace platform {

struct InputFailure
{
    QString field;   // the column of the box to focus ("AGENT", "POLNO", ...)
    QString message; // shown as an error message
    bool operator==(const InputFailure &) const = default;
};

} // namespace platform
