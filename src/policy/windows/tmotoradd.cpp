#include "tmotoradd.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/dm.h"
#include "edition/edition.h"
#include "policy/duplicates.h"
#include "policy/ratingoperations.h"
#include "policy/saleday.h"
#include "policy/stocknumber.h"
#include "policyform.h"
#include "report/printpolicy.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/messages.h"
#include "widgets/windowparts.h"

namespace {

const QString stockEmptyMessage()
{
    return QStringLiteral("ไม่มีเลขกรมธรรม์ว่างในสต็อก กรุณารับเลขกรมธรรม์เข้าสต็อกก่อน");
}

} // namespace

TMotorAdd::TMotorAdd(bool oldPremium, QWidget *parent)
    : AskingCloseDialog(parent), m_oldPremium(oldPremium)
{
    setObjectName(QStringLiteral("MotorAdd"));
    setWindowTitle(QStringLiteral("ซื้อกรมธรรม์ประเภท3"));

    m_form = new PolicyForm(PolicyForm::Mode::Sale, this);
    auto button = [this](const char *name, const QString &caption, void (TMotorAdd::*slot)()) {
        QPushButton *b = widgets::namedButton(this, name, caption);
        // Enter in a field moves on; Enter on a button of this window presses it.
        b->setAutoDefault(true);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    createButton = button("CreateButton", QStringLiteral("สร้าง"), &TMotorAdd::createClick);
    saveButton = button("SaveButton", QStringLiteral("บันทึก"), &TMotorAdd::saveClick);
    cancelButton = button("CancelButton", QStringLiteral("ยกเลิก"), &TMotorAdd::cancelClick);
    printScheduleButton = button("PrintScheduleButton", QStringLiteral("พิมพ์ตารางกรมธรรม์"), &TMotorAdd::printScheduleClick);
    printStickerButton = button("PrintStickerButton", QStringLiteral("พิมพ์ Sticker"), &TMotorAdd::printStickerClick);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_form, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QWidget *previous = m_form->lastField();
    for (QPushButton *b : {createButton, saveButton, cancelButton, printScheduleButton, printStickerButton}) {
        buttons->addWidget(b);
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    widgets::installEnterMovesFocus(this);
    setWindowState(Qt::WindowMaximized);
    // The menu command detached the fields; the window starts idle either way.
    m_form->attach(false);
    setState(State::Idle);
}

TMotorAdd::~TMotorAdd()
{
    // The window can only close idle; nothing is left half made in MotorT.
    if (Dm && Dm->MotorTDs)
        Dm->MotorTDs->setEnabled(false);
}

void TMotorAdd::setState(State state)
{
    m_state = state;
    const Buttons &b = buttonsOf(state);
    createButton->setEnabled(b.create);
    saveButton->setEnabled(b.save);
    cancelButton->setEnabled(b.cancel);
    printScheduleButton->setEnabled(b.printSchedule);
    printStickerButton->setEnabled(b.printSticker);
}

TMotorAdd::Buttons TMotorAdd::enabledButtons() const
{
    return {createButton->isEnabled(), saveButton->isEnabled(), cancelButton->isEnabled(),
            printScheduleButton->isEnabled(), printStickerButton->isEnabled()};
}

void TMotorAdd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    widgets::focusOnShow(createButton);
}

bool TMotorAdd::mayClose()
{
    if (!closingAllowed(enabledButtons())) {
        widgets::messages().information(QStringLiteral("กรุณาบันทึกข้อมูล หรือ ยกเลิก ก่อน"), widgets::MessageIcon::Plain);
        return false;
    }
    return AskingCloseDialog::mayClose();
}

QString TMotorAdd::policyNumber() const
{
    return Dm->MotorT->value(QStringLiteral("POLNO")).toString().trimmed();
}

void TMotorAdd::createClick()
{
    widgets::guarded(QStringLiteral("สร้างกรมธรรม์ใหม่ไม่ได้"), [this] {
        // Everything that can refuse the sale is settled before anything changes.
        const QDate key = policy::saleKeyDate();
        const bool basic = !edition::isFull();
        const QDateTime inserted = basic ? policy::serverTime(Dm->Database2) : QDateTime();
        const std::optional<policy::ClaimedNumber> number = policy::claimNextStockNumber(Dm->Database2);
        if (!number) {
            widgets::messages().error(stockEmptyMessage());
            return;
        }
        try {
            engine::Dataset &motor = *Dm->MotorT;
            motor.append();
            motor.setValue(QStringLiteral("KEYDATE"), key);
            motor.setValue(QStringLiteral("POLDATE"), key);
            motor.setValue(QStringLiteral("EFFDATE"), key);
            motor.setValue(QStringLiteral("MOTORTYPE"), QStringLiteral("1"));
            motor.setValue(QStringLiteral("PROVINCE"), 1);
            motor.setValue(QStringLiteral("POLTYP"), QStringLiteral("0"));
            motor.setValue(QStringLiteral("CASH"), QStringLiteral("0"));
            motor.setValue(QStringLiteral("CAR_SIZE"), policy::applicationTime());
            motor.setValue(QStringLiteral("POLNO"), number->polno);
            motor.setValue(QStringLiteral("RECDATE"), number->recdate);
            if (basic) {
                motor.setValue(QStringLiteral("TRANSFER"), QStringLiteral("N"));
                motor.setValue(QStringLiteral("T_INSERT"), inserted);
            }
            // The stock row of the number stays PolMotorT's current row, as stored now.
            Dm->PolMotorT->locate(QStringLiteral("POLNO"), number->polno);
            Dm->PolMotorT->refresh();
        } catch (...) {
            // The number goes back: no sale was started.
            if (Dm->MotorT->state() == engine::Dataset::State::Insert)
                Dm->MotorT->cancel();
            policy::returnToStock(Dm->Database2, number->polno, false);
            throw;
        }
        m_stored = false;
        m_form->attach(true);
        setState(State::Entering);
        m_form->focusColumn(QStringLiteral("PRBPOLNO"));
    });
}

bool TMotorAdd::passesChecks()
{
    if (const auto failure = policy::firstFailedCheck(m_form->policyRecord(), policy::CheckSet::Sale)) {
        m_form->refuse(*failure);
        return false;
    }
    if (policy::findDuplicate(Dm->Database2, policy::DuplicateKey::of(m_form->policyRecord()))) {
        widgets::messages().error(QStringLiteral("กรมธรรม์นี้เคยป้อนข้อมูลแล้ว  กรุณาClick ปุ่มยกเลิก"));
        cancelButton->setEnabled(true);
        cancelButton->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TMotorAdd::saveClick()
{
    widgets::guarded(QStringLiteral("บันทึกกรมธรรม์ไม่ได้"), [this] {
        if (!passesChecks())
            return;
        policy::RatingRows &rows = m_form->positionRatingRows();
        policy::prepareForSave(rows.policy, rows.package, rows.agent);
        Dm->MotorT->setValue(QStringLiteral("STATUS"), QString());
        // A store the database refuses keeps the row and the state for a retry.
        Dm->MotorT->post();
        m_stored = false;
        m_form->attach(false);
        setState(State::Idle);
        widgets::messages().information(QStringLiteral("Save complete"));
    });
}

void TMotorAdd::cancelClick()
{
    widgets::guarded(QStringLiteral("ยกเลิกกรมธรรม์ที่กำลังสร้างไม่ได้"), [this] {
        if (!widgets::messages().questionYesNo(QStringLiteral("คุณต้องการยกเลิกการซื้อกรมธรรม์นี้  ใช่หรือไม่?")))
            return;
        const QString polno = policyNumber();
        // The number goes back and a row a print stored goes away, both or neither;
        // the row being keyed is dropped only once that is done.
        policy::returnToStock(Dm->Database2, polno, m_stored);
        Dm->MotorT->cancel();
        if (m_stored)
            Dm->MotorT->refresh();
        Dm->PolMotorT->refresh();
        m_stored = false;
        m_form->attach(false);
        setState(State::Idle);
    });
}

void TMotorAdd::storeForPrint()
{
    policy::RatingRows &rows = m_form->positionRatingRows();
    policy::prepareForPrint(rows.policy, rows.package);
    Dm->MotorT->setValue(QStringLiteral("STATUS"), QString());
    Dm->MotorT->post();
    m_stored = true;
    setState(State::Printed);
}

void TMotorAdd::print(report::PolicyPrint what)
{
    widgets::guarded(QStringLiteral("บันทึกและพิมพ์กรมธรรม์ไม่ได้"), [this, what] {
        if (!passesChecks())
            return;
        const QString polno = policyNumber();
        storeForPrint();
        // The preview shows the policy as stored; afterwards the row is edited again,
        // so the user can still change it and must save it.
        report::printPolicy(this, polno, what, m_oldPremium);
    });
}

void TMotorAdd::printScheduleClick()
{
    print(report::PolicyPrint::Schedule);
}

void TMotorAdd::printStickerClick()
{
    print(report::PolicyPrint::Sticker);
}
