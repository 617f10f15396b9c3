/*
 * Builds the policy enquiry window: three search boxes above a grid of policies that shows MotorQ
 * and a grid of payments that shows PayQ. A search runs each criterion from paymentCheckSearch
 * against MotorQ in turn. It stops at the first criterion that finds nothing and points at that
 * criterion's box. A search that gets through empties the payment grid. Picking a policy line then
 * opens PayQ with the payments for that line's POLNO.
 */
#include "tenquiry2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/dm.h"
#include "payment/paymentqueries.h"
#include "payment/paymentsearch.h"
#include "widgets/dbgrid.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/messages.h"
#include "widgets/refusal.h"
#include "widgets/windowparts.h"

TEnquiry2::TEnquiry2(QWidget *parent)
    : SearchPickDialog(parent)
{
    setObjectName(QStringLiteral("Enquiry2"));
    setWindowTitle(QStringLiteral("Enquiry2"));
    setWindowState(Qt::WindowMaximized);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The policy box takes the shared policy-number length; the registration and bill boxes below
    // are capped at 10 characters.
    Edit1->setMaxLength(payment::kPolicyNumberLength);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(10);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setMaxLength(10);
    BitBtn1 = widgets::namedButton(this, "BitBtn1", QStringLiteral("ค้นหา"));

    DBGrid1 = new widgets::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    widgets::nameField(DBGrid1, QStringLiteral("กรมธรรม์"));
    // The upper grid reads MotorQ through its data source, so every open of MotorQ in search()
    // refills it; POLNO is the field DBGrid1DblClick reads from the current line.
    DBGrid1->setDataSource(Dm->MotorQDs);
    DBGrid1->setColumns({{QStringLiteral("POLNO"), QStringLiteral("เลขกรมธรรม์"), 10},
                         {QStringLiteral("REGNO"), QStringLiteral("ทะเบียน"), 12},
                         {QStringLiteral("EFFDATE"), QStringLiteral("วันเริ่มคุ้มครอง"), 12},
                         {QStringLiteral("netpaid"), QStringLiteral("เงินที่ต้องชำระ"), 12},
                         {QStringLiteral("OUTSTANDING"), QStringLiteral("ค้างชำระ"), 12},
                         {QStringLiteral("name"), QStringLiteral("ชื่อผู้เอาประกัน"), 36},
                         {QStringLiteral("agentname"), QStringLiteral("ตัวแทน"), 30}});
    DBGrid2 = new widgets::DBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    widgets::nameField(DBGrid2, QStringLiteral("การรับชำระ"));
    DBGrid2->setDataSource(Dm->PayQDs);

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(widgets::labelFor(Edit1, QStringLiteral("เลขกรมธรรม์"), QStringLiteral("Label1")));
    boxes->addWidget(Edit1);
    boxes->addWidget(widgets::labelFor(Edit2, QStringLiteral("เลขทะเบียน"), QStringLiteral("Label2")));
    boxes->addWidget(Edit2);
    boxes->addWidget(widgets::labelFor(Edit3, QStringLiteral("เลขที่ใบวางบิล"), QStringLiteral("Label3")));
    boxes->addWidget(Edit3);
    boxes->addWidget(BitBtn1);
    boxes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(DBGrid1, 3);
    layout->addWidget(DBGrid2, 2);
    resize(1000, 640);

    // Registers the three boxes and the policy grid with SearchPickDialog, whose linePicked hook
    // is what reaches DBGrid1DblClick.
    setSearchBoxes({Edit1, Edit2, Edit3});
    setResultGrid(DBGrid1);
    connect(BitBtn1, &QPushButton::clicked, this, &TEnquiry2::BitBtn1Click);
}

void TEnquiry2::prepare()
{
    // Closing both queries before the window opens leaves both grids empty, so rows from an
    // earlier use of the queries are not shown.
    Dm->MotorQ->close();
    Dm->PayQ->close();
}

void TEnquiry2::BitBtn1Click()
{
    widgets::guarded([this] { search(); });
}

void TEnquiry2::search()
{
    // A bill number that is no date shows its message before anything is searched.
    const QList<payment::Criterion> criteria = payment::paymentCheckSearch({Edit1->text(), Edit2->text(), Edit3->text()});
    // Criteria run in order against MotorQ, and each open replaces the last, so when all of them
    // find rows the grid shows the last criterion's result. The first that finds nothing stops the
    // search, and its refusal names that criterion's box, which the list below maps to the
    // matching edit.
    for (const payment::Criterion &c : criteria) {
        Dm->MotorQ->open(c.statement);
        if (Dm->MotorQ->isEmpty()) {
            widgets::refuse({QStringLiteral("Record not found"), {}, c.box, {}},
                            {{payment::kPolicyNumberBox, Edit1}, {payment::kRegistrationBox, Edit2}, {payment::kBillBox, Edit3}});
            return;
        }
    }
    // Reached only when every criterion found rows, or there were none; the payment grid is
    // emptied so it does not show payments for a policy from the earlier result.
    Dm->PayQ->close();
}

void TEnquiry2::DBGrid1DblClick()
{
    widgets::guarded([this] {
        // When MotorQ is closed or has no rows there is no policy line, so the pick does nothing.
        if (!Dm->MotorQ->isActive() || Dm->MotorQ->isEmpty())
            return;
        // The payments are those for the POLNO on MotorQ's current line, the one picked in the
        // upper grid.
        Dm->PayQ->open(payment::paymentsOf(Dm->MotorQ->value(QStringLiteral("POLNO")).toString()));
    });
}
