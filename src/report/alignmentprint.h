#pragma once
// The alignment print of a pre-printed form. Printed on plain paper with the margins
// in force, it shows where the real print would put each item: every item of the
// form's layout as an outline box at its printed place, its printed text (a label's
// own text, a field's name) inside and its component name above, rulers in inches
// and centimetres along the top and left edges of the paper, and the margins in the
// bottom-left corner. Held against a pre-printed form to the light, it shows how far
// the margins are off before a form is spent.
//
// Positions come from the form's own layout (TReport2), laid out as the renderer
// lays out a text item, so the outlines cannot drift from the real print.
#include "report/treport2.h"
#include "reportwriter/displaylist.h"

namespace report {

// The outline of an item is named by this prefix and the item's name; its four
// sides are lines of that name, the printed text inside carries the item's name.
inline const QString kOutlinePrefix = QStringLiteral("outline:");
// Boxes narrower than this (a "-") are widened away from their anchor, so that
// every box can be seen.
constexpr double kMinimumOutlineWidth = 0.25;

// One page of the form's paper (its length and width as the real print feeds it)
// for the form's enabled items, with the form's current margins.
reportwriter::DisplayList alignmentPrint(const TReport2 &report, PolicyPrint which);

} // namespace report
