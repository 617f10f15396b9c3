/*
 * Drives the sale of one policy through the states Idle, Entering and Printed, each a row of
 * kButtons that setState applies to the five buttons. Create starts a sale on MotorT. Save and
 * both prints first run complete, which checks, rates and looks for a duplicate, and then post
 * MotorT. A print sets m_stored, so a later cancel also removes the stored row when the number
 * goes back. Closing is refused while save or cancel is enabled.
 */
#include "tmotoradd.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/dm.h"
#include "edition/edition.h"
#include "policy/duplicates.h"
#include "policy/stocknumber.h"
#include "policyform.h"
#include "report/printpolicy.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/messages.h"

TMotorAdd::TMotorAdd(bool oldPremium, QWidget *parent)
    : AskingCloseDialog(parent), m_oldPremium(oldPremium)
{
    setObjectName(QStringLiteral("MotorAdd"));
    setWindowTitle(QStringLiteral("ซื้อกรมธรรม์ประเภท3"));

    m_form = new PolicyForm(PolicyForm::Mode::Sale, this);
    createButton = commandButton("CreateButton", QStringLiteral("สร้าง"), &TMotorAdd::createClick);
    saveButton = commandButton("SaveButton", QStringLiteral("บันทึก"), &TMotorAdd::saveClick);
    cancelButton = commandButton("CancelButton", QStringLiteral("ยกเลิก"), &TMotorAdd::cancelClick);
    printScheduleButton =
        commandButton("PrintScheduleButton", QStringLiteral("พิมพ์ตารางกรมธรรม์"), &TMotorAdd::printScheduleClick);
    printStickerButton = commandButton("PrintStickerButton", QStringLiteral("พิมพ์ Sticker"), &TMotorAdd::printStickerClick);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_form, 1);
    addButtonRow(layout, m_form->lastField(),
                 {createButton, saveButton, cancelButton, printScheduleButton, printStickerButton});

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
    // This reads the buttons as they are enabled now, not kButtons for m_state. A cancel button
    // enabled by a failed duplicate check in the Printed state therefore also blocks closing.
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
        // startSale returns false when no stock number is free. The window then stays idle with
        // its fields detached.
        if (!policy::startSale(*Dm, edition::current())) {
            widgets::messages().error(policy::kStockEmptyMessage);
            return;
        }
        // A sale just started has not been stored by any print.
        m_stored = false;
        m_form->attach(true);
        setState(State::Entering);
        m_form->focusColumn(QStringLiteral("PRBPOLNO"));
    });
}

bool TMotorAdd::complete(policy::Completion completion)
{
    // The lambda looks up an existing policy with the same duplicate key as the form's record, and
    // completeOrRefuse uses it as its duplicate check.
    const auto failure = m_form->completeOrRefuse(policy::CheckSet::Sale, completion, [this] {
        return policy::findDuplicate(Dm->Database2, policy::DuplicateKey::of(m_form->policyRecord()));
    });
    // A failure that names no field gets no field focus. Cancel is enabled and focused instead,
    // even in Printed, where kButtons leaves it off.
    if (failure && failure->field.isEmpty()) {
        // A policy keyed before can only be cancelled.
        cancelButton->setEnabled(true);
        cancelButton->setFocus(Qt::OtherFocusReason);
    }
    return !failure;
}

void TMotorAdd::saveClick()
{
    widgets::guarded(QStringLiteral("บันทึกกรมธรรม์ไม่ได้"), [this] {
        if (!complete(policy::Completion::Store))
            return;
        // A store the database refuses keeps the row and the state for a retry.
        Dm->MotorT->post();
        // The sale is finished: the flag resets for the next one and the fields detach, so the
        // window may close again.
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
        // MotorT is read again only when a print had stored the row that returnToStock just
        // removed.
        if (m_stored)
            Dm->MotorT->refresh();
        Dm->PolMotorT->refresh();
        m_stored = false;
        m_form->attach(false);
        setState(State::Idle);
    });
}

void TMotorAdd::print(report::PolicyPrint what)
{
    widgets::guarded(QStringLiteral("บันทึกและพิมพ์กรมธรรม์ไม่ได้"), [this, what] {
        if (!complete(policy::Completion::Print))
            return;
        const QString polno = policyNumber();
        // The completed row is stored before printing, and m_stored records this so that a later
        // cancel removes it along with returning the number.
        Dm->MotorT->post();
        m_stored = true;
        setState(State::Printed);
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
