// The send ledger on both servers: entries read back newest first, the days never
// sent as the full edition knows them from the ledger and the basic edition from
// its TRANSFER marks, and the disk send and the receive recording how they ended.
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "dm_fixture.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "transfer/feedback.h"
#include "transfer/import.h"
#include "transfer/send.h"
#include "transfer/sendledger.h"
#include "transfer/transfertable.h"
#include "transfer_fixture.h"

using namespace transfertest;
using transfer::LedgerEntry;
using transfer::LedgerKind;
using transfer::LedgerOutcome;

namespace {

// The disk prompt answered from a script: true (OK, try again) or false (Cancel).
class ScriptedFeedback : public transfer::Feedback
{
public:
    void error(const QString &text) override { messages << text; }
    void information(const QString &text) override { messages << text; }
    // Records the prompt and takes the next scripted answer. Once the script runs out it returns
    // false, which is Cancel, so a test that scripts {false} cancels the first prompt and every
    // later one.
    bool retry(const QString &text) override
    {
        messages << text;
        return !answers.isEmpty() && answers.takeFirst();
    }
    void dayStarted(const QDate &, int, int) override {}
    QStringList messages;
    QList<bool> answers;
};

// Each TEST_P of this fixture runs once per server value given in the instantiation at the end,
// against the motor connection that DmFixture opens.
class SendLedger : public testing::TestWithParam<Server>, protected DmFixture
{
protected:
    void SetUp() override
    {
        // When the server cannot be started, the test is skipped instead of failing.
        if (!start(GetParam()))
            GTEST_SKIP() << "no Firebird test server";
        // With the clock fixed, every ledger entry is stamped at a known moment: the first entry
        // of the next test expects 17:30:00. TearDown puts the real clock back so that later tests
        // are not affected.
        platform::Clock::setFixed(QDateTime(QDate(2007, 5, 27), QTime(17, 30, 0)));
    }
    void TearDown() override { platform::Clock::reset(); }
    engine::Connection &motor() { return dm->Database2; }
    // Builds an entry with only its kind, range and outcome set. The policies, files, destination
    // and reason keep their defaults unless a test sets them.
    static LedgerEntry entry(LedgerKind kind, const QDate &from, const QDate &to, LedgerOutcome outcome)
    {
        LedgerEntry e;
        e.kind = kind;
        e.from = from;
        e.to = to;
        e.outcome = outcome;
        return e;
    }
};

// The day passed as today to daysNeverSent and importFromDisk. Policies keyed on it are left out
// of the never-sent list even though their mark is "N".
const QDate kToday(2550, 5, 27);

} // namespace

TEST_P(SendLedger, EntriesReadBackNewestFirstWithEverythingTheyHold)
{
    LedgerEntry sent = entry(LedgerKind::FtpSend, QDate(2550, 5, 25), QDate(2550, 5, 25), LedgerOutcome::Sent);
    sent.policies = 3;
    sent.files = {{u"MOTOR.DB"_qs, 6144}, {u"MOTOR.PX"_qs, 4096}};
    sent.destination = u"127.0.0.1:2121/home/qalmotor/vry/2550-05-25"_qs;
    LedgerEntry failed = entry(LedgerKind::FtpSend, QDate(2550, 5, 26), QDate(2550, 5, 26), LedgerOutcome::Failed);
    failed.reason = u"ไม่สามารถ upload MOTOR.DB หรือ MOTOR.DB"_qs;
    LedgerEntry received = entry(LedgerKind::DiskReceive, {}, {}, LedgerOutcome::Cancelled);
    received.destination = u"A:\\MOTOR.DB"_qs;

    // recordInLedger returns the entry with its number and time filled in. Only the returned
    // copies can be compared with what readLedger gives back.
    sent = transfer::recordInLedger(motor(), sent);
    // The clock moves before the second entry, so failed and received are stamped 17:31:05 while
    // sent keeps 17:30:00.
    platform::Clock::setFixed(QDateTime(QDate(2007, 5, 27), QTime(17, 31, 5)));
    failed = transfer::recordInLedger(motor(), failed);
    received = transfer::recordInLedger(motor(), received);

    EXPECT_EQ(sent.number, 1);
    EXPECT_EQ(sent.when, QDateTime(QDate(2007, 5, 27), QTime(17, 30, 0)));
    // Whole entries are compared, so every field must survive storage, including received's empty
    // dates. The order received, failed, sent is the reverse of recording.
    EXPECT_EQ(transfer::readLedger(motor()), (QList<LedgerEntry>{received, failed, sent}));
}

// Days with policies before today are 19, 20, 24, 25 and 26. In the full edition the disk send
// covers 19 and 20, and the FTP send covers 24. The failed day 25, the cancelled day 26 and the
// receive add nothing, so 25 and 26 remain. The basic edition reaches the same two days from their
// "N" marks.
TEST_P(SendLedger, TheDaysNeverSentComeFromTheLedgerOrFromTheTransferMarks)
{
    // Policies on five days before today and on today, which is still being sold.
    const struct
    {
        QDate day;
        const char *mark;
    } policies[] = {{QDate(2550, 5, 19), "Y"}, {QDate(2550, 5, 20), "Y"}, {QDate(2550, 5, 24), "Y"},
                    {QDate(2550, 5, 25), "N"}, {QDate(2550, 5, 26), "N"}, {kToday, "N"}};
    int number = 10000001;
    for (const auto &p : policies) {
        QVariantMap row = transfertest::policy(QString::number(number++), p.day);
        row.insert(u"TRANSFER"_qs, QString::fromLatin1(p.mark));
        store(motor(), row);
    }
    // Full edition: what the ledger says went. A failed or cancelled day did not go;
    // a disk send covers its whole range; a receive sends nothing.
    transfer::recordInLedger(motor(), entry(LedgerKind::DiskSend, QDate(2550, 5, 18), QDate(2550, 5, 20), LedgerOutcome::Sent));
    transfer::recordInLedger(motor(), entry(LedgerKind::FtpSend, QDate(2550, 5, 24), QDate(2550, 5, 24), LedgerOutcome::Sent));
    transfer::recordInLedger(motor(), entry(LedgerKind::FtpSend, QDate(2550, 5, 25), QDate(2550, 5, 25), LedgerOutcome::Failed));
    transfer::recordInLedger(motor(), entry(LedgerKind::FtpSend, QDate(2550, 5, 26), QDate(2550, 5, 26), LedgerOutcome::Cancelled));
    transfer::recordInLedger(motor(), entry(LedgerKind::DiskReceive, QDate(2550, 5, 25), QDate(2550, 5, 26), LedgerOutcome::Sent));

    const QList<QDate> expected{QDate(2550, 5, 25), QDate(2550, 5, 26)};
    EXPECT_EQ(transfer::daysNeverSent(motor(), edition::Edition::Full, kToday), expected);
    EXPECT_EQ(transfer::daysNeverSent(motor(), edition::Edition::Basic, kToday), expected);

    // Sent again, the day leaves the list of the full edition.
    transfer::recordInLedger(motor(), entry(LedgerKind::FtpSend, QDate(2550, 5, 25), QDate(2550, 5, 25), LedgerOutcome::Sent));
    // Only the full edition is checked here. The basic edition's marks were not changed by the new
    // entry.
    EXPECT_EQ(transfer::daysNeverSent(motor(), edition::Edition::Full, kToday), QList<QDate>{QDate(2550, 5, 26)});
}

// To the disk: a cancelled prompt, then a copy that went; the receive of that disk.
TEST_P(SendLedger, TheDiskSendAndTheReceiveRecordHowTheyEnded)
{
    store(motor(), transfertest::policy(u"10000001"_qs, QDate(2550, 5, 25)));
    store(motor(), transfertest::policy(u"10000002"_qs, QDate(2550, 5, 26)));
    const QString disk = u"A:\\"_qs;
    ScriptedFeedback feedback;

    // The first send finds no drive folder and is cancelled at the prompt. The second send runs
    // after the folder exists, and its copy goes through.
    feedback.answers = {false}; // no disk in the drive, and Cancel
    QDir(real(disk)).removeRecursively();
    transfer::sendToDisk(motor(), QDate(2550, 5, 25), QDate(2550, 5, 26), disk, feedback);
    QDir().mkpath(real(disk));
    transfer::sendToDisk(motor(), QDate(2550, 5, 25), QDate(2550, 5, 26), disk, feedback);

    // With 10000002 deleted, the receive adds that policy and skips 10000001, which is already
    // there.
    motor().exec(u"delete from MOTOR where POLNO = '10000002'"_qs);
    ASSERT_TRUE(transfer::importFromDisk(motor(), disk, u"0001"_qs, kToday, feedback).has_value());

    const QList<LedgerEntry> ledger = transfer::readLedger(motor());
    ASSERT_EQ(ledger.size(), 3);
    // The size is read after all three steps. The sent and the received entries must both record
    // this same size.
    const qint64 size = QFileInfo(real(u"A:\\MOTOR.DB"_qs)).size();
    ASSERT_GT(size, 0);
    // ledger[2] is the oldest entry, the cancelled send. ledger[0] is the newest, the receive.
    EXPECT_EQ(ledger[2].kind, LedgerKind::DiskSend);
    EXPECT_EQ(ledger[2].outcome, LedgerOutcome::Cancelled);
    EXPECT_EQ(ledger[2].policies, 2);
    EXPECT_TRUE(ledger[2].files.isEmpty()) << "nothing reached the disk";
    EXPECT_EQ(ledger[1].kind, LedgerKind::DiskSend);
    EXPECT_EQ(ledger[1].outcome, LedgerOutcome::Sent);
    EXPECT_EQ(ledger[1].from, QDate(2550, 5, 25));
    EXPECT_EQ(ledger[1].to, QDate(2550, 5, 26));
    EXPECT_EQ(ledger[1].policies, 2);
    EXPECT_EQ(ledger[1].files, (QList<transfer::LedgerFile>{{u"MOTOR.DB"_qs, size}}));
    EXPECT_EQ(ledger[1].destination, u"A:\\MOTOR.DB"_qs);
    EXPECT_EQ(ledger[0].kind, LedgerKind::DiskReceive);
    EXPECT_EQ(ledger[0].outcome, LedgerOutcome::Sent);
    EXPECT_EQ(ledger[0].policies, 1) << "only the policy that was not there yet";
    EXPECT_EQ(ledger[0].files, (QList<transfer::LedgerFile>{{u"MOTOR.DB"_qs, size}}));
    EXPECT_EQ(ledger[0].destination, u"A:\\MOTOR.DB"_qs);
}

// With twelve days, the ten latest (03 to 12) are named and the two before them are counted. An
// empty list gives an empty string.
TEST(SendLedgerReminder, NamesTheLatestDaysAndCountsTheOthers)
{
    EXPECT_EQ(transfer::neverSentReminder({}), QString());
    EXPECT_EQ(transfer::neverSentReminder({QDate(2550, 5, 25), QDate(2550, 5, 26)}),
              u"ยังไม่ได้ส่งข้อมูลกรมธรรม์ของวันที่ 25/05/2550, 26/05/2550 ให้บริษัท"_qs);
    QList<QDate> many;
    for (int day = 1; day <= 12; ++day)
        many << QDate(2550, 5, day);
    EXPECT_EQ(transfer::neverSentReminder(many),
              u"ยังไม่ได้ส่งข้อมูลกรมธรรม์ของวันที่ 03/05/2550, 04/05/2550, 05/05/2550, 06/05/2550, 07/05/2550, "
              "08/05/2550, 09/05/2550, 10/05/2550, 11/05/2550, 12/05/2550 และอีก 2 วันก่อนหน้านั้น ให้บริษัท"_qs);
}

// serverName gives each instance its readable name.
INSTANTIATE_TEST_SUITE_P(Servers, SendLedger, testing::Values(Server::Sqlite, Server::Firebird), serverName);
