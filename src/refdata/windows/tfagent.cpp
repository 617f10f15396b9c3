/*
 * Builds the agent search window over the data module's AgentQ2: two boxes for the code and the
 * name, a search button, a cancel button and a grid on AgentQ2's data source. The boxes and the
 * grid are handed to SearchPickDialog. A search reopens AgentQ2 with the statement built from the
 * boxes. Choosing a row or cancelling ends the window through the base class's choose() and
 * chooseNothing(), and chosenAgent() then reads the code from AgentQ2's current row.
 */
#include "tfagent.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/dm.h"
#include "refdata/agentsearch.h"
#include "widgets/dbgrid.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/windowparts.h"

TFAgent::TFAgent(QWidget *parent)
    : SearchPickDialog(parent)
{
    setObjectName(QStringLiteral("FAgent"));
    setWindowTitle(QStringLiteral("ค้นหา Agent"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The code box takes at most four characters and the name box seventy.
    Edit1->setMaxLength(4);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(70);
    BitBtn1 = widgets::namedButton(this, "BitBtn1", QStringLiteral("ค้นหา"));
    BitBtn2 = widgets::namedButton(this, "BitBtn2", QStringLiteral("ยกเลิก"));
    DBGrid1 = new widgets::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    widgets::nameField(DBGrid1, QStringLiteral("รายชื่อ Agent"));
    DBGrid1->setDataSource(Dm->AgentQ2Ds);
    DBGrid1->setColumns({{QStringLiteral("AGENT"), QStringLiteral("รหัส"), 6},
                         {QStringLiteral("FNAME"), QStringLiteral("ชื่อ-นามสกุล"), 40}});

    auto *layout = new QGridLayout(this);
    widgets::addFieldRow(layout, 0, QStringLiteral("เลขที่ Agent"), Edit1, "Label1");
    widgets::addFieldRow(layout, 1, QStringLiteral("ชื่อ-นามสกุล"), Edit2, "Label2");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->addWidget(DBGrid1, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    resize(460, 380);

    // The base class is told which widgets are the search input and which grid holds the results;
    // linePicked() reaches DBGrid1DblClick from there.
    setSearchBoxes({Edit1, Edit2});
    setResultGrid(DBGrid1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFAgent::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFAgent::BitBtn2Click);
}

void TFAgent::prepareList()
{
    Dm->AgentQ2->open(refdata::allAgents());
}

QString TFAgent::chosenAgent() const
{
    // Empty when nothing was chosen or AgentQ2 is closed or has no rows, so AGENT is never read
    // from a missing row.
    if (!chosen() || !Dm->AgentQ2->isActive() || Dm->AgentQ2->isEmpty())
        return {};
    return Dm->AgentQ2->value(QStringLiteral("AGENT")).toString();
}

void TFAgent::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base show handling, so every showing starts with empty boxes and focus in the
    // code box, whatever the last search left.
    FormShow();
}

void TFAgent::FormShow()
{
    Edit1->clear();
    Edit2->clear();
    widgets::focusOnShow(Edit1);
}

void TFAgent::BitBtn1Click()
{
    // The search runs inside widgets::guarded rather than directly in the click slot.
    widgets::guarded([this] { search(); });
}

void TFAgent::search()
{
    // agentSearch may give no statement for the boxes' contents; AgentQ2 then keeps the rows it
    // last showed.
    if (const auto statement = refdata::agentSearch(Edit1->text(), Edit2->text()))
        Dm->AgentQ2->open(*statement);
}

void TFAgent::BitBtn2Click()
{
    chooseNothing();
}

void TFAgent::DBGrid1DblClick()
{
    // A double-click on a closed or empty list chooses nothing and leaves the window open.
    if (!Dm->AgentQ2->isActive() || Dm->AgentQ2->isEmpty())
        return;
    choose();
}
