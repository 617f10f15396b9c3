#pragma once
// The parts every window's constructor builds the same way: its buttons, and its
// "label, field" rows in which the label is the field's buddy.
#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace widgets {

// A button of `window` with its caption and object name. Enter moves the focus in
// these windows, so the button does not press itself on Enter (no auto-default).
QPushButton *namedButton(QWidget *window, const char *objectName, const QString &caption);

// One row of a form grid: the label (buddy and accessible name of the field, with
// the object name given) in column 0, the field from column 1 over `columnSpan`
// columns. Returns the label.
QLabel *addFieldRow(QGridLayout *grid, int row, const QString &label, QWidget *field,
                    const char *labelName = nullptr, int columnSpan = 1);


} // namespace widgets
