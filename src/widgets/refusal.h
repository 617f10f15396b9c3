#pragma once
// Showing what the program could not do: the one way every window tells a person
// about a refusal (platform::Refusal). The driver's text goes to the program's log,
// the Thai words into an error box, the focus to the box to put right.
#include <QString>
#include <QList>
#include <utility>

#include "platform/refusal.h"

class QWidget;

namespace widgets {

// Logs the refusal's driver text (when it has one), shows its text and gives
// `focus` the focus (when given).
void refuse(const platform::Refusal &refusal, QWidget *focus = nullptr);
// The boxes of a window by the names its refusals give them ({column, box}).
using Boxes = QList<std::pair<const char *, QWidget *>>;
// The same, focusing the box of the refusal's field, found in `boxes`; a field
// without a box leaves the focus where it is.
void refuse(const platform::Refusal &refusal, const Boxes &boxes);

} // namespace widgets
