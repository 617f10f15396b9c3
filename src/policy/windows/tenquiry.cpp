/*
 * The enquiry dialog binds its result grid to the shared MotorQ query through MotorQDs, so each
 * search reopens that query and the grid shows whatever it holds. Every show closes MotorQ, which
 * leaves the grid empty. The search button builds a statement from the four boxes with the
 * first-box rule and opens it. The history button reads POLNO from MotorQ's current row and opens
 * THistory for that policy, but refuses while the query is closed or empty.
 */
#include "tenquiry.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/dm.h"
#include "edition/edition.h"
#include "policy/policysearch.h"
#include "policy/windows/policygrids.h"
#include "policy/windows/searchboxes.h"
#include "policy/windows/thistory.h"
#include "widgets/dbgrid.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/messages.h"
#include "widgets/windowparts.h"

TEnquiry::TEnquiry(QWidget *parent)
    : SearchPickDialog(parent)
{
    setObjectName(QStringLiteral("Enquiry"));
    setWindowTitle(QStringLiteral("สืบค้นข้อมูล"));

    DBGrid1 = new widgets::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    widgets::nameField(DBGrid1, QStringLiteral("กรมธรรม์ที่พบ"));
    // The window opens on an empty grid (MotorQ is closed on show). Closing the query
    // before the grid is bound keeps the grid from reading the last search's first
    // lines, each with its derived fields, only to drop them.
    Dm->MotorQ->close();
    DBGrid1->setDataSource(Dm->MotorQDs);
    DBGrid1->setColumns(policywindows::enquiryColumns());
    const QList<QLineEdit *> edits = policywindows::makeSearchBoxes(this);
    Edit1 = edits[0];
    Edit2 = edits[1];
    Edit3 = edits[2];
    Edit4 = edits[3];
    setSearchBoxes(edits);
    BitBtn1 = widgets::namedButton(this, "BitBtn1", QStringLiteral("ค้นหา"));
    BitBtn1->setAutoDefault(true); // Enter on the button presses it
    HistoryButton = widgets::namedButton(this, "HistoryButton", QStringLiteral("ประวัติการแก้ไข"));
    HistoryButton->setAutoDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(DBGrid1, 0, 0, 1, 5);
    // The boxes fill rows 1 and 2 in columns 0 to 3. Column 4 of those rows holds the two buttons,
    // and the grid spans all five columns above them.
    policywindows::layOutSearchBoxes(layout, 1, searchBoxes());
    layout->addWidget(BitBtn1, 1, 4);
    layout->addWidget(HistoryButton, 2, 4);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    // Tab runs from the grid to the policy number box, then to the search button, and only then to
    // the other three boxes and the history button.
    setTabOrder(DBGrid1, Edit1);
    setTabOrder(Edit1, BitBtn1);
    setTabOrder(BitBtn1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, HistoryButton);
    resize(1180, 480);

    // Enter in a box moves on; on the button it presses the button.
    widgets::installEnterMovesFocus(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TEnquiry::BitBtn1Click);
    connect(HistoryButton, &QPushButton::clicked, this, &TEnquiry::HistoryButtonClick);
}

void TEnquiry::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TEnquiry::FormShow()
{
    Dm->MotorQ->close();
    widgets::focusOnShow(Edit1);
}

void TEnquiry::BitBtn1Click()
{
    widgets::guarded([this] {
        const auto statement = policy::policySearch({Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text()},
                                                    policy::SearchRule::FirstBoxDecides, edition::current());
        // When policySearch returns no statement, MotorQ is closed and its SQL cleared, so the
        // grid empties instead of keeping the previous result.
        if (statement) {
            Dm->MotorQ->open(*statement);
        } else {
            Dm->MotorQ->close();
            Dm->MotorQ->clearSql();
        }
    });
}

void TEnquiry::HistoryButtonClick()
{
    widgets::guarded([this] {
        if (!Dm->MotorQ->isActive() || Dm->MotorQ->isEmpty()) {
            widgets::messages().information(QStringLiteral("กรุณาค้นหาและเลือกกรมธรรม์ก่อน"));
            Edit1->setFocus();
            return;
        }
        // POLNO is taken from whichever MotorQ row is current in the grid, trimmed, and the
        // history window runs modally over this one.
        THistory::showHistory(this, Dm->MotorQ->value(QStringLiteral("POLNO")).toString().trimmed());
    });
}
