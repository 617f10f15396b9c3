/*
 * Amends a stored policy. Find opens the search window, which leaves MotorT on the chosen policy,
 * and startEditing then puts that row in edit and recalculates the agent's discounts. Save and
 * both prints run the amendment checks and then storeAmendment, which posts only if no one changed
 * the policy meanwhile. The buttons follow kButtons for the state, narrowed in the basic edition
 * when TRANSFER is not N. Leaving the window cancels any pending edit.
 */
#include "tmotoredit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "data/dm.h"
#include "edition/edition.h"
#include "platform/workstation.h"
#include "policy/history.h"
#include "policy/sale.h"
#include "policy/ratingoperations.h"
#include "policy/saleday.h"
#include "policyform.h"
#include "report/printpolicy.h"
#include "tfmotoredit.h"
#include "tpay.h"
#include "widgets/changedmeanwhile.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/messages.h"

TMotorEdit::TMotorEdit(bool oldPremium, QWidget *parent)
    : AskingCloseDialog(parent), m_oldPremium(oldPremium)
{
    setObjectName(QStringLiteral("MotorEdit"));
    setWindowTitle(QStringLiteral("แก้ไขประเภท3"));
    const bool basic = !edition::isFull();

    m_form = new PolicyForm(PolicyForm::Mode::Amendment, this);
    findButton = commandButton("FindButton", QStringLiteral("แก้ไข"), &TMotorEdit::findClick);
    saveButton = commandButton("SaveButton", QStringLiteral("บันทึก"), &TMotorEdit::saveClick);
    // The basic edition labels the schedule print as print-and-store and adds a separate reprint
    // button. In the full edition reprintButton stays null, and setState skips it.
    printScheduleButton = commandButton("PrintScheduleButton",
                                 basic ? QStringLiteral("พิมพ์ตารางกรมธรรม์และบันทึก") : QStringLiteral("พิมพ์ตารางกรมธรรม์"),
                                 &TMotorEdit::printScheduleClick);
    reprintButton = basic ? commandButton("ReprintButton", QStringLiteral("พิมพ์ตารางกรมธรรม์"), &TMotorEdit::reprintClick)
                          : nullptr;
    printStickerButton = commandButton("PrintStickerButton", QStringLiteral("พิมพ์ Sticker"), &TMotorEdit::printStickerClick);

    // The payment history stands beside the amounts.
    paymentsButton = commandButton("PaymentsButton", QStringLiteral(">>>"), &TMotorEdit::paymentsClick);
    paymentsButton->setAccessibleName(QStringLiteral("ประวัติการรับชำระ"));
    paymentsButton->setAutoDefault(false);
    auto *amounts = static_cast<QGridLayout *>(m_form->panel(PolicyForm::Panel::Amounts)->layout());
    // columnCount() is one past the last used column, so the button goes into a new column at the
    // right end of row 1.
    amounts->addWidget(paymentsButton, 1, amounts->columnCount());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_form, 1);
    addButtonRow(layout, m_form->lastField(),
                 {findButton, saveButton, printScheduleButton, reprintButton, printStickerButton});

    widgets::installEnterMovesFocus(this);
    // Centred on the screen, at its own size.
    resize(sizeHint().expandedTo(QSize(900, 640)));
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    m_form->attach(false);
    setState(State::Idle);
}

TMotorEdit::~TMotorEdit()
{
    if (Dm && Dm->MotorTDs) {
        // Pending edits are cancelled before the data source is disabled, so a closed window
        // leaves MotorT out of edit state.
        discardChanges();
        Dm->MotorTDs->setEnabled(false);
    }
}

TMotorEdit::Buttons TMotorEdit::enabledFor(State state, bool basicEdition, const QString &transfer)
{
    Buttons b = kButtons[size_t(state)];
    // For example, in the basic edition while Editing, a TRANSFER of " Y " trims to "Y", which is
    // not "N", so save and both prints go off while find and reprint keep their kButtons values. A
    // TRANSFER of "N", or the full edition, keeps the kButtons row unchanged.
    if (basicEdition && state == State::Editing && transfer.trimmed() != QLatin1String("N"))
        b.save = b.printSchedule = b.printSticker = false;
    return b;
}

void TMotorEdit::setState(State state)
{
    m_state = state;
    // TRANSFER is read only while MotorT is open and has that column. Otherwise the empty text
    // counts as not N.
    const QString transfer = Dm->MotorT->isActive() && Dm->MotorT->findField(QStringLiteral("TRANSFER"))
                                 ? Dm->MotorT->value(QStringLiteral("TRANSFER")).toString()
                                 : QString();
    const Buttons b = enabledFor(state, !edition::isFull(), transfer);
    findButton->setEnabled(b.find);
    saveButton->setEnabled(b.save);
    printScheduleButton->setEnabled(b.printSchedule);
    printStickerButton->setEnabled(b.printSticker);
    if (reprintButton)
        reprintButton->setEnabled(b.reprint);
}

QString TMotorEdit::policyNumber() const
{
    return Dm->MotorT->value(QStringLiteral("POLNO")).toString().trimmed();
}

void TMotorEdit::discardChanges()
{
    widgets::guarded([] {
        if (Dm->MotorT->isEditing())
            Dm->MotorT->cancel();
    });
}

void TMotorEdit::findClick()
{
    widgets::guarded([this] {
        TFMotorEdit search(this);
        search.exec();
        // Nothing chosen: the policy on screen stays as it was, changes and all.
        if (!search.chosen())
            return;
        startEditing();
    });
}

void TMotorEdit::startEditing()
{
    // MotorT enters edit before setState, so setState reads TRANSFER from the chosen row.
    Dm->MotorT->edit();
    m_form->attach(true);
    m_form->reloadModels();
    m_form->focusColumn(QStringLiteral("FNAME"));
    setState(State::Editing);
    // The discounts follow the agent's current rates, the outstanding amount the
    // current payment.
    policy::RatingRows &rows = m_form->positionRatingRows();
    policy::calRate(rows.policy, rows.agent);
    m_form->updateDiscountFields();
}

// Stores the amendment unless another counter changed or cancelled the policy since
// it was opened here; then the person is told what changed and may read it again.
bool TMotorEdit::storeAmendment(const QString &action)
{
    const QString polno = policyNumber();
    // The last lambda runs on a conflict. It drops the edits, finds the policy again by number and
    // restarts editing with what the database now holds. If the policy can no longer be found, it
    // detaches the form and goes idle.
    return widgets::storeUnlessChanged(
        action, [] { policy::postAmendment(Dm->Database2, *Dm->MotorT, platform::Workstation::current()); },
        [](const QString &column) { return PolicyForm::labelOf(column); },
        [this, polno] {
            Dm->MotorT->cancel();
            if (Dm->MotorT->locate(QStringLiteral("POLNO"), polno)) {
                startEditing();
            } else {
                m_form->attach(false);
                setState(State::Idle);
            }
        });
}

void TMotorEdit::saveClick()
{
    widgets::guarded(QStringLiteral("บันทึกการแก้ไขกรมธรรม์ไม่ได้"), [this] {
        // A non-empty result from completeOrRefuse means the checks refused, and the save stops
        // with the row still in edit.
        if (m_form->completeOrRefuse(policy::CheckSet::Amendment, policy::Completion::Store))
            return;
        // Only the basic edition stamps T_CHANGE, and it uses the server's time.
        if (!edition::isFull())
            Dm->MotorT->setValue(QStringLiteral("T_CHANGE"), policy::serverTime(Dm->Database2));
        // STATUS is left alone: a cancelled policy stays cancelled. A store the
        // database refuses keeps the row in edit state for a retry.
        if (!storeAmendment(QStringLiteral("บันทึกการแก้ไขกรมธรรม์ไม่ได้")))
            return;
        m_form->attach(false);
        setState(State::Idle);
        widgets::messages().information(QStringLiteral("Save complete"));
    });
}

void TMotorEdit::storeAndPrint(bool schedule)
{
    widgets::guarded(QStringLiteral("บันทึกและพิมพ์กรมธรรม์ไม่ได้"), [this, schedule] {
        if (m_form->completeOrRefuse(policy::CheckSet::Amendment, policy::Completion::Print))
            return;
        if (!storeAmendment(QStringLiteral("บันทึกและพิมพ์กรมธรรม์ไม่ได้")))
            return;
        // Printed is set only after the store has succeeded, before the preview opens.
        setState(State::Printed);
        report::printPolicy(this, policyNumber(),
                            schedule ? report::PolicyPrint::Schedule : report::PolicyPrint::Sticker, m_oldPremium);
    });
}

void TMotorEdit::printScheduleClick()
{
    storeAndPrint(true);
}

void TMotorEdit::printStickerClick()
{
    storeAndPrint(false);
}

void TMotorEdit::reprintClick()
{
    // The schedule as last stored: nothing is checked or stored, and changes on the
    // screen stay in edit.
    widgets::guarded([this] { report::printPolicy(this, policyNumber(), report::PolicyPrint::Schedule, false); });
}

void TMotorEdit::paymentsClick()
{
    // Payments open only in the full edition, and only while MotorTDs is enabled and MotorT has a
    // row; otherwise the button does nothing.
    if (!edition::isFull() || !Dm->MotorTDs->isEnabled() || Dm->MotorT->isEmpty())
        return;
    widgets::guarded([this] { TPay::showPayments(this, policyNumber()); });
}
