// The payment check window and the payment menu commands.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "payment/paymentqueries.h"
#include "payment/workinglist.h"
#include "payment/windows/tenquiry2.h"
#include "payment/windows/paymentlinesgrid.h"
#include "payment/windows/trecall.h"
#include "payment/windows/workinglistgrid.h"
#include "payment_fixture.h"
#include "platform/aliasregistry.h"
#include "shell/startup.h"
#include "shell/tmain.h"
#include "widgets/dbgrid.h"
#include "window_test.h"

using namespace windowtest;

namespace {

class Enquiry2Test : public testing::Test
{
protected:
    // Payments are inserted twice for 10000002 and once for 10000005, so the payment grid can show
    // two rows, one row and none. TEnquiry2::prepare is called before the window is built.
    void SetUp() override
    {
        paymentdata::addPolicies(db.motor(), paymentdata::standardPolicies());
        for (const char *polno : {"10000002", "10000002", "10000005"})
            DmFixture::insert(db.motor(), QStringLiteral("PAY"),
                              {{QStringLiteral("POLNO"), QString::fromLatin1(polno)},
                               {QStringLiteral("PTYPE"), QStringLiteral("เงินสด")},
                               {QStringLiteral("PDATE"), QDate(2007, 5, 27)},
                               {QStringLiteral("AMOUNT"), 100.0},
                               {QStringLiteral("AMOUNT2"), 100.0}});
        TEnquiry2::prepare();
        window = std::make_unique<TEnquiry2>();
        showWindow(window.get());
    }
    // Reads the display text of column c in every row of the grid's model.
    QStringList column(widgets::DBGrid *grid, int c)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, c).data().toString();
        return out;
    }
    // Clicks the first cell of the line to select it, then double-clicks at the same point.
    void doubleClick(int line)
    {
        QTableView *grid = window->DBGrid1;
        const QPoint at = grid->visualRect(grid->model()->index(line, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    void search() { QTest::mouseClick(window->BitBtn1, Qt::LeftButton); }

    DemoInstallation db;
    std::unique_ptr<TEnquiry2> window;
};

TEST_F(Enquiry2Test, BillNumberListsOutstandingPoliciesAndDoubleClickShowsTheirPayments)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Enquiry2"));
    EXPECT_EQ(window->DBGrid1->model()->rowCount(), 0) << "both lists start empty";
    typeInto(field<QLineEdit>(window.get(), QStringLiteral("เลขที่ใบวางบิล")), QStringLiteral("5005271001"));
    search();
    // The bill search lists the outstanding policies of agent 1001 for 27/05/2550, with the
    // agent's name in column 6.
    EXPECT_EQ(column(window->DBGrid1, 0),
              (QStringList{QStringLiteral("10000001"), QStringLiteral("10000002"), QStringLiteral("10000003")}));
    EXPECT_EQ(window->DBGrid1->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("เงินที่ต้องชำระ"));
    EXPECT_EQ(column(window->DBGrid1, 6).at(0), QStringLiteral("สมชาย ใจดี"));
    EXPECT_EQ(window->DBGrid2->model()->rowCount(), 0) << "no payments until a row is double-clicked";

    doubleClick(1);
    EXPECT_EQ(window->DBGrid2->model()->rowCount(), 2);
    screenshot(window.get(), QStringLiteral("TEnquiry2"));
    doubleClick(0);
    EXPECT_EQ(window->DBGrid2->model()->rowCount(), 0) << "a policy without payments shows an empty list";
}

TEST_F(Enquiry2Test, NumberAndRegistrationFindPaidPoliciesTooAndMessages)
{
    QLineEdit *number = field<QLineEdit>(window.get(), QStringLiteral("เลขกรมธรรม์"));
    QLineEdit *bill = field<QLineEdit>(window.get(), QStringLiteral("เลขที่ใบวางบิล"));
    // The number search finds settled 10000005 too, and its one payment.
    typeInto(number, QStringLiteral("10000005"));
    search();
    EXPECT_EQ(column(window->DBGrid1, 0), QStringList{QStringLiteral("10000005")});
    doubleClick(0);
    EXPECT_EQ(window->DBGrid2->model()->rowCount(), 1);

    // Typing in the registration box clears the number box, and a new search empties the payment
    // grid.
    typeInto(field<QLineEdit>(window.get(), QStringLiteral("เลขทะเบียน")), QStringLiteral("4กข"));
    EXPECT_TRUE(number->text().isEmpty()) << "typing in one box clears the others";
    search();
    EXPECT_EQ(column(window->DBGrid1, 0), QStringList{QStringLiteral("10000005")});
    EXPECT_EQ(window->DBGrid2->model()->rowCount(), 0) << "a number or registration search empties the payments";

    // A number that matches nothing shows "Record not found" and puts focus back on the number
    // box.
    typeInto(number, QStringLiteral("99999"));
    search();
    EXPECT_EQ(db.messages.last(), QStringLiteral("Record not found"));
    EXPECT_TRUE(number->hasFocus());

    // A bill number that is no date is refused with its message, as in the receipt.
    typeInto(bill, QStringLiteral("5002301001"));
    search();
    EXPECT_EQ(db.messages.last(), QStringLiteral("'30/02/2550' is not a valid date"));
}

TEST(PaymentMenu, ReceiptAndCheckOpenFromTheMenuAndTheWorkingListIsLeftUnticked)
{
    DemoInstallation db;
    paymentdata::addPolicies(db.motor(), paymentdata::standardPolicies());
    platform::AliasRegistry aliases;
    TMain main(aliases);
    shell::registerCommands(main);

    // Both the receipt entry and the check entry must be enabled.
    for (const char *entry : {"N38", "N40"})
        EXPECT_TRUE(main.action(QString::fromLatin1(entry))->isEnabled()) << entry;

    QString opened;
    // runCommand stays in the modal window until it closes, so this zero-delay timer runs inside
    // that window. A failed ASSERT here returns only from the lambda.
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<TRecAll *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        opened = window->windowTitle();
        // Agent 1002's list, one policy ticked, then close.
        QTableView *agents = window->agentGrid;
        // Row 1 of the agent grid is the second agent, 1002.
        QTest::mouseClick(agents->viewport(), Qt::LeftButton, {},
                          agents->visualRect(agents->model()->index(1, 0)).center());
        // Ticks the first listed policy and adds a payment line before closing, so the reopening
        // can show what closing keeps.
        window->workingList->listModel()->toggle(0);
        window->paymentLines->linesModel()->appendLine();
        window->close();
    });
    main.runCommand(QStringLiteral("N38"));
    EXPECT_EQ(opened, QStringLiteral("RecAll"));
    // The agent list still stands on 1002: its policy is listed again, unticked.
    ASSERT_EQ(Dm->RecAllT->recordCount(), 1);
    Dm->RecAllT->first();
    EXPECT_EQ(Dm->RecAllT->value(QStringLiteral("POLNO")).toString(), QStringLiteral("20000001"));
    EXPECT_EQ(payment::selection(*Dm->RecAllT).count, 0);
    EXPECT_EQ(Dm->RecAll2T->recordCount(), 1) << "closing keeps the payment lines for the next opening";

    // MotorQ is opened first, so the N40 command can be seen to close it.
    Dm->MotorQ->open(payment::policiesByNumber(QStringLiteral("1")));
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<TEnquiry2 *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        opened = window->windowTitle();
        EXPECT_FALSE(Dm->MotorQ->isActive()) << "the command empties the policy list";
        window->close();
    });
    main.runCommand(QStringLiteral("N40"));
    EXPECT_EQ(opened, QStringLiteral("Enquiry2"));

    // The two lists and the billing document.
    const struct
    {
        const char *entry;
        const char *windowClass;
        const char *code;
    } dialogs[] = {{"N35", "TSelAgent", "1"}, {"N36", "TSelAgent", "2"}, {"iygbo1", "TSelDate3", ""}};
    for (const auto &d : dialogs) {
        // ReportCode is reset to "x" before each entry, so a code left by an earlier entry cannot
        // pass the check.
        main.ReportCode = QStringLiteral("x");
        QString windowClass;
        QTimer::singleShot(0, [&] {
            QWidget *window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr);
            windowClass = QString::fromLatin1(window->metaObject()->className());
            window->close();
        });
        main.runCommand(QString::fromLatin1(d.entry));
        EXPECT_EQ(windowClass, QString::fromLatin1(d.windowClass)) << d.entry;
        // The billing entry has an empty code, so only its window class is checked.
        if (*d.code)
            EXPECT_EQ(main.ReportCode, QString::fromLatin1(d.code)) << d.entry;
    }
}

} // namespace
