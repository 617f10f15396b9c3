// The amendment and cancellation windows over a demo installation with stored
// policies: find through the search window, change, save, print, cancel, close.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/workstation.h"
#include "policy/windows/policyform.h"
#include "policy/windows/tenquiry.h"
#include "policy/windows/tfmotoredit.h"
#include "policy/windows/tmotordel.h"
#include "policy/windows/tmotoredit.h"
#include "policy/windows/tpay.h"
#include "policy_rows.h"
#include "preview_catcher.h"
#include "widgets/dbedit.h"
#include "widgets/dbgrid.h"
#include "window_test.h"

using namespace windowtest;
using namespace Qt::StringLiterals;

namespace {

// Runs `act` on the next modal window once it is up (the search window, a preview).
void onNextModal(std::function<void(QWidget *)> act)
{
    // A zero-delay timer runs only once the event loop turns, which happens inside the modal
    // window's own loop that the following click starts. The caller must therefore arm this before
    // the click that opens the window. A failed ASSERT here only leaves the lambda, but gtest
    // still records the failure.
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

// Answers the search window that the next button opens: searches the policy
// number and chooses the first line (or cancels when `polno` is empty).
void chooseInSearch(const QString &polno)
{
    // Must be armed before the button that opens the search, since that click does not return
    // until the search window closes. Enter on the grid takes its current line, which is the first
    // one straight after the search.
    onNextModal([polno](QWidget *modal) {
        auto *search = qobject_cast<TFMotorEdit *>(modal);
        ASSERT_NE(search, nullptr) << modal->metaObject()->className();
        if (polno.isEmpty()) {
            search->BitBtn2->click();
            return;
        }
        search->Edit1->setText(polno);
        search->BitBtn1->click();
        search->DBGrid1->setFocus();
        QTest::keyClick(search->DBGrid1, Qt::Key_Return);
    });
}

// The column name is spliced into the SQL text, while the policy number is bound. Text values are
// trimmed so that CHAR padding from the database does not spoil comparisons; other types come back
// as stored.
QVariant stored(DemoInstallation &db, const QString &column, const QString &polno)
{
    const QVariant v = db.scalar(u"select %1 from MOTOR where POLNO = ?"_s.arg(column), {polno});
    return v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v;
}

// Returns an empty string when the column has no field or its field is not a QLineEdit, since
// qobject_cast gives null in both cases.
QString shown(PolicyForm *form, const char *column)
{
    auto *edit = qobject_cast<QLineEdit *>(form->field(QString::fromLatin1(column)));
    return edit ? edit->text() : QString();
}

// Types the agent's code into the closed list and settles on it with Enter.
void chooseAgent(PolicyForm *form, const QString &code)
{
    // Typing into a non-editable combo box moves its selection by keyboard search. The check makes
    // sure the search reached an entry starting with the code before Enter commits it, so a
    // missing agent fails here and not in a later value check.
    auto *box = qobject_cast<QComboBox *>(form->field(u"AGENT"_s));
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::MouseFocusReason);
    typeText(box, code);
    ASSERT_TRUE(box->currentText().startsWith(code)) << "no agent " << code.toStdString();
    pressEnter(box);
}

// The `full` flag goes straight to DemoInstallation and chooses which edition of the windows the
// tests run against. The Basic fixtures pass false.
class Amendment : public ::testing::Test
{
protected:
    explicit Amendment(bool full = true) : db(full)
    {
        // Both stock rows start at status '1', so later checks can show that saving and cancelling
        // leave POLMOTOR alone.
        db.motor().exec(u"update POLMOTOR set STATUS = '1' where POLNO in ('50000001', '50000002')"_s);
        policyrows::storePolicy(db.motor(), u"50000001"_s);
        // The second policy differs in name and registration, so a test can tell from FNAME which
        // policy is on screen.
        policyrows::storePolicy(db.motor(), u"50000002"_s, {{u"FNAME"_s, u"วิไลวรรณ"_s}, {u"REGNO"_s, u"2กข 1345"_s}});
    }
    void open()
    {
        Dm->MotorTDs->setEnabled(false);   // as the menu command leaves it
        window = std::make_unique<TMotorEdit>(false);
        showWindow(window.get());
    }
    // The search answer is armed first because the click blocks in the search window. Waiting for
    // activation makes later key clicks and focus checks land on this window.
    void find(const QString &polno)
    {
        chooseInSearch(polno);
        clickButton(window.get(), u"แก้ไข"_s);
        // The offscreen platform does not hand the activation back by itself.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Selecting all makes the typed text replace the old value. For empty text, Delete clears the
    // selection, since typing nothing would leave the old value in place.
    void typeIntoColumn(const char *column, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(window->form()->field(QString::fromLatin1(column)));
        ASSERT_NE(edit, nullptr) << column;
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
    }
    // Enabled buttons, by caption, in button order.
    QStringList enabledButtons()
    {
        // The order of this list fixes the order of the result, so expected lists name the buttons
        // as find, save, print schedule, reprint, sticker. Null buttons are skipped.
        QStringList out;
        for (QPushButton *b : {window->findButton, window->saveButton, window->printScheduleButton,
                               window->reprintButton, window->printStickerButton})
            if (b && b->isEnabled())
                out << b->text();
        return out;
    }
    DemoInstallation db;
    std::unique_ptr<TMotorEdit> window;
};

class AmendmentBasic : public Amendment
{
protected:
    AmendmentBasic() : Amendment(false) {}
};

} // namespace

TEST_F(Amendment, OpensIdleCentredWithOnlyFindEnabled)
{
    open();
    EXPECT_EQ(window->windowTitle(), u"แก้ไขประเภท3"_s);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(enabledButtons(), QStringList{u"แก้ไข"_s});
    EXPECT_TRUE(shown(window->form(), "FNAME").isEmpty());
    // Masking with Qt::TabFocus is zero only when Tab cannot reach the field, whatever other focus
    // bits it has.
    EXPECT_EQ(window->form()->field(u"PRBPOLNO"_s)->focusPolicy() & Qt::TabFocus, 0) << "not a tab stop";
}

// A saved amendment keeps the number, the stock status and STATUS; the large engine
// takes the package's PREM3.
TEST_F(Amendment, SaveChecksRatesAndStoresKeepingNumberStockAndStatus)
{
    // STATUS 'C' checks that a save keeps the stored status. PREM1 650 is a value the rating must
    // overwrite, and CSIZE 2400 is the large engine that the check below compares with the
    // package's PREM3.
    db.motor().exec(u"update MOTOR set STATUS = 'C', CSIZE = 2400, PREM1 = 650 where POLNO = '50000001'"_s);
    open();
    find(u"50000001"_s);
    ASSERT_EQ(window->state(), TMotorEdit::State::Editing);
    EXPECT_EQ(shown(window->form(), "FNAME"), u"สมศักดิ์"_s);
    EXPECT_EQ(enabledButtons(), (QStringList{u"แก้ไข"_s, u"บันทึก"_s, u"พิมพ์ตารางกรมธรรม์"_s, u"พิมพ์ Sticker"_s}));
    screenshot(window.get(), u"TMotorEdit"_s);

    typeIntoColumn("LNAME", u"มั่นคงดี"_s);
    // With the chassis number cleared, the save is refused. Nothing is stored, so LNAME still
    // holds its old value, and focus is sent to the chassis field.
    typeIntoColumn("CHASSI", QString());   // a failing check stores nothing
    clickButton(window.get(), u"บันทึก"_s);
    EXPECT_EQ(db.messages.last(), u"กรุณาป้อนเลขตัวถัง"_s);
    EXPECT_TRUE(window->form()->field(u"CHASSI"_s)->hasFocus());
    EXPECT_EQ(stored(db, u"LNAME"_s, u"50000001"_s).toString(), u"มั่นคง"_s);

    typeIntoColumn("CHASSI", u"CH880001"_s);
    clickButton(window.get(), u"บันทึก"_s);
    EXPECT_EQ(db.messages.last(), u"Save complete"_s);
    EXPECT_EQ(stored(db, u"LNAME"_s, u"50000001"_s).toString(), u"มั่นคงดี"_s);
    EXPECT_EQ(stored(db, u"STATUS"_s, u"50000001"_s).toString(), u"C"_s);
    EXPECT_DOUBLE_EQ(stored(db, u"PREM1"_s, u"50000001"_s).toDouble(),
                     db.scalar(u"select PREM3 from PACKET where CODE = '110'"_s).toDouble());
    EXPECT_EQ(db.scalar(u"select STATUS from POLMOTOR where POLNO = '50000001'"_s).toString().trimmed(), u"1"_s);
    // Two rows, as the fixture stored: the save updated the policy in place and added no row.
    EXPECT_EQ(db.scalar(u"select count(*) from MOTOR"_s).toInt(), 2);
    EXPECT_EQ(window->state(), TMotorEdit::State::Idle);
    EXPECT_EQ(enabledButtons(), QStringList{u"แก้ไข"_s});
    EXPECT_TRUE(shown(window->form(), "FNAME").isEmpty());
}

TEST_F(Amendment, ChangingTheAgentRecomputesBothDiscountsAndTheOutstandingAmount)
{
    // PAID 100 makes OUTSTANDING easy to check as netpaid minus 100 after every change of the
    // discounts.
    db.motor().exec(u"update MOTOR set PREM = 2000, NETPREM = 2148.56, PAID = 100 where POLNO = '50000001'"_s);
    open();
    find(u"50000001"_s);
    engine::Dataset &motor = *Dm->MotorT;
    // The find rated the policy with agent 1001's fixed discounts.
    EXPECT_DOUBLE_EQ(motor.value(u"MOTCOM"_s).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(motor.value(u"PRBCOM"_s).toDouble(), 50.0);
    auto *motcom = qobject_cast<QLineEdit *>(window->form()->field(u"MOTCOM"_s));
    EXPECT_TRUE(motcom->isReadOnly());

    const double dueBefore = motor.value(u"netpaid"_s).toDouble();
    EXPECT_NEAR(motor.value(u"OUTSTANDING"_s).toDouble(), dueBefore - 100, 0.005);

    // With PREM 2000, agent 1002's 10 % gives MOTCOM 200, up from 100. PRBCOM goes from 50 to 72,
    // so the amount due drops by 100 + 22 = 122.
    chooseAgent(window->form(), u"1002"_s);   // 10 % and 12 %
    EXPECT_DOUBLE_EQ(motor.value(u"MOTCOM"_s).toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(motor.value(u"PRBCOM"_s).toDouble(), 72.0);
    const double due = motor.value(u"netpaid"_s).toDouble();
    EXPECT_NEAR(dueBefore - due, 122.0, 1.0) << "the amount due follows the discounts";
    EXPECT_NEAR(motor.value(u"OUTSTANDING"_s).toDouble(), due - 100, 0.005);
    EXPECT_TRUE(motcom->isReadOnly());

    // Agent 0001 makes MOTCOM editable. Compared with agent 1002, the due amount rises by 200 + 72
    // - 30 = 242: agent 1002's discounts are gone, and only the typed 30 is taken off.
    chooseAgent(window->form(), u"0001"_s);   // the direct sale: typed by hand
    EXPECT_FALSE(motcom->isReadOnly());
    typeIntoColumn("MOTCOM", u"30"_s);
    EXPECT_EQ(motcom->text(), u"30"_s);
    EXPECT_DOUBLE_EQ(motor.value(u"MOTCOM"_s).toDouble(), 30.0);
    // Moving focus out of MOTCOM lets the form recompute before OUTSTANDING is read.
    window->form()->field(u"PAID"_s)->setFocus();
    EXPECT_NEAR(motor.value(u"OUTSTANDING"_s).toDouble(), motor.value(u"netpaid"_s).toDouble() - 100, 0.005);
    EXPECT_NEAR(motor.value(u"netpaid"_s).toDouble() - due, 200 + 72 - 30, 1.0);
}

// Unsaved changes are given up by choosing another policy and by closing.
TEST_F(Amendment, UnsavedChangesAreNeverStoredUnchecked)
{
    open();
    find(u"50000001"_s);
    typeIntoColumn("FNAME", u"ยังไม่บันทึก"_s);
    // Finding another policy drops the unsaved name without storing it, as the stored FNAME of
    // 50000001 shows.
    find(u"50000002"_s);
    EXPECT_EQ(shown(window->form(), "FNAME"), u"วิไลวรรณ"_s);
    EXPECT_EQ(stored(db, u"FNAME"_s, u"50000001"_s).toString(), u"สมศักดิ์"_s);

    find(QString());   // a search that chooses nothing keeps the policy on screen
    EXPECT_EQ(shown(window->form(), "FNAME"), u"วิไลวรรณ"_s);

    typeIntoColumn("FNAME", u"ยังไม่บันทึก"_s);
    // The queued No answers the exit question, so the first close is refused. The second close
    // goes through, and the typed name is still not stored.
    db.messages.answerNext({false});
    window->close();
    EXPECT_TRUE(window->isVisible()) << "No keeps the window";
    EXPECT_EQ(db.messages.last(), u"คุณต้องการออกจากโปรแกรม  ใช่หรือไม่?"_s);
    window->close();
    EXPECT_FALSE(window->isVisible());
    window.reset();
    EXPECT_EQ(stored(db, u"FNAME"_s, u"50000002"_s).toString(), u"วิไลวรรณ"_s);
    EXPECT_NE(Dm->MotorT->state(), engine::Dataset::State::Edit);
}

// The sticker print stores the typed registration without a save. The window stays in Printed
// state with the dataset in edit, and find is disabled.
TEST_F(Amendment, PrintStoresWithoutRatingAndDisablesFind)
{
    open();
    find(u"50000001"_s);
    typeIntoColumn("REGNO", u"9กข 999"_s);
    PreviewCatcher previews;
    clickButton(window.get(), u"พิมพ์ Sticker"_s);
    EXPECT_EQ(previews.count(), 1);
    EXPECT_EQ(stored(db, u"REGNO"_s, u"50000001"_s).toString(), u"9กข 999"_s);
    EXPECT_EQ(window->state(), TMotorEdit::State::Printed);
    EXPECT_EQ(enabledButtons(), (QStringList{u"บันทึก"_s, u"พิมพ์ตารางกรมธรรม์"_s, u"พิมพ์ Sticker"_s}));
    EXPECT_EQ(Dm->MotorT->state(), engine::Dataset::State::Edit) << "still being amended";
}

TEST_F(Amendment, PaymentHistoryOfThePolicyOnScreen)
{
    policyrows::storePayment(db.motor(), u"50000001"_s, 1, u"R0001"_s, 300);
    policyrows::storePayment(db.motor(), u"50000001"_s, 2, u"R0002"_s, 200);
    open();
    find(u"50000001"_s);
    // Starting at -1 means a payment window that never opened fails the check, instead of reading
    // as an empty grid.
    int lines = -1;
    onNextModal([&lines](QWidget *modal) {
        auto *pay = qobject_cast<TPay *>(modal);
        ASSERT_NE(pay, nullptr);
        lines = pay->DBGrid1->datasetModel()->rowCount();
        QTest::keyClick(pay->DBGrid1, Qt::Key_Escape);
    });
    clickButton(window.get(), u">>>"_s);
    EXPECT_EQ(lines, 2);
}

TEST_F(AmendmentBasic, ASentPolicyCanBeFoundAndReprintedButNotSaved)
{
    // The sent policy (TRANSFER 'Y') offers only find and the schedule print. The unsent one
    // offers every button.
    db.motor().exec(u"update MOTOR set TRANSFER = 'Y' where POLNO = '50000001'"_s);
    db.motor().exec(u"update MOTOR set TRANSFER = 'N' where POLNO = '50000002'"_s);
    open();
    find(u"50000001"_s);
    EXPECT_EQ(enabledButtons(), (QStringList{u"แก้ไข"_s, u"พิมพ์ตารางกรมธรรม์"_s}));
    typeIntoColumn("FNAME", u"ไม่บันทึก"_s);
    PreviewCatcher previews;
    // Printing a sent policy stores nothing, but the typed changes stay in the form.
    clickButton(window.get(), u"พิมพ์ตารางกรมธรรม์"_s);
    EXPECT_EQ(previews.count(), 1);
    EXPECT_EQ(stored(db, u"FNAME"_s, u"50000001"_s).toString(), u"สมศักดิ์"_s);
    EXPECT_EQ(shown(window->form(), "FNAME"), u"ไม่บันทึก"_s) << "the changes stay on the screen";
    screenshot(window.get(), u"TMotorEdit-basic"_s);

    find(u"50000002"_s);
    EXPECT_EQ(enabledButtons(), (QStringList{u"แก้ไข"_s, u"บันทึก"_s, u"พิมพ์ตารางกรมธรรม์และบันทึก"_s,
                                             u"พิมพ์ตารางกรมธรรม์"_s, u"พิมพ์ Sticker"_s}));
    clickButton(window.get(), u"บันทึก"_s);
    EXPECT_EQ(db.messages.last(), u"Save complete"_s);
    // A save sets T_CHANGE and leaves TRANSFER as it was.
    EXPECT_TRUE(stored(db, u"T_CHANGE"_s, u"50000002"_s).toDateTime().isValid());
    EXPECT_EQ(stored(db, u"TRANSFER"_s, u"50000002"_s).toString(), u"N"_s);
}

// Another counter saved the same policy after it was opened here: the save is
// refused naming what changed (by the labels on the screen), nothing is stored, and
// the window reads the policy again when asked.
TEST_F(Amendment, ASaveOnAPolicyChangedMeanwhileIsRefusedAndOffersToReadItAgain)
{
    open();
    find(u"50000001"_s);
    // This write bypasses the window, as another counter would. LNAME is shown on screen and
    // STATUS is not, which the refusal text reflects.
    db.motor().exec(u"update MOTOR set LNAME = 'ใจดี', STATUS = 'C' where POLNO = '50000001'"_s); // the other counter
    typeIntoColumn("FNAME", u"สมหมาย"_s);
    db.messages.clear();
    // True answers the second message, the offer to read the policy again. That is why the window
    // is back in Editing with the other counter's values.
    db.messages.answerNext({true});
    clickButton(window.get(), u"บันทึก"_s);
    const QStringList texts = db.messages.texts();
    // Exactly two messages: the refusal and the offer. The refused save stores no FNAME and no
    // history row.
    ASSERT_EQ(texts.size(), 2) << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(texts[0].startsWith(u"บันทึกการแก้ไขกรมธรรม์ไม่ได้\n"_s)) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(u"(สกุล, ข้อมูลที่ไม่แสดงบนหน้าจอ)"_s)) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].startsWith(u"ต้องการอ่านข้อมูลที่บันทึกล่าสุดมาแสดงใหม่หรือไม่"_s)) << texts[1].toStdString();
    EXPECT_EQ(stored(db, u"FNAME"_s, u"50000001"_s).toString(), u"สมศักดิ์"_s);
    EXPECT_EQ(stored(db, u"LNAME"_s, u"50000001"_s).toString(), u"ใจดี"_s);
    EXPECT_EQ(db.scalar(u"select count(*) from POLICY_HISTORY"_s).toInt(), 0);
    // Read again: the other counter's values, ready to be changed.
    EXPECT_EQ(window->state(), TMotorEdit::State::Editing);
    EXPECT_EQ(shown(window->form(), "LNAME"), u"ใจดี"_s);
    EXPECT_EQ(shown(window->form(), "FNAME"), u"สมศักดิ์"_s);
    typeIntoColumn("FNAME", u"สมหมาย"_s);
    // After the fresh read, the same edit saves, and the STATUS of C set elsewhere is kept.
    clickButton(window.get(), u"บันทึก"_s);
    EXPECT_EQ(db.messages.last(), u"Save complete"_s);
    EXPECT_EQ(stored(db, u"FNAME"_s, u"50000001"_s).toString(), u"สมหมาย"_s);
    EXPECT_EQ(stored(db, u"STATUS"_s, u"50000001"_s).toString(), u"C"_s) << "the cancellation made elsewhere stays";
}

// ---- cancellation ----

namespace {

// Derived from Amendment, so the same two policies and stock rows are seeded. A test can use both
// the amendment and the cancellation windows.
class Cancellation : public Amendment
{
protected:
    explicit Cancellation(bool full = true) : Amendment(full) {}
    void openDel()
    {
        Dm->MotorTDs->setEnabled(false);
        del = std::make_unique<TMotorDel>();
        showWindow(del.get());
    }
    // The answer is armed before the search button, for the same reason as in Amendment::find.
    void search(const QString &polno)
    {
        chooseInSearch(polno);
        clickButton(del.get(), u"ค้นหา"_s);
        del->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(del.get()));
    }
    std::unique_ptr<TMotorDel> del;
};

class CancellationBasic : public Cancellation
{
protected:
    CancellationBasic() : Cancellation(false) {}
};

} // namespace

TEST_F(Cancellation, CancelThenFindAgainShowsTheCancelledStatus)
{
    openDel();
    EXPECT_EQ(del->windowTitle(), u"MotorDel"_s);
    EXPECT_FALSE(del->cancelPolicyButton->isEnabled());
    search(u"50000002"_s);
    EXPECT_TRUE(del->cancelPolicyButton->isEnabled());
    EXPECT_EQ(shown(del->form(), "FNAME"), u"วิไลวรรณ"_s);
    EXPECT_TRUE(del->statusField->text().isEmpty());
    EXPECT_FALSE(del->form()->panel(PolicyForm::Panel::Vehicle)->isEnabled());
    screenshot(del.get(), u"TMotorDel"_s);

    // The confirmation is answered by the default, and only 50000002 gets STATUS C. Its stock row
    // keeps '1'.
    clickButton(del.get(), u"ลบ"_s);
    EXPECT_EQ(db.messages.texts(), (QStringList{u"คุณต้องการยกเลิกกรมธรรม์นี้ ใช่หรือไม่?"_s, u"Cancel complete"_s}));
    EXPECT_EQ(stored(db, u"STATUS"_s, u"50000002"_s).toString(), u"C"_s);
    EXPECT_TRUE(stored(db, u"STATUS"_s, u"50000001"_s).toString().isEmpty());
    EXPECT_EQ(db.scalar(u"select STATUS from POLMOTOR where POLNO = '50000002'"_s).toString().trimmed(), u"1"_s);
    EXPECT_FALSE(del->cancelPolicyButton->isEnabled());
    EXPECT_TRUE(shown(del->form(), "FNAME").isEmpty()) << "the full edition clears the fields";

    // A fresh search reads the new STATUS and shows it in statusField.
    search(u"50000002"_s);
    EXPECT_EQ(del->statusField->text(), u"กรมธรรม์ยกเลิก"_s);
}

TEST_F(Cancellation, EscapeDoesNothingBeforeASearchAndAsksToCancelAfterIt)
{
    openDel();
    // Before a search there is no policy, so Escape neither closes the window nor asks anything.
    QTest::keyClick(del.get(), Qt::Key_Escape);
    EXPECT_TRUE(del->isVisible());
    EXPECT_TRUE(db.messages.shown().isEmpty());

    search(u"50000001"_s);
    // Escape after a search asks to cancel. No leaves the policy uncancelled and the cancel button
    // still enabled.
    db.messages.answerNext({false});
    QTest::keyClick(del.get(), Qt::Key_Escape);
    EXPECT_EQ(db.messages.texts(), QStringList{u"คุณต้องการยกเลิกกรมธรรม์นี้ ใช่หรือไม่?"_s});
    EXPECT_TRUE(stored(db, u"STATUS"_s, u"50000001"_s).toString().isEmpty());
    EXPECT_TRUE(del->cancelPolicyButton->isEnabled());

    db.messages.clear();
    search(QString());   // nothing chosen: the window stays as it was
    EXPECT_EQ(shown(del->form(), "FNAME"), u"สมศักดิ์"_s);
    db.messages.answerNext({false});
    // The queued No refuses the exit, so the window stays open.
    clickButton(del.get(), u"ออก"_s);
    EXPECT_EQ(db.messages.texts(), QStringList{u"คุณต้องการออกจากโปรแกรม  ใช่หรือไม่?"_s});
    EXPECT_TRUE(del->isVisible());
}

TEST_F(CancellationBasic, TheCancelledPolicyStaysShownWithItsNewStatus)
{
    openDel();
    search(u"50000001"_s);
    // In the basic edition the policy stays on screen with its new status, and find is still
    // enabled.
    clickButton(del.get(), u"ลบ"_s);
    EXPECT_EQ(db.messages.last(), u"Cancel complete"_s);
    EXPECT_EQ(stored(db, u"STATUS"_s, u"50000001"_s).toString(), u"C"_s);
    EXPECT_EQ(shown(del->form(), "FNAME"), u"สมศักดิ์"_s);
    EXPECT_EQ(del->statusField->text(), u"กรมธรรม์ยกเลิก"_s);
    EXPECT_TRUE(del->findButton->isEnabled());
}

// A policy amended twice and then cancelled: the enquiry window's "ประวัติการแก้ไข"
// lists the changed columns of the three changes in order, with who and when.
TEST_F(Cancellation, TheHistoryOfAPolicyAmendedTwiceAndCancelledShowsInTheEnquiry)
{
    open();
    find(u"50000001"_s);
    typeIntoColumn("LNAME", u"มั่นคงดี"_s);
    clickButton(window.get(), u"บันทึก"_s);
    find(u"50000001"_s);
    typeIntoColumn("REGNO", u"9กก 9999"_s);
    clickButton(window.get(), u"บันทึก"_s);
    ASSERT_EQ(db.messages.texts().count(u"Save complete"_s), 2);
    window.reset();

    openDel();
    search(u"50000001"_s);
    clickButton(del.get(), u"ลบ"_s);
    ASSERT_EQ(db.messages.last(), u"Cancel complete"_s);
    del.reset();

    TEnquiry enquiry;
    showWindow(&enquiry);
    clickButton(&enquiry, u"ประวัติการแก้ไข"_s);
    // Before a policy is searched, the history button only shows a message.
    EXPECT_EQ(db.messages.last(), u"กรุณาค้นหาและเลือกกรมธรรม์ก่อน"_s) << "no policy chosen yet";
    typeInto(field<QLineEdit>(&enquiry, u"เลขกรมธรรม์"_s), u"50000001"_s);
    clickButton(&enquiry, u"ค้นหา"_s);

    QStringList title, headings;
    QList<QStringList> lines;
    // Reads the history grid's title, headings and every cell while the modal window is up, then
    // closes it with Escape so the click below returns.
    onNextModal([&](QWidget *modal) {
        title << modal->windowTitle();
        auto *grid = field<widgets::DBGrid>(modal, u"ประวัติการแก้ไขกรมธรรม์"_s);
        ASSERT_NE(grid, nullptr);
        QAbstractItemModel *model = grid->model();
        for (int c = 0; c < model->columnCount(); ++c)
            headings << model->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList line;
            for (int c = 0; c < model->columnCount(); ++c)
                line << model->index(r, c).data().toString();
            lines << line;
        }
        screenshot(modal, u"THistory"_s);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    clickButton(&enquiry, u"ประวัติการแก้ไข"_s);
    EXPECT_EQ(title, QStringList{u"ประวัติการแก้ไข"_s});
    EXPECT_EQ(headings, (QStringList{u"วันเวลา"_s, u"ผู้แก้ไข"_s, u"รายการ"_s, u"ค่าเดิม"_s, u"ค่าใหม่"_s}));

    // The lines of the columns this test changed, in the order of the changes; the
    // saves also store what the rating recomputed, which may add lines between them.
    QList<QStringList> typed;
    for (const QStringList &line : lines) {
        // Every line carries the fixed demo clock and the current workstation, as all three
        // changes happened on it.
        EXPECT_EQ(line[0], u"27/05/2550 10:00:00"_s) << "the fixed clock, Buddhist-era year";
        EXPECT_EQ(line[1], platform::Workstation::current().text());
        // Rating saves add lines for the columns it recomputes, so only the three columns this
        // test changed are compared, in order.
        if (line[2].contains(u"(LNAME)"_s) || line[2].contains(u"(REGNO)"_s) || line[2].contains(u"(STATUS)"_s))
            typed << line.mid(2);
    }
    EXPECT_EQ(typed, (QList<QStringList>{{u"สกุล (LNAME)"_s, u"มั่นคง"_s, u"มั่นคงดี"_s},
                                         {u"ทะเบียน (REGNO)"_s, u"1กข 1234"_s, u"9กก 9999"_s},
                                         {u"สถานะกรมธรรม์ (STATUS)"_s, QString(), u"C"_s}}));
    // The cancellation is the last change made, so its STATUS line is the last line of the grid.
    EXPECT_EQ(lines.last().mid(2), (QStringList{u"สถานะกรมธรรม์ (STATUS)"_s, QString(), u"C"_s}))
        << "the cancellation comes last";
}

// A policy amended by another counter after this window found it is not cancelled
// on what was shown: the person is told and nothing is stored.
TEST_F(Cancellation, APolicyAmendedMeanwhileIsNotCancelledOnWhatWasShown)
{
    openDel();
    search(u"50000002"_s);
    // The registration changes after the window read the policy. The cancellation must then be
    // refused with the registration named in the message.
    db.motor().exec(u"update MOTOR set REGNO = '3ขค 9999' where POLNO = '50000002'"_s); // the other counter
    db.messages.clear();
    // True confirms the cancellation. False answers the third message, which follows the refusal.
    db.messages.answerNext({true, false});
    clickButton(del.get(), u"ลบ"_s);
    const QStringList texts = db.messages.texts();
    ASSERT_EQ(texts.size(), 3) << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(texts[1].startsWith(u"ยกเลิกกรมธรรม์ไม่ได้\n"_s)) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains(u"ทะเบียน"_s)) << texts[1].toStdString();
    // The refused cancel leaves STATUS empty, adds no history row and takes MotorT out of edit.
    EXPECT_TRUE(stored(db, u"STATUS"_s, u"50000002"_s).toString().isEmpty());
    EXPECT_EQ(db.scalar(u"select count(*) from POLICY_HISTORY"_s).toInt(), 0);
    EXPECT_FALSE(Dm->MotorT->isEditing());

    // Searching again reads the new registration, so the cancel then goes through.
    search(u"50000002"_s);
    clickButton(del.get(), u"ลบ"_s);
    EXPECT_EQ(db.messages.last(), u"Cancel complete"_s);
    EXPECT_EQ(stored(db, u"STATUS"_s, u"50000002"_s).toString(), u"C"_s);
}
