#include "tfmotoredit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/dm.h"
#include "edition/edition.h"
#include "policy/policysearch.h"
#include "policy/windows/policygrids.h"
#include "policy/windows/searchboxes.h"
#include "widgets/dbgrid.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/windowparts.h"

TFMotorEdit::TFMotorEdit(QWidget *parent)
    : SearchPickDialog(parent)
{
    setObjectName(QStringLiteral("FMotorEdit"));
    setWindowTitle(QStringLiteral("FMotorEdit"));

    const QList<QLineEdit *> edits = policywindows::makeSearchBoxes(this);
    Edit1 = edits[0];
    Edit2 = edits[1];
    Edit3 = edits[2];
    Edit4 = edits[3];
    BitBtn1 = widgets::namedButton(this, "BitBtn1", QStringLiteral("ค้นหา"));
    BitBtn1->setAutoDefault(true); // Enter on the button presses it
    BitBtn2 = widgets::namedButton(this, "BitBtn2", QStringLiteral("ยกเลิก"));
    BitBtn2->setAutoDefault(true); // Enter on the button presses it
    DBGrid1 = new widgets::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    widgets::nameField(DBGrid1, QStringLiteral("กรมธรรม์ที่พบ"));
    // Closed before the grid is bound, as in the enquiry: the grid is empty on show,
    // so it reads none of the last search's lines.
    Dm->MotorQ->close();
    DBGrid1->setDataSource(Dm->MotorQDs);
    DBGrid1->setColumns(policywindows::searchColumns());
    setSearchBoxes(edits);
    setResultGrid(DBGrid1);

    auto *layout = new QGridLayout(this);
    policywindows::layOutSearchBoxes(layout, 0, searchBoxes());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons, 2, 0, 1, 4);
    layout->addWidget(DBGrid1, 3, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    resize(760, 420);

    connect(BitBtn1, &QPushButton::clicked, this, &TFMotorEdit::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFMotorEdit::BitBtn2Click);
}

void TFMotorEdit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFMotorEdit::FormShow()
{
    for (QLineEdit *b : searchBoxes())
        b->clear();
    Dm->MotorQ->close();
    widgets::focusOnShow(Edit1);
}

void TFMotorEdit::BitBtn1Click()
{
    widgets::guarded([this] {
        const auto statement = policy::policySearch({Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text()},
                                                    policy::SearchRule::LastBoxDecides, edition::current());
        if (statement)
            Dm->MotorQ->open(*statement);
    });
}

// Escape reaches QDialog::reject as well: the same as "ยกเลิก".
void TFMotorEdit::BitBtn2Click()
{
    chooseNothing();
}

void TFMotorEdit::DBGrid1DblClick()
{
    // An empty grid has no line to choose: nothing is chosen and the window stays.
    if (!Dm->MotorQ->isActive() || Dm->MotorQ->isEmpty())
        return;
    widgets::guarded([this] {
        const QVariant polno = Dm->MotorQ->value(QStringLiteral("POLNO"));
        engine::TableDataset *motor = Dm->MotorT;
        // A policy left in edit state is given up, not stored by the move.
        if (motor->isEditing())
            motor->cancel();
        if (!motor->locate(QStringLiteral("POLNO"), polno))
            return;
        choose();
    });
}
