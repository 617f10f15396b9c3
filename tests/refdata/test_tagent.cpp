// The agent window: create, search, save, cancel and the discount pairs, checked
// in the database afterwards. Demo agents: 0001, 1001 (100 baht class-3 discount,
// 50 baht PRB discount), 1002 (10 % and 12 %), 1003.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "refdata/windows/tagent.h"
#include "refdata/windows/tfagent.h"
#include "widgets/dbedit.h"
#include "widgets/dbgrid.h"
#include "window_test.h"

using namespace windowtest;

namespace {

class AgentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window is created while the data source is already disabled.
        Dm->AgentTDs->setEnabled(false); // as the menu command does
        window = std::make_unique<TAgent>();
        showWindow(window.get());
    }
    void TearDown() override
    {
        // The window is destroyed while AgentTDs is still disabled, then AgentTDs is enabled again
        // so the next test starts from the same state.
        window.reset();
        Dm->AgentTDs->setEnabled(true);
    }
    // Finds the edit box whose label has the given UTF-8 text.
    widgets::DBEdit *box(const char *label) { return field<widgets::DBEdit>(window.get(), QString::fromUtf8(label)); }
    // Enabled states of สร้าง, บันทึก, ยกเลิก, ค้นหา.
    QList<bool> buttons()
    {
        // The order matches the idle and working lists below.
        return {window->BitBtn1->isEnabled(), window->BitBtn2->isEnabled(), window->BitBtn3->isEnabled(),
                window->BitBtn4->isEnabled()};
    }
    QVariant column(const char *column, const char *agent)
    {
        // The column name is pasted into the SQL text, and the agent code is bound as a parameter.
        // As the tests below show, fname is the name, motcom1 and motcom2 are the class-3 baht and
        // percent discounts, and prbcom1 is the PRB baht discount.
        return db.scalar(QStringLiteral("select %1 from agent where agent = ?").arg(QLatin1String(column)),
                         {QString::fromLatin1(agent)});
    }
    // Chooses an agent in the search window that the "ค้นหา" button opens.
    void searchFor(const QString &code)
    {
        // The timer is set before the click because the click blocks in the search window's modal
        // loop, and the lambda runs inside that loop. An empty code presses the search window's
        // cancel button instead.
        QTimer::singleShot(0, [code] {
            auto *search = qobject_cast<TFAgent *>(QApplication::activeModalWidget());
            ASSERT_NE(search, nullptr);
            // Whatever goes wrong below, the modal window must not stay open.
            struct Close {
                TFAgent *w;
                ~Close()
                {
                    // The destructor runs on every way out of the lambda, including an ASSERT's
                    // early return.
                    if (w->isVisible()) {
                        ADD_FAILURE() << "the search window is still open";
                        w->reject();
                    }
                }
            } close{search};
            EXPECT_TRUE(QTest::qWaitForWindowExposed(search));
            if (code.isEmpty()) {
                clickButton(search, QStringLiteral("ยกเลิก"));
                return;
            }
            typeInto(search->Edit1, code);
            clickButton(search, QStringLiteral("ค้นหา"));
            const QRect first = search->DBGrid1->visualRect(search->DBGrid1->model()->index(0, 0));
            QTest::mouseClick(search->DBGrid1->viewport(), Qt::LeftButton, {}, first.center());
            // The single click selects the first result row, and the double-click is what chooses
            // it. If the double-click leaves the window open, the guard reports a failure.
            QTest::mouseDClick(search->DBGrid1->viewport(), Qt::LeftButton, {}, first.center());
        });
        clickButton(window.get(), QStringLiteral("ค้นหา"));
    }

    DemoInstallation db;
    std::unique_ptr<TAgent> window;
    // When idle, only create and search are enabled; when working, only save and cancel are.
    const QList<bool> idle{true, false, false, true};
    const QList<bool> working{false, true, true, false};
};

} // namespace

// Before create or search, all six boxes are empty and none can be edited.
TEST_F(AgentTest, OpensIdleWithEmptyBoxesThatCannotBeTypedInto)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ข้อมูล Agent"));
    EXPECT_EQ(buttons(), idle);
    for (const char *label : {"รหัส", "ชื่อ-นามสกุล", "ส่วนลดปภ.3 บาท", "ส่วนลดปภ.3 %", "ส่วนลดพรบ. บาท", "ส่วนลดพรบ. %"}) {
        widgets::DBEdit *e = box(label);
        ASSERT_NE(e, nullptr) << label;
        EXPECT_TRUE(e->text().isEmpty()) << label;
        EXPECT_TRUE(e->isReadOnly()) << label;
    }
    screenshot(window.get(), QStringLiteral("TAgent"));
}

TEST_F(AgentTest, CreateProposesTheNextCodeAndSaveStoresTheAgent)
{
    clickButton(window.get(), QStringLiteral("สร้าง"));
    EXPECT_EQ(buttons(), working);
    // The demo's highest code is 1003, so the proposed code is one above it: 1004.
    EXPECT_EQ(box("รหัส")->text(), QStringLiteral("1004"));
    EXPECT_TRUE(box("ชื่อ-นามสกุล")->hasFocus());
    typeText(box("ชื่อ-นามสกุล"), QStringLiteral("วันดี มีสุข"));
    typeInto(box("ส่วนลดปภ.3 %"), QStringLiteral("15"));
    typeInto(box("ส่วนลดพรบ. บาท"), QStringLiteral("40"));
    screenshot(window.get(), QStringLiteral("TAgent-creating"));
    clickButton(window.get(), QStringLiteral("บันทึก"));

    // Exactly one message is shown. After the save, the boxes clear and the buttons return to
    // idle.
    EXPECT_EQ(db.messages.texts(), QStringList{QStringLiteral("Save Complete")});
    EXPECT_EQ(buttons(), idle);
    EXPECT_TRUE(box("รหัส")->text().isEmpty());
    EXPECT_EQ(column("fname", "1004").toString(), QStringLiteral("วันดี มีสุข"));
    EXPECT_EQ(column("motcom2", "1004").toInt(), 15);
    EXPECT_EQ(column("prbcom1", "1004").toInt(), 40);
}

// The count stays at four, which shows that the save updated agent 1003 in place and did not add a
// row.
TEST_F(AgentTest, SearchEditsTheChosenAgent)
{
    searchFor(QStringLiteral("1003"));
    EXPECT_EQ(buttons(), working);
    EXPECT_EQ(box("รหัส")->text(), QStringLiteral("1003"));
    EXPECT_EQ(box("ชื่อ-นามสกุล")->text(), QStringLiteral("ประยุทธ ศรีสุข"));
    typeInto(box("ส่วนลดปภ.3 บาท"), QStringLiteral("250"));
    clickButton(window.get(), QStringLiteral("บันทึก"));
    EXPECT_EQ(db.messages.last(), QStringLiteral("Save Complete"));
    EXPECT_EQ(column("motcom1", "1003").toInt(), 250);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from agent")).toInt(), 4);
}

// Cancelling the search window leaves the agent window idle with nothing loaded.
TEST_F(AgentTest, SearchWithoutAChoiceChangesNothing)
{
    searchFor(QString());
    EXPECT_EQ(buttons(), idle);
    EXPECT_TRUE(box("รหัส")->text().isEmpty());
}

TEST_F(AgentTest, DiscountPairsZeroEachOtherOnEveryKey)
{
    // Typing 5 into the class-3 percent box zeroes the class-3 baht box of the same pair.
    searchFor(QStringLiteral("1001")); // 100 baht and 50 baht
    ASSERT_EQ(box("ส่วนลดปภ.3 บาท")->text(), QStringLiteral("100"));
    typeInto(box("ส่วนลดปภ.3 %"), QStringLiteral("5"));
    EXPECT_EQ(box("ส่วนลดปภ.3 บาท")->text(), QStringLiteral("0"));
    // A key that changes no text zeroes the other box as well.
    box("ส่วนลดพรบ. %")->setFocus();
    QTest::keyClick(box("ส่วนลดพรบ. %"), Qt::Key_Left);
    EXPECT_EQ(box("ส่วนลดพรบ. บาท")->text(), QStringLiteral("0"));
    // The database then holds motcom1 0 in place of 100, motcom2 5, and prbcom1 0 in place of 50.
    clickButton(window.get(), QStringLiteral("บันทึก"));
    EXPECT_EQ(column("motcom1", "1001").toInt(), 0);
    EXPECT_EQ(column("motcom2", "1001").toInt(), 5);
    EXPECT_EQ(column("prbcom1", "1001").toInt(), 0);

    // And the other way round: the percentage goes when baht is typed.
    searchFor(QStringLiteral("1002")); // 10 % and 12 %
    // The pairs are independent: baht typed in the PRB pair zeroes only the PRB percent, and the
    // class-3 percent keeps its 10.
    typeInto(box("ส่วนลดพรบ. บาท"), QStringLiteral("30"));
    EXPECT_EQ(box("ส่วนลดพรบ. %")->text(), QStringLiteral("0"));
    EXPECT_EQ(box("ส่วนลดปภ.3 %")->text(), QStringLiteral("10"));
}

TEST_F(AgentTest, PercentageBoxesTakeTwoDigitsAndDiscountsWholeNumbersOnly)
{
    clickButton(window.get(), QStringLiteral("สร้าง"));
    // Typing "123" keeps only two digits, "12".
    typeInto(box("ส่วนลดปภ.3 %"), QStringLiteral("123"));
    EXPECT_EQ(box("ส่วนลดปภ.3 %")->text(), QStringLiteral("12"));
    box("ส่วนลดปภ.3 บาท")->selectAll();
    // In "1a.5", the letter and the decimal point are dropped, which leaves "15".
    typeText(box("ส่วนลดปภ.3 บาท"), QStringLiteral("1a.5"));
    EXPECT_EQ(box("ส่วนลดปภ.3 บาท")->text(), QStringLiteral("15"));
}

TEST_F(AgentTest, CancelAsksAndDropsTheNewRowOnYesOnly)
{
    clickButton(window.get(), QStringLiteral("สร้าง"));
    typeText(box("ชื่อ-นามสกุล"), QStringLiteral("ไม่เก็บ"));
    // The recorder answers No to the next question, so the edit stays open with its text kept.
    db.messages.answerNext({false});
    clickButton(window.get(), QStringLiteral("ยกเลิก"));
    EXPECT_EQ(db.messages.texts(), QStringList{QStringLiteral("คุณต้องการยกเลิกการแก้ไข ใช่หรือไม่?")});
    EXPECT_EQ(db.messages.shown().first().kind, widgets::MessageKind::QuestionYesNo);
    EXPECT_EQ(buttons(), working);
    EXPECT_EQ(box("ชื่อ-นามสกุล")->text(), QStringLiteral("ไม่เก็บ"));

    db.messages.clear();
    // With no answer queued, the second question gets the recorder's default answer, which lets
    // the cancel go through and drop the new row.
    clickButton(window.get(), QStringLiteral("ยกเลิก"));
    EXPECT_EQ(db.messages.texts(),
              (QStringList{QStringLiteral("คุณต้องการยกเลิกการแก้ไข ใช่หรือไม่?"), QStringLiteral("Cancel Complete")}));
    EXPECT_EQ(buttons(), idle);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from agent")).toInt(), 4);
}

TEST_F(AgentTest, ACodeInUseIsRefusedByTheDatabaseAndTheRowStaysToBePutRight)
{
    clickButton(window.get(), QStringLiteral("สร้าง"));
    box("รหัส")->selectAll();
    typeInto(box("รหัส"), QStringLiteral("1001"));
    box("รหัส")->selectAll();
    typeText(box("รหัส"), QStringLiteral("1001"));
    typeInto(box("ชื่อ-นามสกุล"), QStringLiteral("ซ้ำ"));
    // The database refuses the duplicate code with a single error message. The row stays in
    // working state and the existing agent 1001 keeps its name.
    clickButton(window.get(), QStringLiteral("บันทึก"));
    ASSERT_EQ(db.messages.shown().size(), 1);
    EXPECT_EQ(db.messages.shown().first().kind, widgets::MessageKind::Error);
    EXPECT_EQ(buttons(), working);
    EXPECT_EQ(column("fname", "1001").toString(), QStringLiteral("สมชาย ใจดี"));

    db.messages.clear();
    box("รหัส")->selectAll();
    // Changing only the code on the same open row lets the next save store it.
    typeText(box("รหัส"), QStringLiteral("2001"));
    clickButton(window.get(), QStringLiteral("บันทึก"));
    EXPECT_EQ(db.messages.texts(), QStringList{QStringLiteral("Save Complete")});
    EXPECT_EQ(column("fname", "2001").toString(), QStringLiteral("ซ้ำ"));
}

TEST_F(AgentTest, ClosingWhileCreatingStoresNothing)
{
    clickButton(window.get(), QStringLiteral("สร้าง"));
    typeText(box("ชื่อ-นามสกุล"), QStringLiteral("ปิดไป"));
    // Closing during an insert returns the dataset to browse state and adds no row.
    window->close();
    EXPECT_EQ(Dm->AgentT->state(), engine::Dataset::State::Browse);
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from agent")).toInt(), 4);
}

TEST_F(AgentTest, RefusedSavesNameTheProblemFocusTheBoxAndKeepTheRow)
{
    // Each case gives the code to type, the class-3 percent, the expected error text, and the
    // label of the box that should then have focus.
    struct Case {
        const char *code, *percent;
        const char16_t *message;
        const char *focused;
    } cases[] = {
        {"1001", "5", u"รหัส Agent 1001 มีอยู่แล้ว กรุณาป้อนรหัสอื่น", "รหัส"},
        {"", "5", u"กรุณาป้อนรหัส Agent", "รหัส"},
        {"2002", "-5", u"ส่วนลดต้องไม่ต่ำกว่า 0", "ส่วนลดปภ.3 %"},
    };
    for (const Case &c : cases) {
        db.messages.clear();
        clickButton(window.get(), QStringLiteral("สร้าง"));
        box("รหัส")->selectAll();
        // An empty code is made by deleting the selected proposal instead of typing over it.
        if (*c.code)
            typeText(box("รหัส"), QString::fromLatin1(c.code));
        else
            QTest::keyClick(box("รหัส"), Qt::Key_Delete);
        typeInto(box("ชื่อ-นามสกุล"), QStringLiteral("ใหม่"));
        typeInto(box("ส่วนลดปภ.3 %"), QString::fromLatin1(c.percent));
        clickButton(window.get(), QStringLiteral("บันทึก"));
        ASSERT_EQ(db.messages.shown().size(), 1) << c.code;
        EXPECT_EQ(db.messages.shown().first().kind, widgets::MessageKind::Error);
        EXPECT_EQ(db.messages.last(), QString::fromUtf16(c.message)) << c.code;
        EXPECT_TRUE(box(c.focused)->hasFocus()) << c.code;
        EXPECT_EQ(buttons(), working) << "the row stays open to be put right";
        EXPECT_EQ(Dm->AgentT->state(), engine::Dataset::State::Insert);
        // The insert is cancelled on the dataset directly, and the buttons are set back by hand so
        // the next case can press create again. AgentTDs is disabled again to match SetUp.
        Dm->AgentT->cancel();
        Dm->AgentTDs->setEnabled(false);
        window->BitBtn1->setEnabled(true); // back to idle, as a cancel would leave it
        window->BitBtn2->setEnabled(false);
        window->BitBtn3->setEnabled(false);
        window->BitBtn4->setEnabled(true);
    }
    EXPECT_EQ(column("fname", "1001").toString(), QStringLiteral("สมชาย ใจดี"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from agent")).toInt(), 4);
}

TEST_F(AgentTest, WithCode9999TakenCreateSaysNoCodeCanBeProposed)
{
    // With 9999 taken, no next code can be proposed, so create leaves the code box empty and
    // focused, and the message asks for a code to be typed.
    db.motor().exec(QStringLiteral("insert into agent (agent, fname) values ('9999', 'สุดท้าย')"));
    clickButton(window.get(), QStringLiteral("สร้าง"));
    EXPECT_EQ(db.messages.texts(),
              QStringList{QStringLiteral("รหัส Agent ใช้ครบถึง 9999 แล้ว ไม่สามารถสร้างรหัสถัดไปให้ได้ กรุณาป้อนรหัส Agent เอง")});
    EXPECT_TRUE(box("รหัส")->hasFocus());
    EXPECT_TRUE(box("รหัส")->text().isEmpty());
    // The person types a free code and the agent is stored.
    typeText(box("รหัส"), QStringLiteral("2500"));
    typeInto(box("ชื่อ-นามสกุล"), QStringLiteral("พิมพ์เอง"));
    clickButton(window.get(), QStringLiteral("บันทึก"));
    EXPECT_EQ(db.messages.last(), QStringLiteral("Save Complete"));
    EXPECT_EQ(column("fname", "2500").toString(), QStringLiteral("พิมพ์เอง"));
}

// The message boxes themselves, as a person sees them: the program's boxes instead
// of the recorder, each read and answered when it comes up.
TEST_F(AgentTest, MessageBoxesCarryTheirIcons)
{
    struct Seen {
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };
    QList<Seen> seen;
    QTimer watcher;
    watcher.setInterval(10);
    // Polling every 10 ms catches each modal box as it comes up, because each click blocks until
    // its box is answered. A box that offers Yes is answered Yes, and any other box is answered
    // Ok.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen.append({box->text(), box->icon(), box->standardButtons()});
        box->done(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
    });
    watcher.start();
    // Installing null switches from the recorder to real message boxes, and the recorder is
    // installed again before the checks.
    widgets::Messages::install(nullptr);
    clickButton(window.get(), QStringLiteral("สร้าง"));
    typeText(box("ชื่อ-นามสกุล"), QStringLiteral("ไอคอน"));
    clickButton(window.get(), QStringLiteral("บันทึก"));
    clickButton(window.get(), QStringLiteral("สร้าง"));
    clickButton(window.get(), QStringLiteral("ยกเลิก"));
    widgets::Messages::install(&db.messages);
    watcher.stop();

    // The three boxes are the save confirmation, the cancel question answered Yes, and the cancel
    // confirmation that this answer leads to.
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].text, QStringLiteral("Save Complete"));
    EXPECT_EQ(seen[0].icon, QMessageBox::Question) << "the confirmation icon";
    EXPECT_EQ(seen[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(seen[1].text, QStringLiteral("คุณต้องการยกเลิกการแก้ไข ใช่หรือไม่?"));
    EXPECT_EQ(seen[1].icon, QMessageBox::Critical) << "the error icon";
    EXPECT_EQ(seen[1].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen[2].text, QStringLiteral("Cancel Complete"));
    EXPECT_EQ(seen[2].icon, QMessageBox::Question);
    EXPECT_EQ(seen[2].buttons, QMessageBox::Ok);
}
