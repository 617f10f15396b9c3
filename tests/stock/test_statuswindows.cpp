// Lock release and number withdrawal on the demo stock 50000001 to 50000020.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "stock/windows/tmotordel2.h"
#include "stock/windows/tmotordel3.h"
#include "window_test.h"

using namespace windowtest;

namespace {

class StatusWindowTest : public ::testing::Test
{
protected:
    // Each test gets a new demo installation. In it, every number from 50000001 to 50000020 starts
    // with status '0'.
    void SetUp() override { db = std::make_unique<DemoInstallation>(); }
    // Reads one number's status, binding the number as a query parameter.
    QString status(const char *polno)
    {
        return db->scalar(QStringLiteral("select status from polmotor where polno = ?"), {QString::fromLatin1(polno)})
            .toString();
    }
    // The number the sale takes next.
    QString nextFree()
    {
        // Takes the lowest free number by text order. For eight-digit numbers this is the same as
        // numeric order.
        return db->scalar(QStringLiteral("select min(polno) from polmotor where status = '0'")).toString();
    }
    // Finds the number box by its label, replaces its text, and presses "ตกลง". The ASSERT returns
    // only from this helper.
    void run(StockNumberWindow &window, const QString &polno)
    {
        auto *box = field<QLineEdit>(&window, QStringLiteral("เลขกรมธรรม์"));
        ASSERT_NE(box, nullptr);
        box->clear();
        typeInto(box, polno);
        clickButton(&window, QStringLiteral("ตกลง"));
    }
    std::unique_ptr<DemoInstallation> db;
};

// The yes/no question each window asks before it changes a status; the double space is part of the
// expected text.
const QString releaseQuestion = QStringLiteral("คุณต้องการยกเลิกการ Lock กรมธรรม์นี้  ใช่หรือไม่?");
const QString withdrawQuestion = QStringLiteral("คุณต้องการยกเลิกเลขกรมธรรม์นี้(ไม่ใช้)  ใช่หรือไม่?");

} // namespace

TEST_F(StatusWindowTest, ReleasingALockedNumberMakesItTheNextOneTheSaleTakes)
{
    // Locking two numbers (status '1') makes 50000003 the lowest free number.
    db->motor().exec(QStringLiteral("update polmotor set status = '1' where polno in ('50000001', '50000002')"));
    ASSERT_EQ(nextFree(), QStringLiteral("50000003"));
    TMotorDel2 window;
    showWindow(&window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ยกเลิกการ lock กรมธรรม์"));
    run(window, QStringLiteral("50000001"));
    // Unless told otherwise, the question is answered yes; the completion message follows.
    EXPECT_EQ(db->messages.texts(), (QStringList{releaseQuestion, QStringLiteral("Process Complete")}));
    EXPECT_EQ(status("50000001"), QStringLiteral("0"));
    EXPECT_EQ(status("50000002"), QStringLiteral("1"));
    // The released number is again the lowest free one, so the next sale takes it.
    EXPECT_EQ(nextFree(), QStringLiteral("50000001"));
    screenshot(&window, QStringLiteral("TMotorDel2"));
}

TEST_F(StatusWindowTest, WithdrawingTakesANumberOutOfTheSaleAndReleasingPutsItBack)
{
    {
        TMotorDel3 window;
        showWindow(&window);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("ยกเลิกเลขกรมธรรม์ (ไม่ใช้)"));
        run(window, QStringLiteral("50000001"));
        EXPECT_EQ(db->messages.texts(), (QStringList{withdrawQuestion, QStringLiteral("Process Complete")}));
        // Withdrawal sets status '2', so the sale skips the number.
        EXPECT_EQ(status("50000001"), QStringLiteral("2"));
        EXPECT_EQ(nextFree(), QStringLiteral("50000002"));
        screenshot(&window, QStringLiteral("TMotorDel3"));
    }
    // Releasing also works from status '2' and sets the number back to '0'.
    TMotorDel2 release;
    showWindow(&release);
    run(release, QStringLiteral("50000001"));
    EXPECT_EQ(status("50000001"), QStringLiteral("0"));
    EXPECT_EQ(nextFree(), QStringLiteral("50000001"));
}

TEST_F(StatusWindowTest, NoChangesNothing)
{
    TMotorDel3 window;
    showWindow(&window);
    // answerNext({false}) answers the next question No; no further message follows.
    db->messages.answerNext({false});
    run(window, QStringLiteral("50000005"));
    EXPECT_EQ(db->messages.texts(), QStringList{withdrawQuestion});
    EXPECT_EQ(status("50000005"), QStringLiteral("0"));
}

TEST_F(StatusWindowTest, ANumberNotInStockIsReportedAndNothingChanges)
{
    TMotorDel2 release;
    TMotorDel3 withdraw;
    // Both windows share the StockNumberWindow base. The casts give the initializer list one
    // element type.
    for (StockNumberWindow *window : {static_cast<StockNumberWindow *>(&release), static_cast<StockNumberWindow *>(&withdraw)}) {
        showWindow(window);
        // One number is absent, and one holds a quote. The quoted one is reported as not in stock
        // like any other, with its text unchanged.
        for (const QString &polno : {QStringLiteral("99999999"), QStringLiteral("5000001'")}) {
            db->messages.clear();
            run(*window, polno);
            EXPECT_EQ(db->messages.texts(), QStringList{QStringLiteral("ไม่พบเลขกรมธรรม์ %1 ในสต็อก").arg(polno)});
            EXPECT_EQ(db->messages.shown().first().kind, widgets::MessageKind::Error);
        }
        db->messages.clear();
        // An empty entry gets a prompt to enter a number instead of a lookup.
        run(*window, QString());
        EXPECT_EQ(db->messages.texts(), QStringList{QStringLiteral("กรุณาป้อนเลขกรมธรรม์")});
        window->hide();
    }
    // None of the six attempts changed any status.
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from polmotor where status <> '0'")).toInt(), 0);
}

TEST_F(StatusWindowTest, LockReleaseClearsAndFocusesItsBoxOnEveryShowWithdrawalDoesNot)
{
    TMotorDel2 release;
    showWindow(&release);
    // Edit1 is the number box. Lock release empties it and focuses it on every show; withdrawal
    // keeps its text.
    EXPECT_TRUE(release.Edit1->hasFocus());
    release.Edit1->setText(QStringLiteral("50000001"));
    release.hide();
    showWindow(&release);
    EXPECT_TRUE(release.Edit1->text().isEmpty());
    release.hide();

    TMotorDel3 withdraw;
    showWindow(&withdraw);
    withdraw.Edit1->setText(QStringLiteral("50000001"));
    withdraw.hide();
    showWindow(&withdraw);
    EXPECT_EQ(withdraw.Edit1->text(), QStringLiteral("50000001"));
}

TEST_F(StatusWindowTest, EnterMovesOnlyInTheFullEditionsLockRelease)
{
    TMotorDel2 release;
    showWindow(&release);
    release.Edit1->setFocus();
    // In the full edition, Enter in the lock-release box moves the focus to BitBtn1 without
    // pressing it. The withdrawal box keeps the focus and shows nothing.
    pressEnter(release.Edit1);
    EXPECT_TRUE(release.BitBtn1->hasFocus());

    TMotorDel3 withdraw;
    showWindow(&withdraw);
    withdraw.Edit1->setFocus();
    pressEnter(withdraw.Edit1);
    EXPECT_TRUE(withdraw.Edit1->hasFocus());
    EXPECT_TRUE(db->messages.shown().isEmpty());
}

TEST(StatusWindowBasic, LockReleaseKeepsEnterInTheBoxInTheBasicEdition)
{
    // false selects the basic edition.
    DemoInstallation db(false);
    TMotorDel2 release;
    showWindow(&release);
    release.Edit1->setFocus();
    pressEnter(release.Edit1);
    EXPECT_TRUE(release.Edit1->hasFocus());
    EXPECT_TRUE(db.messages.shown().isEmpty());
}

// Another counter takes the number (a sale claims it) while the question is up: the
// release leaves it used, so one number never goes to two policies.
TEST_F(StatusWindowTest, ANumberTakenElsewhileTheQuestionIsUpKeepsItsNewStatus)
{
    // 50000004 starts withdrawn (status '2').
    db->motor().exec(QStringLiteral("update polmotor set status = '2' where polno = '50000004'"));
    TMotorDel2 window;
    showWindow(&window);
    // The callback runs while the question is up and sets the number to '1', as a sale elsewhere
    // would.
    db->messages.whileNextQuestion(
        [this] { db->motor().exec(QStringLiteral("update polmotor set status = '1' where polno = '50000004'")); });
    run(window, QStringLiteral("50000004"));
    ASSERT_EQ(db->messages.texts().size(), 2) << db->messages.texts().join(QLatin1Char('|')).toStdString();
    // After the question comes this notice, which shows the new status. The release does not
    // overwrite it, so the status stays '1'.
    EXPECT_EQ(db->messages.texts()[1], QStringLiteral("สถานะของเลขกรมธรรม์ 50000004 ถูกเปลี่ยนจากเครื่องอื่นไปก่อนแล้ว "
                                                      "(เป็น \"1\") ไม่ได้เปลี่ยนสถานะ กรุณาตรวจสอบแล้วลองใหม่อีกครั้ง"));
    EXPECT_EQ(status("50000004"), QStringLiteral("1"));
}
