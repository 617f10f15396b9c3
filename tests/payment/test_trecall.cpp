// The payment receipt window driven the way the counter uses it.
#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "payment/windows/paymentlinesgrid.h"
#include "payment/windows/trecall.h"
#include "payment/windows/workinglistgrid.h"
#include "engine/dberror.h"
#include "payment_fixture.h"
#include "platform/log.h"
#include "widgets/dbgrid.h"
#include "widgets/maskededit.h"
#include "window_test.h"

using namespace windowtest;

namespace {

// The window and the ways the counter works it.
class RecAllWindow
{
protected:
    // Call this last in SetUp, after the policies (and, on a server, the refusing trigger) are
    // stored, because the window reads the database as it opens; TRecAll::prepare runs before the
    // window is built, and the window is shown so that clicks and key presses reach visible
    // widgets.
    void openWindow()
    {
        TRecAll::prepare();
        window = std::make_unique<TRecAll>();
        showWindow(window.get());
    }

    // The policy numbers of the working list on the screen, with their ticks.
    QStringList listed()
    {
        // Builds one string per row: "x " when column 0 holds a check, two spaces otherwise, then
        // the policy number from column 2, so a ticked 10000001 reads "x 10000001".
        QStringList out;
        const QAbstractItemModel *m = window->workingList->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << (m->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("x ")
                                                                                     : QStringLiteral("  "))
                       + m->index(r, 2).data().toString();
        return out;
    }
    // A click on the centre of the row's column-0 cell toggles its tick: the first test ticks row
    // 1 twice, and its selected outstanding falls from 1,500.00 back to 1,000.00.
    void tick(int line)
    {
        QTableView *grid = window->workingList;
        const QRect cell = grid->visualRect(grid->model()->index(line, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Clicking an agent's row fills the working list with that agent's policies, all unticked.
    void clickAgent(int line)
    {
        QTableView *grid = window->agentGrid;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(line, 0)).center());
    }
    // Types a payment line into the grid the way the counter does: Insert starts a
    // line with the cursor in its document number, Tab moves on cell by cell.
    void typeLine(const QString &doc, const QString &type, const QString &amount)
    {
        payment::PaymentLinesGrid *grid = window->paymentLines;
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert);
        // Whatever widget has focus after Insert receives the document number, so this relies on
        // the grid placing its editor there.
        typeText(QApplication::focusWidget(), doc);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // ASSERT_NE in a void helper only returns from typeLine, leaving the line half typed; the
        // calling test still fails.
        auto *types = qobject_cast<QComboBox *>(QApplication::focusWidget());
        ASSERT_NE(types, nullptr) << "the payment type is chosen from a list";
        // findText gives -1 for a type not in the list, and index -1 leaves the combo box with no
        // current item.
        types->setCurrentIndex(types->findText(type));
        QTest::keyClick(types, Qt::Key_Tab);                       // the fee
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the amount
        QWidget *editor = QApplication::focusWidget();
        // Ctrl+A selects any amount already in the cell, so the typed text replaces it rather than
        // being appended.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        typeText(editor, amount);
        // Return commits the line, which then counts towards the payment total.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // closed editors go as the event loop runs
    }

    // TearDown resets this pointer, so the window is destroyed while the fixture's database
    // objects still exist.
    std::unique_ptr<TRecAll> window;
};

// Each test gets a new demo installation holding the standard policies and a freshly opened
// window.
class RecAllTest : public testing::Test, protected RecAllWindow
{
protected:
    void SetUp() override
    {
        paymentdata::addPolicies(db.motor(), paymentdata::standardPolicies());
        openWindow();
    }
    // Base classes are destroyed after the derived fixture's members, so without this reset the
    // window would outlive db.
    void TearDown() override { window.reset(); }

    // Its messages record keeps the text of each message the window shows; tests read the latest
    // with last() and count them with shown().
    DemoInstallation db;
};

TEST_F(RecAllTest, AgentListSearchAndTicksWithTheirTotals)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("RecAll"));
    const QAbstractItemModel *agents = window->agentGrid->model();
    // Two agents are listed although five policies are stored (the count box shows 5), because the
    // policy that has no agent is left out.
    ASSERT_EQ(agents->rowCount(), 2) << "the policy without agent is not in the agent list";
    EXPECT_EQ(agents->index(0, 1).data().toString(), QStringLiteral("สมชาย ใจดี"));
    EXPECT_EQ(agents->index(0, 2).data().toString(), QStringLiteral("4"));
    EXPECT_EQ(field<QLineEdit>(window.get(), QStringLiteral("กรมธรรม์"))->text(), QStringLiteral("5"));

    // The second agent has exactly one outstanding policy.
    clickAgent(1);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("  20000001")});

    // The agent-code search.
    QLineEdit *code = field<QLineEdit>(window.get(), QStringLiteral("รหัสตัวแทน"));
    typeInto(code, QStringLiteral("100"));
    QTest::mouseClick(window->agentSearchButton, Qt::LeftButton);
    EXPECT_EQ(db.messages.last(), QStringLiteral("กรุณาป้อนเลขที่ Agent ให้ครบ 4 หลัก"));
    // typeInto appends to what the box holds, so "100" followed by "3" searches for 1003; the box
    // is cleared before 1001 is typed.
    typeInto(code, QStringLiteral("3"));
    QTest::mouseClick(window->agentSearchButton, Qt::LeftButton);
    EXPECT_EQ(db.messages.last(), QStringLiteral("ไม่พบรหัสตัวแทนที่ต้องการ")) << "1003 has nothing outstanding";
    code->clear();
    typeInto(code, QStringLiteral("1001"));
    QTest::mouseClick(window->agentSearchButton, Qt::LeftButton);
    // All four of agent 1001's policies are listed, including the cancelled one.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("  10000001"), QStringLiteral("  10000002"),
                                     QStringLiteral("  10000003"), QStringLiteral("  10000004")}));
    EXPECT_EQ(window->workingList->model()->index(2, 1).data().toString(), QStringLiteral("C"))
        << "a cancelled policy shows its status";

    // With two ticked, Select All ticks all four, giving 1,750.30; Clear All then unticks every
    // row and empties the selected-outstanding box.
    tick(0);
    tick(1);
    QTest::mouseClick(window->selectAllButton, Qt::LeftButton);
    EXPECT_EQ(field<QLineEdit>(window.get(), QStringLiteral("ค้างชำระ"))->text(), QStringLiteral("1,750.30"));
    QTest::mouseClick(window->clearAllButton, Qt::LeftButton);
    EXPECT_EQ(listed().filter(QStringLiteral("x ")).size(), 0);
    EXPECT_TRUE(window->selectedOutstandingBox->text().isEmpty());
    // Rows 0 and 1 together come to 1,500.00, and unticking row 1 leaves 1,000.00, so row 1
    // carries 500.00.
    tick(0);
    tick(1);
    EXPECT_EQ(window->selectedCountBox->text(), QStringLiteral("2"));
    EXPECT_EQ(window->selectedOutstandingBox->text(), QStringLiteral("1,500.00"));
    tick(1);
    EXPECT_EQ(window->selectedOutstandingBox->text(), QStringLiteral("1,000.00"));
}

TEST_F(RecAllTest, OutstandingSearchesAndTheirMessages)
{
    QLineEdit *number = field<QLineEdit>(window.get(), QStringLiteral("เลขกรมธรรม์"));
    QLineEdit *bill = field<QLineEdit>(window.get(), QStringLiteral("เลขที่ใบวางบิล"));
    auto *from = field<widgets::DateEdit>(window.get(), QStringLiteral("วันที่คุ้มครอง"));
    auto *to = field<widgets::DateEdit>(window.get(), QStringLiteral("ถึงวันที่"));
    ASSERT_TRUE(number && bill && from && to);

    // Five characters match the start of all five stored policy numbers.
    typeInto(number, QStringLiteral("10000"));
    QTest::mouseClick(window->policySearchButton, Qt::LeftButton);
    EXPECT_EQ(listed().size(), 5) << "the 5-character search finds the policy without agent too";

    typeInto(bill, QStringLiteral("5013011001"));
    EXPECT_TRUE(number->text().isEmpty()) << "typing in one box clears the others";
    QTest::mouseClick(window->policySearchButton, Qt::LeftButton);
    // This bill number yields the standard invalid-date message, and the failed search keeps the
    // previous list.
    EXPECT_EQ(db.messages.last(), QStringLiteral("'01/13/2550' is not a valid date"));
    EXPECT_EQ(listed().size(), 5) << "the working list is unchanged";

    bill->clear();
    typeInto(bill, QStringLiteral("5005271001"));
    QTest::mouseClick(window->policySearchButton, Qt::LeftButton);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("  10000001"), QStringLiteral("  10000002"),
                                     QStringLiteral("  10000003")}));

    // Dates: the to-date is exclusive; an empty to-date is no date.
    typeInto(from, QStringLiteral("270550"));
    EXPECT_TRUE(bill->text().isEmpty()) << "typing a date clears the text boxes";
    QTest::mouseClick(window->policySearchButton, Qt::LeftButton);
    // With only the from-date typed, the empty to-date mask comes back as the invalid-date
    // message.
    EXPECT_EQ(db.messages.last(), QStringLiteral("'  /  /25  ' is not a valid date"));
    typeInto(to, QStringLiteral("310550"));
    QTest::mouseClick(window->policySearchButton, Qt::LeftButton);
    EXPECT_EQ(listed().size(), 4);
    EXPECT_FALSE(listed().contains(QStringLiteral("  20000001")));

    // The count taken here lets the check below prove that the settled-policy search shows exactly
    // one message.
    const int messages = db.messages.shown().size();
    from->clearEntry();
    to->clearEntry();
    typeInto(number, QStringLiteral("10000005"));
    QTest::mouseClick(window->policySearchButton, Qt::LeftButton);
    ASSERT_EQ(db.messages.shown().size(), messages + 1);
    EXPECT_EQ(db.messages.last(), QStringLiteral("ไม่พบยอดค้างชำระ")) << "a settled policy is not outstanding";
    // After the refusal, focus returns to the policy-number box and the earlier list of four is
    // kept.
    EXPECT_TRUE(number->hasFocus());
    EXPECT_EQ(listed().size(), 4);
}

TEST_F(RecAllTest, PayingTwoLinesOverTickedPolicies)
{
    clickAgent(0);
    tick(0);
    tick(1);
    typeLine(QStringLiteral("D1"), QStringLiteral("บัตรเครดิต"), QStringLiteral("1000"));
    typeLine(QStringLiteral("D2"), QStringLiteral("เงินสด"), QStringLiteral("200"));
    // Focus leaves the payment grid and pending events run before the total is read: 1000 + 200
    // gives 1,200.00.
    window->payButton->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(window->paymentTotalBox->text(), QStringLiteral("1,200.00"));
    screenshot(window.get(), QStringLiteral("TRecAll"));

    // After a successful payment, D1's 1000 goes to 10000001 and D2's 200 to 10000002, and the
    // payment lines are emptied; 10000001 drops off the list while 10000002 stays.
    QTest::mouseClick(window->payButton, Qt::LeftButton);
    EXPECT_EQ(db.messages.last(), QStringLiteral("Process Complete"));
    EXPECT_EQ(paymentdata::money(db.motor(), QStringLiteral("10000001")), (Money{1000, 0, "2"}));
    EXPECT_EQ(paymentdata::money(db.motor(), QStringLiteral("10000002")), (Money{300, 300, "1"}));
    EXPECT_EQ(paymentdata::payRows(db.motor()),
              (QStringList{QStringLiteral("10000001 1 D1 บัตรเครดิต 0 1000 1000 2007-05-27"),
                           QStringLiteral("10000002 2 D2 เงินสด 0 200 200 2007-05-27")}));
    EXPECT_EQ(window->paymentLines->model()->rowCount(), 0);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("  10000002"), QStringLiteral("  10000003"),
                                     QStringLiteral("  10000004")}));
    EXPECT_EQ(window->totalCountBox->text(), QStringLiteral("4"));
    EXPECT_TRUE(window->paymentTotalBox->text().isEmpty());
}

TEST_F(RecAllTest, PaymentAboveTheSelectionIsRefusedWithTwoLines)
{
    clickAgent(0);
    tick(1);
    // The one ticked policy, row 1, is owed 500.00, so 600 is refused; the line stays and no PAY
    // row is written.
    typeLine(QStringLiteral("D1"), QStringLiteral("เงินสด"), QStringLiteral("600"));
    QTest::mouseClick(window->payButton, Qt::LeftButton);
    EXPECT_EQ(db.messages.last(), QStringLiteral("ไม่สามารถชำระเงินได้\r\nเพราะเงินชำระมีมากกว่าเงินค้างชำระ"));
    EXPECT_EQ(window->paymentLines->model()->rowCount(), 1);
    EXPECT_TRUE(paymentdata::payRows(db.motor()).isEmpty());
}

// A payment the database refuses (a trigger on the second policy's update) is told
// in Thai on both servers: what could not be done and why. The driver's text goes to
// the program's log, nothing is stored, and the lines stay for another press.
class RecAllOnServer : public testing::TestWithParam<Server>, protected RecAllWindow
{
protected:
    void SetUp() override
    {
        // The fixture reports false when the chosen server cannot be reached, and the test is then
        // skipped.
        if (!f.startWithPolicies(GetParam()))
            GTEST_SKIP() << "no Firebird test server";
        engine::Connection &db = f.dm->Database2;
        if (GetParam() == Server::Sqlite) {
            db.exec(QStringLiteral("create trigger REFUSE_60000002 before update on MOTOR when new.POLNO = '10000002'"
                                   " begin select raise(abort, 'refused'); end"));
        } else {
            // On Firebird the exception must exist before the trigger that raises it can be
            // created.
            db.exec(QStringLiteral("create exception EX_REFUSE_60000002 'refused'"));
            db.exec(QStringLiteral("create trigger REFUSE_60000002 for MOTOR before update as begin"
                                   " if (new.POLNO = '10000002') then exception EX_REFUSE_60000002; end"));
        }
        openWindow();
    }
    // The window goes first, while f and its connection are still alive.
    void TearDown() override { window.reset(); }

    RecordingMessages messages;
    PaymentFixture f;
};

TEST_P(RecAllOnServer, ARefusedPaymentIsToldInThaiAndStoresNothing)
{
    // Removing the log first means any text found below was written during this payment.
    QFile::remove(platform::logFile());
    clickAgent(0);
    tick(0);
    tick(1);
    // 1200 covers policies 10000001 and 10000002; the update of 10000002 is refused by the
    // trigger.
    typeLine(QStringLiteral("D1"), QStringLiteral("เงินสด"), QStringLiteral("1200"));

    QTest::mouseClick(window->payButton, Qt::LeftButton);

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("บันทึกการรับชำระเงินไม่ได้ ไม่มีรายการใดถูกบันทึก\n")
                                            + engine::reasonText(engine::DbErrorKind::Refused)});
    QFile log(platform::logFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "the driver's text goes to the log";
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains(QStringLiteral("refused")) && logged.contains(QStringLiteral("บันทึกการรับชำระเงินไม่ได้")))
        << logged.toStdString();
    // Focus goes back to the payment lines and the typed line is kept, so the counter can press
    // Pay again.
    EXPECT_TRUE(window->paymentLines->hasFocus());
    EXPECT_EQ(window->paymentLines->model()->rowCount(), 1);
    EXPECT_TRUE(f.payRows().isEmpty());
    // The first policy, which the trigger allows, is unchanged too, so the whole payment was
    // undone rather than half stored.
    EXPECT_EQ(f.money(QStringLiteral("10000001")), (Money{0, 1000, "0"}));
}

// Each server runs the same test; serverName gives each instance a readable name.
INSTANTIATE_TEST_SUITE_P(Servers, RecAllOnServer, testing::Values(Server::Sqlite, Server::Firebird), serverName);

} // namespace
