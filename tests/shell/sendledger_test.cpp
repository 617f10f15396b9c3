// The send ledger from the menu "รับส่งข้อมูล": the window lists what went, newest
// first, and "ส่งอีกครั้ง" sends a day again by FTP to a real server (pyftpdlib),
// through the send window as its menu command opens it.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

#include "data/dm.h"
#include "data/installer.h"
#include "edition/edition.h"
#include "ftp_server.h"
#include "platform/aliasregistry.h"
#include "platform/clock.h"
#include "recording_messages.h"
#include "shell/startup.h"
#include "shell/tmain.h"
#include "temp_stores.h"
#include "transfer/exchangesettings.h"
#include "transfer/sendledger.h"
#include "transfer/windows/tseldate2.h"
#include "transfer/windows/tsendledger.h"
#include "widgets/labels.h"
#include "widgets/textrowsgrid.h"
#include "window_test.h"

namespace {

using transfer::LedgerKind;
using transfer::LedgerOutcome;

// Shown when a send finishes; its presence among the recorded messages marks the end of a send.
const QString kDone = QStringLiteral("การส่งเสร็จสิ้น");

// The grid's lines as texts, column by column.
QList<QStringList> linesOf(const widgets::TextRowsGrid &grid)
{
    // Reads every line through the grid's text, one entry per column the model reports.
    QList<QStringList> out;
    for (int line = 0; line < grid.lineCount(); ++line) {
        QStringList texts;
        for (int column = 0; column < grid.datasetModel()->columnCount(); ++column)
            texts << grid.text(line, column);
        out << texts;
    }
    return out;
}

class LedgerFromTheMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixed so the timestamp of any entry written during the test is known; it is the first
        // column of before[0].
        platform::Clock::setFixed(QDateTime(QDate(2007, 5, 27), QTime(8, 30)));
        data::Installer({}).run();
        // Points the head office at the local test FTP server's port, so a resend uploads to that
        // server.
        transfer::HeadOffice{QStringLiteral("127.0.0.1"), server.port()}.store();
        TDm dm{platform::AliasRegistry()};
        // Two policies on the first day and one on the second, matching the policies counts 2 and
        // 1 in the ledger entries below.
        for (const auto &[polno, day] : {std::pair{"10000001", QDate(2550, 5, 25)}, {"10000002", QDate(2550, 5, 25)},
                                         {"10000003", QDate(2550, 5, 26)}})
            dm.Database2.exec(QStringLiteral("insert into MOTOR (POLNO, PRBPOLNO, KEYDATE) values (?, ?, ?)"),
                              {QLatin1String(polno), QLatin1String(polno), day});
        // What an earlier send left: the 26th went, the 25th failed.
        transfer::LedgerEntry failed;
        failed.from = failed.to = QDate(2550, 5, 25);
        failed.policies = 2;
        failed.outcome = LedgerOutcome::Failed;
        failed.reason = QStringLiteral("ไม่สามารถ upload MOTOR.DB หรือ MOTOR.DB");
        // The failed entry is recorded first; the sent one, recorded after it, is listed first in
        // the window.
        transfer::recordInLedger(dm.Database2, failed);
        transfer::LedgerEntry sent;
        sent.from = sent.to = QDate(2550, 5, 26);
        sent.policies = 1;
        // Sizes in bytes; the grid shows them with thousands grouping, e.g. 4096 as "4,096".
        sent.files = {{QStringLiteral("MOTOR.DB"), 4096}, {QStringLiteral("MOTOR.PX"), 2048}};
        sent.destination = QStringLiteral("127.0.0.1/home/qalmotor/vry/2550-05-26");
        transfer::recordInLedger(dm.Database2, sent);
    }
    void TearDown() override { platform::Clock::reset(); }

    // Members are built before SetUp runs, so the server's port is available there.
    TempStores stores;
    RecordingMessages messages;
    FtpServer server;
};

} // namespace

TEST_F(LedgerFromTheMenu, ADayIsSentAgainFromTheLedgerAndTheLedgerSaysSo)
{
    shell::Startup startup;
    ASSERT_TRUE(startup.start()) << messages.last().toStdString();
    // Start-up reports the day that failed as never sent; it is cleared so later checks see only
    // what the resend shows.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("ยังไม่ได้ส่งข้อมูลกรมธรรม์ของวันที่ 25/05/2550 ให้บริษัท")});
    messages.clear();
    TMain &main = *startup.mainWindow();

    QString title;
    QList<QStringList> before, after;
    QStringList headings;
    // Closes the send window once its send is over.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *send = qobject_cast<TSelDate2 *>(QApplication::activeModalWidget());
        if (send && messages.texts().contains(kDone) && !send->isSending())
            send->close();
    });
    // Runs inside the ledger window's modal loop once it is up.
    QTimer::singleShot(0, [&] {
        auto *ledger = qobject_cast<TSendLedger *>(QApplication::activeModalWidget());
        ASSERT_NE(ledger, nullptr);
        title = ledger->windowTitle();
        auto *grid = qobject_cast<widgets::TextRowsGrid *>(widgets::fieldByLabel(ledger, QStringLiteral("ประวัติการส่งข้อมูล")));
        ASSERT_NE(grid, nullptr);
        for (int c = 0; c < grid->datasetModel()->columnCount(); ++c)
            headings << grid->datasetModel()->headerData(c, Qt::Horizontal).toString();
        before = linesOf(*grid);
        grid->datasetModel()->moveTo(1); // the failed day
        // The click runs the whole resend, the confirmation and the send window, in nested loops
        // before returning, so the closer runs only for that span.
        closer.start();
        widgets::buttonByCaption(ledger, QStringLiteral("ส่งอีกครั้ง"))->click();
        closer.stop();
        // Read after the click returns, so this is the ledger as the window shows it after the
        // resend.
        after = linesOf(*grid);
        windowtest::screenshot(ledger, QStringLiteral("TSendLedger"));
        ledger->close();
    });
    main.runCommand(QStringLiteral("SendLedger1"));

    EXPECT_EQ(title, QStringLiteral("ประวัติการส่งข้อมูล"));
    EXPECT_EQ(headings, (QStringList{QStringLiteral("วันเวลา"), QStringLiteral("รายการ"), QStringLiteral("วันที่ข้อมูล"),
                                     QStringLiteral("จำนวนกรมธรรม์"), QStringLiteral("แฟ้ม"), QStringLiteral("ปลายทาง"),
                                     QStringLiteral("ผล")}));
    ASSERT_EQ(before.size(), 2);
    EXPECT_EQ(before[0], (QStringList{QStringLiteral("27/05/2550 08:30:00"), QStringLiteral("ส่งทาง FTP"),
                                      QStringLiteral("26/05/2550"), QStringLiteral("1"),
                                      QStringLiteral("MOTOR.DB (4,096 ไบต์), MOTOR.PX (2,048 ไบต์)"),
                                      QStringLiteral("127.0.0.1/home/qalmotor/vry/2550-05-26"), QStringLiteral("ส่งแล้ว")}));
    EXPECT_EQ(before[1][6], QStringLiteral("ไม่สำเร็จ: ไม่สามารถ upload MOTOR.DB หรือ MOTOR.DB"));

    // The first message is the confirmation question asked before the resend.
    EXPECT_EQ(messages.texts().first(), QStringLiteral("ส่งข้อมูลวันที่ 25/05/2550 ส่งทาง FTP อีกครั้ง ใช่หรือไม่?"));
    EXPECT_TRUE(messages.texts().contains(kDone));
    // The resend stores the same code as the N15 send command, showing it went through that send
    // window.
    EXPECT_EQ(main.ReportCode, QStringLiteral("8"));
    // The check relies on server.file returning "<missing>" for a path it does not hold; the file
    // lands in the failed day's folder.
    const QByteArray table = server.file(QStringLiteral("/home/qalmotor/vry/2550-05-25/MOTOR.DB"));
    EXPECT_NE(table, QByteArray("<missing>"));

    // The ledger read again: the day sent again stands on top, sent, with its files.
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0][1], QStringLiteral("ส่งทาง FTP"));
    EXPECT_EQ(after[0][2], QStringLiteral("25/05/2550"));
    EXPECT_EQ(after[0][3], QStringLiteral("2"));
    // The size is grouped as in the English locale, so the shown text matches the bytes the server
    // actually received.
    EXPECT_TRUE(after[0][4].startsWith(QStringLiteral("MOTOR.DB (%1 ไบต์)").arg(QLocale(QLocale::English).toString(table.size()))))
        << after[0][4].toStdString();
    EXPECT_EQ(after[0][6], QStringLiteral("ส่งแล้ว"));
    // The two earlier entries stand unchanged below the new one.
    EXPECT_EQ(after.mid(1), before);
    // After the resend, no day counts as never sent as of the fixed date.
    EXPECT_TRUE(transfer::daysNeverSent(Dm->Database2, edition::Edition::Full, QDate(2550, 5, 27)).isEmpty());
}
