/*
 * Runs the receipt window over data-module tables that outlive it. RecAllQ lists the agents and
 * RecAllQ2 gives the policy count. RecAllQ3 holds each search's outstanding policies, which are
 * copied into RecAllT, the table the tick grid edits; RecAll2T holds the payment lines. Picking an
 * agent, or searching by policy, registration, bill number or cover dates, refills RecAllQ3 and
 * then RecAllT; ticking and editing lines only update the totals under the grids. Pressing
 * ชำระเงิน hands everything to payment::receivePayment in one step, after which both grids are
 * redrawn and, on success, the count and the entry boxes are refreshed.
 */
#include "trecall.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/dm.h"
#include "engine/numberformat.h"
#include "paymentlinesgrid.h"
#include "payment/paymentqueries.h"
#include "payment/paymentreceipt.h"
#include "payment/paymentsearch.h"
#include "payment/workinglist.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "widgets/typing.h"
#include "widgets/dbgrid.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/maskededit.h"
#include "widgets/messages.h"
#include "widgets/refusal.h"
#include "widgets/windowparts.h"
#include "workinglistgrid.h"

namespace {

// Makes the right-aligned, fixed-width, read-only boxes in which the window shows counts and money
// totals.
QLineEdit *readOnlyBox(QWidget *parent, const char *objectName, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(width);
    return box;
}

} // namespace

TRecAll::TRecAll(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RecAll"));
    setWindowTitle(QStringLiteral("RecAll"));

    // Agents.
    agentGrid = new widgets::DBGrid(this);
    agentGrid->setObjectName(QStringLiteral("DBGrid1"));
    // The agent grid shows RecAllQ through RecAllQDs; its first column is AGENT, which
    // agentSearchClick compares the typed code against.
    agentGrid->setDataSource(Dm->RecAllQDs);
    agentGrid->setColumns({{QStringLiteral("AGENT"), QStringLiteral("รหัส"), 5},
                           {QStringLiteral("agentname"), QStringLiteral("Agent"), 22},
                           {QStringLiteral("COUNT"), QStringLiteral("จำนวน"), 6}});
    agentCodeBox = new QLineEdit(this);
    agentCodeBox->setObjectName(QStringLiteral("Edit1"));
    // Four characters, the exact length agentSearchClick insists on before it looks the code up.
    agentCodeBox->setMaxLength(4);
    agentCodeBox->setFixedWidth(80);
    agentSearchButton = widgets::namedButton(this, "BitBtn1", QStringLiteral("ค้นหา"));
    totalCountBox = readOnlyBox(this, "DBEdit1", 80);

    auto *agents = new QGridLayout;
    agents->addWidget(widgets::labelFor(agentGrid, QStringLiteral("ตัวแทน")), 0, 0, 1, 3);
    agents->addWidget(agentGrid, 1, 0, 1, 3);
    agents->addWidget(widgets::labelFor(agentCodeBox, QStringLiteral("รหัสตัวแทน")), 2, 0);
    agents->addWidget(agentCodeBox, 2, 1);
    agents->addWidget(agentSearchButton, 2, 2);
    agents->addWidget(widgets::labelFor(totalCountBox, QStringLiteral("กรมธรรม์")), 3, 0);
    agents->addWidget(totalCountBox, 3, 1);

    // Outstanding policies: the search and the working list.
    auto *policies = new QGroupBox(QStringLiteral("กรมธรรม์ที่ค้างชำระ"), this);
    policyNumberBox = new QLineEdit(policies);
    policyNumberBox->setObjectName(QStringLiteral("Edit2"));
    policyNumberBox->setMaxLength(payment::kPolicyNumberLength);
    registrationBox = new QLineEdit(policies);
    registrationBox->setObjectName(QStringLiteral("Edit3"));
    registrationBox->setMaxLength(10);
    billNumberBox = new QLineEdit(policies);
    billNumberBox->setObjectName(QStringLiteral("Edit4"));
    billNumberBox->setMaxLength(10);
    fromDateBox = new widgets::DateEdit(policies);
    fromDateBox->setObjectName(QStringLiteral("MaskEdit1"));
    toDateBox = new widgets::DateEdit(policies);
    toDateBox->setObjectName(QStringLiteral("MaskEdit2"));
    policySearchButton = widgets::namedButton(policies, "BitBtn2", QStringLiteral("ค้นหา"));
    // The working list edits RecAllT, the copy that loadWorkingListFromResult makes of a search
    // result, so the ticks live in that table and not in the query.
    workingList = new payment::WorkingListGrid(Dm->RecAllT, policies);
    workingList->setObjectName(QStringLiteral("DBGrid2"));
    widgets::nameField(workingList, QStringLiteral("กรมธรรม์ที่ค้างชำระ"));
    selectedCountBox = readOnlyBox(policies, "Edit5", 60);
    selectedOutstandingBox = readOnlyBox(policies, "Edit6", 120);
    selectAllButton = widgets::namedButton(policies, "BitBtn3", QStringLiteral("Select All"));
    clearAllButton = widgets::namedButton(policies, "BitBtn4", QStringLiteral("Clear All"));

    auto *search = new QGridLayout;
    search->addWidget(widgets::labelFor(policyNumberBox, QStringLiteral("เลขกรมธรรม์")), 0, 0);
    search->addWidget(policyNumberBox, 0, 1);
    search->addWidget(widgets::labelFor(registrationBox, QStringLiteral("เลขทะเบียน")), 0, 2);
    search->addWidget(registrationBox, 0, 3);
    search->addWidget(widgets::labelFor(billNumberBox, QStringLiteral("เลขที่ใบวางบิล")), 0, 4);
    search->addWidget(billNumberBox, 0, 5);
    search->addWidget(widgets::labelFor(fromDateBox, QStringLiteral("วันที่คุ้มครอง")), 1, 0);
    search->addWidget(fromDateBox, 1, 1);
    search->addWidget(widgets::labelFor(toDateBox, QStringLiteral("ถึงวันที่")), 1, 2);
    search->addWidget(toDateBox, 1, 3);
    search->addWidget(policySearchButton, 1, 5);
    auto *selected = new QHBoxLayout;
    selected->addWidget(widgets::labelFor(selectedCountBox, QStringLiteral("กรมธรรม์")));
    selected->addWidget(selectedCountBox);
    selected->addWidget(widgets::labelFor(selectedOutstandingBox, QStringLiteral("ค้างชำระ")));
    selected->addWidget(selectedOutstandingBox);
    selected->addStretch();
    selected->addWidget(selectAllButton);
    selected->addWidget(clearAllButton);
    auto *right = new QVBoxLayout(policies);
    right->addLayout(search);
    right->addWidget(workingList, 1);
    right->addLayout(selected);

    // Payment lines.
    paymentLines = new payment::PaymentLinesGrid(Dm->RecAll2T, Dm->PayTypeT, this);
    paymentLines->setObjectName(QStringLiteral("DBGrid3"));
    widgets::nameField(paymentLines, QStringLiteral("รายการรับชำระ"));
    paymentTotalBox = readOnlyBox(this, "Edit7", 120);
    payButton = widgets::namedButton(this, "BitBtn5", QStringLiteral("ชำระเงิน"));
    closeButton = widgets::namedButton(this, "BitBtn6", QStringLiteral("ออก"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(widgets::labelFor(paymentTotalBox, QStringLiteral("รวมเป็นเงิน")));
    bottom->addWidget(paymentTotalBox);
    bottom->addStretch();
    bottom->addWidget(payButton);
    bottom->addWidget(closeButton);

    auto *top = new QHBoxLayout;
    top->addLayout(agents, 0);
    top->addWidget(policies, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(paymentLines, 2);
    layout->addLayout(bottom);
    resize(1080, 720);

    // An explicit tab order runs down the agent side, then through the search boxes and the
    // working list, and on to the payment lines and the buttons.
    setTabOrder(agentGrid, agentCodeBox);
    setTabOrder(agentCodeBox, agentSearchButton);
    setTabOrder(agentSearchButton, policyNumberBox);
    setTabOrder(policyNumberBox, registrationBox);
    setTabOrder(registrationBox, billNumberBox);
    setTabOrder(billNumberBox, fromDateBox);
    setTabOrder(fromDateBox, toDateBox);
    setTabOrder(toDateBox, policySearchButton);
    setTabOrder(policySearchButton, workingList);
    setTabOrder(workingList, selectAllButton);
    setTabOrder(selectAllButton, clearAllButton);
    setTabOrder(clearAllButton, paymentLines);
    setTabOrder(paymentLines, payButton);
    setTabOrder(payButton, closeButton);

    // Only the five search boxes are filtered, so eventFilter sees key presses from these boxes
    // alone.
    for (QWidget *box : {static_cast<QWidget *>(policyNumberBox), static_cast<QWidget *>(registrationBox),
                         static_cast<QWidget *>(billNumberBox), static_cast<QWidget *>(fromDateBox),
                         static_cast<QWidget *>(toDateBox)})
        box->installEventFilter(this);
    // Both a click and an activation by Enter load the outstanding policies of the agent line.
    connect(agentGrid, &QAbstractItemView::clicked, this, &TRecAll::agentClicked);
    connect(agentGrid, &QAbstractItemView::activated, this, &TRecAll::agentClicked); // Enter on a line

    connect(agentSearchButton, &QPushButton::clicked, this, &TRecAll::agentSearchClick);
    connect(policySearchButton, &QPushButton::clicked, this, &TRecAll::policySearchClick);
    connect(selectAllButton, &QPushButton::clicked, this, &TRecAll::selectAllClick);
    connect(clearAllButton, &QPushButton::clicked, this, &TRecAll::clearAllClick);
    connect(payButton, &QPushButton::clicked, this, &TRecAll::payClick);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // The selection totals are recomputed when ticks change and also when focus leaves the working
    // list; the payment total below follows the same pattern for the payment lines.
    connect(workingList, &payment::WorkingListGrid::ticksChanged, this, &TRecAll::showSelection);
    connect(workingList, &payment::WorkingListGrid::focusLeft, this, &TRecAll::showSelection);
    connect(paymentLines, &payment::PaymentLinesGrid::linesChanged, this, &TRecAll::showPaymentTotal);
    connect(paymentLines, &payment::PaymentLinesGrid::focusLeft, this, &TRecAll::showPaymentTotal);
}

// QDialog's destructor hides the window, which takes the focus from a grid; the grid's
// focusLeft must not reach this window's slots once its own part is gone.
TRecAll::~TRecAll()
{
    workingList->disconnect(this);
    paymentLines->disconnect(this);
}

void TRecAll::prepare()
{
    // Reloads the agent list and its count in the data module, which the window then reads when it
    // is shown.
    payment::reloadAgents(*Dm);
}

void TRecAll::reloadWorkingList()
{
    // Static, so it can run once the window has closed; it touches only the data module.
    payment::loadCurrentAgentPolicies(*Dm);
}

void TRecAll::showEvent(QShowEvent *event)
{
    // FormShow runs on every show, not only the first, so each opening starts from empty boxes and
    // freshly drawn grids.
    QDialog::showEvent(event);
    FormShow();
}

// Empties the agent, the running totals and the look-up boxes.
void TRecAll::clearEntryBoxes()
{
    agentCodeBox->clear();
    selectedCountBox->clear();
    selectedOutstandingBox->clear();
    paymentTotalBox->clear();
    policyNumberBox->clear();
    registrationBox->clear();
    billNumberBox->clear();
}

void TRecAll::FormShow()
{
    clearEntryBoxes();
    // The dates are cleared here but not in clearEntryBoxes, so after a successful payment the
    // date range stays for the next search.
    fromDateBox->clearEntry();
    toDateBox->clearEntry();
    showTotalCount();
    // Both grids are redrawn from RecAllT and RecAll2T, which can still hold rows from the
    // window's last use because those tables outlive it.
    workingList->reload();
    paymentLines->reload();
    widgets::focusOnShow(agentGrid);
}

bool TRecAll::eventFilter(QObject *watched, QEvent *event)
{
    // One criterion at a time: typing in a text box clears the other two, typing in
    // a date box clears all three (the dates stay while a text box is typed in).
    if (event->type() == QEvent::KeyPress && widgets::typesText(static_cast<QKeyEvent *>(event))) {
        for (QLineEdit *box : {policyNumberBox, registrationBox, billNumberBox})
            if (box != watched)
                box->clear();
    }
    // The event is passed on afterwards, so the key still reaches the box it was typed in.
    return QDialog::eventFilter(watched, event);
}

void TRecAll::showTotalCount()
{
    widgets::guarded([this] {
        // If the count query is not open or has no rows, the box shows a blank count rather than
        // zero.
        const bool has = Dm->RecAllQ2->isActive() && !Dm->RecAllQ2->isEmpty();
        totalCountBox->setText(has ? Dm->RecAllQ2->fieldByName(QStringLiteral("COUNT"))->displayText() : QString());
    });
}

void TRecAll::agentClicked()
{
    widgets::guarded([this] {
        // There is nothing to load when the agent list is closed or empty; otherwise the agent is
        // taken from RecAllQ's current line.
        if (!Dm->RecAllQ->isActive() || Dm->RecAllQ->isEmpty())
            return;
        // RecAllQ3 is reopened with that agent's outstanding policies and then copied into the
        // working list, replacing any earlier search.
        Dm->RecAllQ3->open(payment::agentOutstanding(Dm->RecAllQ->value(QStringLiteral("AGENT")).toString()));
        loadWorkingListFromResult();
    });
}

void TRecAll::agentSearchClick()
{
    // The typed code must be exactly 4 characters, so for example "123" is refused here before the
    // grid is searched.
    const QString code = agentCodeBox->text();
    if (code.size() != 4) {
        widgets::refuse({QStringLiteral("กรุณาป้อนเลขที่ Agent ให้ครบ 4 หลัก")}, agentCodeBox);
        return;
    }
    // All lines are fetched first, because rowCount covers only fetched lines and a code further
    // down would otherwise be reported as not found.
    QAbstractItemModel *agents = agentGrid->model();
    while (agents->canFetchMore({})) // the grid reads its lines as it is scrolled
        agents->fetchMore({});
    for (int line = 0; line < agents->rowCount(); ++line) {
        // The grid's column 0 is AGENT; its value is trimmed before the comparison so padding in
        // the field does not prevent a match, and the first matching line wins.
        if (agents->index(line, 0).data().toString().trimmed() == code) {
            // Selecting the line makes it the current one, and agentClicked then loads it as a
            // click on it would.
            agentGrid->selectRow(line);
            agentClicked();
            return;
        }
    }
    widgets::refuse({QStringLiteral("ไม่พบรหัสตัวแทนที่ต้องการ")}, agentCodeBox);
}

void TRecAll::policySearchClick()
{
    widgets::guarded([this] { searchPolicies(); });
}

void TRecAll::searchPolicies()
{
    // Every box is read before anything runs, so a bill number or date that is no
    // date shows its message and leaves the working list as it was.
    const widgets::Boxes boxes = {{payment::kPolicyNumberBox, policyNumberBox},
                                  {payment::kRegistrationBox, registrationBox},
                                  {payment::kBillBox, billNumberBox},
                                  {payment::kFromDateBox, fromDateBox},
                                  {payment::kToDateBox, toDateBox}};
    QList<payment::Criterion> criteria;
    // receiptSearch checks the boxes and throws RefusalError for a bad value; the refusal names a
    // box key, which the map above turns into the widget to point at.
    try {
        criteria = payment::receiptSearch({policyNumberBox->text(), registrationBox->text(), billNumberBox->text(),
                                           fromDateBox->isBlank() ? QString() : fromDateBox->maskedText(),
                                           toDateBox->maskedText()});
    } catch (const platform::RefusalError &e) {
        widgets::refuse(e.refusal(), boxes);
        return;
    }
    if (criteria.isEmpty())
        return; // nothing to search for: the working list stays as it is
    // Each criterion reopens RecAllQ3. The first that finds nothing is refused at its box and
    // returns before loadWorkingListFromResult runs, so the working list keeps the previous
    // result.
    for (const payment::Criterion &c : criteria) {
        Dm->RecAllQ3->open(c.statement);
        if (Dm->RecAllQ3->isEmpty()) {
            widgets::refuse({QStringLiteral("ไม่พบยอดค้างชำระ"), {}, c.box, {}}, boxes);
            return;
        }
    }
    // Only the last criterion's result, now in RecAllQ3, is copied into the working list.
    loadWorkingListFromResult();
}

void TRecAll::loadWorkingListFromResult()
{
    // RecAllT is refilled from RecAllQ3 and the grid is redrawn from it; the selection boxes are
    // then blanked until showSelection next runs.
    payment::loadWorkingList(*Dm->RecAllT, *Dm->RecAllQ3);
    workingList->reload();
    clearSelection();
}

void TRecAll::showSelection()
{
    widgets::guarded([this] {
        // The count and the outstanding sum come from the ticks in RecAllT; the sum goes through
        // toBaht before it is formatted as money.
        const payment::Selection s = payment::selection(*Dm->RecAllT);
        selectedCountBox->setText(QString::number(s.count));
        selectedOutstandingBox->setText(engine::NumberFormat::money(payment::toBaht(s.outstanding)));
    });
}

void TRecAll::clearSelection()
{
    // Blank, not zero: both boxes show nothing until the next showSelection.
    selectedCountBox->clear();
    selectedOutstandingBox->clear();
}

void TRecAll::showPaymentTotal()
{
    widgets::guarded([this] {
        paymentTotalBox->setText(engine::NumberFormat::money(payment::toBaht(payment::paymentTotal(*Dm->RecAll2T))));
    });
}

void TRecAll::selectAllClick()
{
    // Ticks are set in RecAllT itself; the grid reload and the totals run outside guarded, so they
    // happen even if ticking fails.
    widgets::guarded([this] { payment::tickAll(*Dm->RecAllT, true); });
    workingList->reload();
    showSelection();
}

void TRecAll::clearAllClick()
{
    widgets::guarded([this] { payment::tickAll(*Dm->RecAllT, false); });
    workingList->reload();
    // After every tick is cleared, the totals are blanked rather than recomputed.
    clearSelection();
}

void TRecAll::payClick()
{
    // Set by the lambda only on PayResult::Paid; it decides whether the success steps below run.
    bool paid = false;
    // One press is one transaction: a refusal leaves the policies, the payment
    // lines and the ticks as they were.
    const QString action = QStringLiteral("บันทึกการรับชำระเงินไม่ได้ ไม่มีรายการใดถูกบันทึก");
    widgets::guarded(action, [&] {
        // receivePayment gets the data module and today's Gregorian date and reports one of three
        // outcomes. MoreThanSelected shows an error, and TypeMissing is refused with the payment
        // lines as the target.
        switch (payment::receivePayment(*Dm, platform::Clock::gregorianToday())) {
        case payment::PayResult::MoreThanSelected:
            widgets::messages().error(QStringLiteral("ไม่สามารถชำระเงินได้\r\nเพราะเงินชำระมีมากกว่าเงินค้างชำระ"));
            break;
        case payment::PayResult::TypeMissing:
            widgets::refuse({QStringLiteral("กรุณาเลือกชนิดการรับชำระ")}, paymentLines);
            break;
        case payment::PayResult::Paid:
            paid = true;
            break;
        }
    }, paymentLines);
    // Both grids are redrawn whatever the outcome, including after a refusal or an error, so they
    // show what the tables now hold.
    workingList->reload();
    paymentLines->reload();
    if (!paid)
        return;
    // On success only, the agent count is refreshed, a message is shown, and the entry and total
    // boxes are emptied; the dates and the working list's rows stay.
    showTotalCount();
    widgets::messages().information(QStringLiteral("Process Complete"));
    clearEntryBoxes();
}
