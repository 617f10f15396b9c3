/*
 * Builds the four search line edits from one table of object names, length limits and label texts,
 * and places them on a grid two per row, each with its label to the left. layOutSearchBoxes reads
 * that same table by position, so it expects the boxes in the order makeSearchBoxes returns them.
 */
#include "searchboxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "widgets/labels.h"

namespace policywindows {

namespace {

struct Box
{
    const char *name;
    int maxLength;
    const char *label;
    const char *labelName;
};

const Box kBoxes[] = {
    {"Edit1", 8, "เลขกรมธรรม์", "Label1"},
    {"Edit2", 10, "เลขทะเบียน", "Label2"},
    {"Edit3", 50, "ชื่อผู้เอาประกัน", "Label3"},
    {"Edit4", 50, "นามสกุล", "Label4"},
};

} // namespace

QList<QLineEdit *> makeSearchBoxes(QWidget *parent)
{
    QList<QLineEdit *> boxes;
    for (const Box &b : kBoxes) {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(QString::fromLatin1(b.name));
        edit->setMaxLength(b.maxLength);
        boxes << edit;
    }
    return boxes;
}

void layOutSearchBoxes(QGridLayout *layout, int firstRow, const QList<QLineEdit *> &boxes)
{
    for (int i = 0; i < boxes.size(); ++i) {
        // Two boxes go on each line. For example, index 3 with firstRow 1 gives row 1 + 3/2 = 2
        // and column 2*(3%2) = 2, so its label goes in column 2 and the box in column 3.
        const int row = firstRow + i / 2;
        const int column = 2 * (i % 2);
        layout->addWidget(widgets::labelFor(boxes[i], QString::fromUtf8(kBoxes[i].label),
                                            QString::fromLatin1(kBoxes[i].labelName)),
                          row, column);
        layout->addWidget(boxes[i], row, column + 1);
    }
}

} // namespace policywindows
