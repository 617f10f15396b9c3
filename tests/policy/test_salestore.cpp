// What the sale does in the database, on SQLite and on the Firebird server: the
// claim of the next stock number (also by two counters at once), returning it,
// the duplicate search with typed values bound, and the server's time.
#include <QDateTime>
#include <QThread>
#include <gtest/gtest.h>
#include <set>

#include "dm_fixture.h"
#include "engine/connection.h"
#include "platform/aliasregistry.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "policy/duplicates.h"
#include "policy/sale.h"
#include "policy/saleday.h"
#include "policy/stocknumber.h"

namespace {

// Each test starts its own DmFixture on the parameter's server, and the Firebird run is skipped
// without a test server.
class SaleStore : public testing::TestWithParam<Server>
{
protected:
    void SetUp() override
    {
        if (!fixture.start(GetParam()))
            GTEST_SKIP() << "no Firebird test server (QALMOTOR_FB_HOST is not set)";
    }
    // Every stock row, status read and claim in these tests goes through this connection of the
    // data module.
    engine::Connection &db() { return fixture.dm->Database2; }
    // Adds a stock number with a fixed RECDATE. In these tests, status "0" is a free number and
    // "1" a taken one.
    void stock(const QString &polno, const char *status)
    {
        DmFixture::insert(db(), QStringLiteral("POLMOTOR"),
                          {{QStringLiteral("POLNO"), polno}, {QStringLiteral("RECDATE"), QDate(2550, 5, 20)},
                           {QStringLiteral("STATUS"), QString::fromLatin1(status)}});
    }
    QString statusOf(const QString &polno)
    {
        return db().scalar(QStringLiteral("select status from polmotor where polno=?"), {polno}).toString().trimmed();
    }
    DmFixture fixture;
};

// Only status "0" rows are free. 50000002 (status "1") and 5000001 (status "2") are passed over,
// though both are smaller as numbers. That leaves 50000009 and 50000010; the first is claimed with
// its RECDATE, and the other keeps "0".
TEST_P(SaleStore, ClaimTakesTheSmallestFreeNumberInTextOrder)
{
    stock(QStringLiteral("50000009"), "0");
    stock(QStringLiteral("50000010"), "0");
    stock(QStringLiteral("50000002"), "1");
    stock(QStringLiteral("5000001"), "2");
    const auto claimed = policy::claimNextStockNumber(db());
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->polno, QStringLiteral("50000009"));
    EXPECT_EQ(claimed->recdate, QDate(2550, 5, 20));
    EXPECT_EQ(statusOf(QStringLiteral("50000009")), QStringLiteral("1"));
    EXPECT_EQ(statusOf(QStringLiteral("50000010")), QStringLiteral("0"));
}

// With no free number, the claim returns empty and the taken row keeps its status.
TEST_P(SaleStore, ClaimOnAnEmptyStockChangesNothing)
{
    stock(QStringLiteral("50000001"), "1");
    EXPECT_FALSE(policy::claimNextStockNumber(db()));
    EXPECT_EQ(statusOf(QStringLiteral("50000001")), QStringLiteral("1"));
}

TEST_P(SaleStore, NumberTakenByAnotherCounterIsPassedOver)
{
    stock(QStringLiteral("50000001"), "0");
    stock(QStringLiteral("50000002"), "0");
    // A second, separately opened connection stands for another workstation.
    engine::Connection other(QStringLiteral("QalMotor"));
    other.openAlias(platform::AliasRegistry(), QStringLiteral("QalMotor"), TDm::userName(), TDm::password());

    // Both counters read the same smallest number; only the first claim of it holds.
    const QString seen = other.scalar(QStringLiteral("select min(polno) from polmotor where status='0'")).toString();
    ASSERT_EQ(seen.trimmed(), QStringLiteral("50000001"));
    ASSERT_TRUE(policy::claimNextStockNumber(db()));
    // Claiming the number read earlier fails because the first connection already took it; the
    // next claim then moves on to 50000002.
    EXPECT_FALSE(policy::claimStockNumber(other, seen.trimmed()));
    const auto second = policy::claimNextStockNumber(other);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->polno, QStringLiteral("50000002"));
}

// Two workstations claiming at the same time, each on its own connection in its own
// thread, never get the same number and together take every number once.
TEST_P(SaleStore, TwoCountersAtOnceNeverShareANumber)
{
    // 24 free numbers in all. Each counter stops after 12 claims, so a total of 24 means each took
    // exactly 12.
    constexpr int perCounter = 12;
    for (int i = 0; i < 2 * perCounter; ++i)
        stock(QString::number(50000001 + i), "0");

    struct Counter
    {
        QStringList numbers;
        QString error;
    };
    Counter counters[2];
    // Each thread counts itself in after opening its connection and spins until both have, so the
    // claims start together rather than one thread running first.
    std::atomic<int> ready{0};
    // Exceptions cannot leave the thread, so each one is caught and kept in the counter's error
    // for the main thread to report.
    auto work = [&](Counter &counter, int tag) {
        try {
            engine::Connection c(QStringLiteral("QalMotor"));
            c.openAlias(platform::AliasRegistry(), QStringLiteral("QalMotor"), TDm::userName(), TDm::password());
            Q_UNUSED(tag);
            ++ready;
            while (ready < 2)
                QThread::yieldCurrentThread();
            for (int i = 0; i < perCounter; ++i) {
                const auto claimed = policy::claimNextStockNumber(c);
                // Stops early if the stock runs out.
                if (!claimed)
                    break;
                counter.numbers << claimed->polno;
            }
        } catch (const std::exception &e) {
            counter.error = QString::fromUtf8(e.what());
        }
    };
    // std::ref makes each thread fill its own Counter instead of a copy.
    std::unique_ptr<QThread> a(QThread::create(work, std::ref(counters[0]), 0));
    std::unique_ptr<QThread> b(QThread::create(work, std::ref(counters[1]), 1));
    a->start();
    b->start();
    // wait returns false when the thread has not finished within 120 seconds.
    ASSERT_TRUE(a->wait(120000));
    ASSERT_TRUE(b->wait(120000));
    EXPECT_TRUE(counters[0].error.isEmpty()) << counters[0].error.toStdString();
    EXPECT_TRUE(counters[1].error.isEmpty()) << counters[1].error.toStdString();

    std::set<QString> all;
    for (const Counter &c : counters)
        for (const QString &n : c.numbers)
            EXPECT_TRUE(all.insert(n).second) << "given twice: " << n.toStdString();
    EXPECT_EQ(int(all.size()), 2 * perCounter);
    // Every claim must also have marked its row as taken.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from polmotor where status='1'")).toInt(), 2 * perCounter);
}

TEST_P(SaleStore, AStartedSaleHoldsItsNumberAndAStartThatFailsGivesItBack)
{
    stock(QStringLiteral("50000001"), "0");
    stock(QStringLiteral("50000002"), "0");
    engine::Dataset &motor = *fixture.dm->MotorT;
    // Resets the fixed clock on every way out of the test, including an early ASSERT return.
    struct ClockReset
    {
        ~ClockReset() { platform::Clock::reset(); }
    } clockReset;

    platform::Clock::setFixed(QDateTime(QDate(2007, 5, 27), QTime(9, 15)));
    // startSale returns the claimed number. It leaves MotorT inserting a row with that number and
    // an effective date 543 years ahead of the clock's year, points PolMotorT at the number and
    // marks it taken.
    EXPECT_EQ(policy::startSale(*fixture.dm, edition::Edition::Full), QStringLiteral("50000001"));
    EXPECT_EQ(motor.state(), engine::Dataset::State::Insert);
    EXPECT_EQ(motor.value(QStringLiteral("POLNO")).toString().trimmed(), QStringLiteral("50000001"));
    EXPECT_EQ(motor.value(QStringLiteral("EFFDATE")).toDate(), QDate(2550, 5, 27));
    EXPECT_EQ(fixture.dm->PolMotorT->value(QStringLiteral("POLNO")).toString().trimmed(), QStringLiteral("50000001"));
    EXPECT_EQ(statusOf(QStringLiteral("50000001")), QStringLiteral("1"));
    motor.cancel();

    // The new row cannot be made: the number just claimed goes back to the stock.
    motor.setReadOnly(true);
    // The read-only dataset makes starting the new row fail, and the error propagates. The number
    // claimed in this attempt, 50000002, must be free again afterwards.
    EXPECT_THROW(policy::startSale(*fixture.dm, edition::Edition::Full), platform::Error);
    motor.setReadOnly(false);
    EXPECT_EQ(statusOf(QStringLiteral("50000002")), QStringLiteral("0"));
    EXPECT_NE(motor.state(), engine::Dataset::State::Insert);

    // A day the stored calendar has no date for claims nothing at all.
    platform::Clock::setFixed(QDateTime(QDate(2008, 2, 29), QTime(9, 0)));
    // The error comes before any claim, so 50000002 stays free.
    EXPECT_THROW(policy::startSale(*fixture.dm, edition::Edition::Full), platform::Error);
    EXPECT_EQ(statusOf(QStringLiteral("50000002")), QStringLiteral("0"));
}

TEST_P(SaleStore, ReturnToStockDeletesAStoredPolicyWithTheNumberOrNeither)
{
    stock(QStringLiteral("50000001"), "1");
    fixture.policy(QStringLiteral("50000001"), {{QStringLiteral("REGNO"), QStringLiteral("1กข 1234")}});
    // With the flag set, the stored policy is deleted and its number becomes free again.
    policy::returnToStock(db(), QStringLiteral("50000001"), true);
    EXPECT_EQ(statusOf(QStringLiteral("50000001")), QStringLiteral("0"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from motor")).toInt(), 0);

    // A failing delete leaves the number in use: a trigger refuses it.
    stock(QStringLiteral("50000002"), "1");
    fixture.policy(QStringLiteral("50000002"), {});
    // SQLite raises the abort inside the trigger, while Firebird needs a named exception created
    // first.
    if (GetParam() == Server::Sqlite)
        db().exec(QStringLiteral("create trigger keep before delete on motor begin select raise(abort, 'kept'); end"));
    else {
        db().exec(QStringLiteral("create exception kept 'kept'"));
        db().exec(QStringLiteral("create trigger keep for motor before delete as begin exception kept; end"));
    }
    // The refused delete propagates as DbError, and both the status and the policy row stay as
    // they were: the release and the delete happen together or not at all.
    EXPECT_THROW(policy::returnToStock(db(), QStringLiteral("50000002"), true), engine::DbError);
    EXPECT_EQ(statusOf(QStringLiteral("50000002")), QStringLiteral("1"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from motor")).toInt(), 1);
}

TEST_P(SaleStore, DuplicatesByRegistrationAndProvinceOrByChassisWithinSixtyDays)
{
    const QDate e(2550, 5, 27);
    // The stored registration and chassis hold quotes, so a match shows the typed values are
    // compared as values.
    fixture.policy(QStringLiteral("40000001"),
                   {{QStringLiteral("EFFDATE"), e}, {QStringLiteral("REGNO"), QStringLiteral("1กข'1234")},
                    {QStringLiteral("PROVINCE"), 1}, {QStringLiteral("CHASSI"), QStringLiteral("CH'1")}});
    struct Case
    {
        const char *name;
        int days;
        QString regno;
        int province;
        QString chassi;
        bool duplicate;
    };
    const QString reg = QStringLiteral("1กข'1234"), ch = QStringLiteral("CH'1");
    // The window is ±60 days inclusive: 60 matches and 61 does not. A registration matches only in
    // the same province, while a chassis matches in any province. "1กข 1234" without the quote
    // matches nothing.
    const Case cases[] = {
        {"same registration 60 days after", 60, reg, 1, QStringLiteral("X"), true},
        {"same registration 60 days before", -60, reg, 1, QStringLiteral("X"), true},
        {"same registration 61 days after", 61, reg, 1, QStringLiteral("X"), false},
        {"same registration, other province", 0, reg, 2, QStringLiteral("X"), false},
        {"same chassis, other province", 30, QStringLiteral("9zz 9"), 2, ch, true},
        {"same chassis 61 days before", -61, QStringLiteral("9zz 9"), 2, ch, false},
        {"nothing the same", 0, QStringLiteral("1กข 1234"), 1, QStringLiteral("CH"), false},
    };
    for (const Case &c : cases) {
        // The key carries the policy's own number, its effective date, registration, province and
        // chassis.
        const policy::DuplicateKey key{QStringLiteral("50000001"), e.addDays(c.days), c.regno, c.province, c.chassi};
        const auto found = policy::findDuplicate(db(), key);
        EXPECT_EQ(found.has_value(), c.duplicate) << c.name;
        if (found) {
            EXPECT_EQ(*found, QStringLiteral("40000001")) << c.name;
        }
    }
}

TEST_P(SaleStore, PolicyItselfNeverCountsWhateverTheOrderOfRows)
{
    const QDate e(2550, 5, 27);
    const QVariantMap car{{QStringLiteral("EFFDATE"), e}, {QStringLiteral("REGNO"), QStringLiteral("1กข 1234")},
                          {QStringLiteral("PROVINCE"), 1}, {QStringLiteral("CHASSI"), QStringLiteral("CH1")}};
    // The policy stored by its own print, and another one for the same car stored
    // after it: it sorts and was stored after the policy itself.
    fixture.policy(QStringLiteral("50000001"), car);
    const policy::DuplicateKey key{QStringLiteral("50000001"), e, QStringLiteral("1กข 1234"), 1, QStringLiteral("CH1")};
    // The only stored policy is the one named in the key, so nothing is found.
    EXPECT_FALSE(policy::findDuplicate(db(), key)) << "the policy itself";
    // The same car under another number, stored after the policy itself, must now be found.
    fixture.policy(QStringLiteral("50000002"), car);
    const auto found = policy::findDuplicate(db(), key);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, QStringLiteral("50000002"));
}

TEST_P(SaleStore, ARegistrationMatchIsNamedBeforeAChassisMatch)
{
    const QDate e(2550, 5, 27);
    fixture.policy(QStringLiteral("40000001"), {{QStringLiteral("EFFDATE"), e}, {QStringLiteral("REGNO"), QStringLiteral("9zz 9")},
                                                {QStringLiteral("PROVINCE"), 2}, {QStringLiteral("CHASSI"), QStringLiteral("CH1")}});
    fixture.policy(QStringLiteral("40000002"), {{QStringLiteral("EFFDATE"), e}, {QStringLiteral("REGNO"), QStringLiteral("1กข 1234")},
                                                {QStringLiteral("PROVINCE"), 1}, {QStringLiteral("CHASSI"), QStringLiteral("CH2")}});
    const policy::DuplicateKey key{QStringLiteral("50000001"), e, QStringLiteral("1กข 1234"), 1, QStringLiteral("CH1")};
    // Both stored policies match, 40000001 by chassis and 40000002 by registration and province,
    // and the registration match is the one returned.
    EXPECT_EQ(policy::findDuplicate(db(), key), QStringLiteral("40000002"));
}

TEST_P(SaleStore, ServerTimeIsTheRealCalendarNow)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-5);
    // Compared with the local clock, the server's time must fall within five seconds either way.
    const QDateTime t = policy::serverTime(db());
    const QDateTime after = QDateTime::currentDateTime().addSecs(5);
    EXPECT_GE(t, before);
    EXPECT_LE(t, after);
    // A zero millisecond part means the time comes back in whole seconds.
    EXPECT_EQ(t.time().msec(), 0);
}

// Each test runs once on SQLite and once on Firebird, named by serverName.
INSTANTIATE_TEST_SUITE_P(Servers, SaleStore, testing::Values(Server::Sqlite, Server::Firebird), serverName);

} // namespace
