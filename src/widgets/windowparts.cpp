/*
 * Builds window parts the same way each time: buttons that never act as auto-default, and form
 * rows that put a label and its field into a grid layout.
 */
#include "windowparts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "labels.h"

namespace widgets {

QPushButton *namedButton(QWidget *window, const char *objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, window);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    return button;
}

QLabel *addFieldRow(QGridLayout *grid, int row, const QString &label, QWidget *field, const char *labelName,
                    int columnSpan)
{
    // A null label name is passed to labelFor as an empty QString.
    QLabel *l = labelFor(field, label, labelName ? QString::fromLatin1(labelName) : QString());
    grid->addWidget(l, row, 0);
    // The field starts at column 1 and spans one row and columnSpan columns.
    grid->addWidget(field, row, 1, 1, columnSpan);
    return l;
}

} // namespace widgets
