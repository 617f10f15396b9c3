// The busy branch of `qalmotor-setup --demo --years N`: the same seed gives the same
// rows (a digest of every table it fills, on SQLite and on Firebird alike), and the
// rows agree with each other: payments add up to what each policy has paid, every
// policy holds its used stock number and its compulsory policy, and a used number
// without a policy is one locked by a recent abandoned sale.
#include <QCryptographicHash>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "data/busybranch.h"
#include "data/dm.h"
#include "data/installer.h"
#include "data/schema.h"
#include "engine/connection.h"
#include "firebird_server.h"
#include "platform/aliasregistry.h"
#include "platform/clock.h"
#include "temp_stores.h"

namespace {

using data::ColumnType;

// A small share of the branch over three years keeps the run short; the generator
// is the one the full demo uses.
constexpr double kScale = 0.04;

struct FixedClock {
    FixedClock() { platform::Clock::setFixed(QDateTime(QDate(2009, 2, 12), QTime(10, 0))); }
    ~FixedClock() { platform::Clock::reset(); }
};

data::InstallOptions busyBranch(quint64 seed)
{
    data::InstallOptions options;
    options.demo = true;
    options.demoYears = 3;
    options.demoSeed = seed;
    options.demoScale = kScale;
    return options;
}

const std::pair<const char *, const char *> kTables[] = {
    {"AGENT", "AGENT"}, {"POLMOTOR", "POLNO"}, {"STICKER2", "POLNO"}, {"MOTOR", "POLNO"},
    {"PAY", "POLNO, PDATE"}, {"PRB", "POLNO"}, {"STICKER", "POLNO"}};

// Every row of every table the busy branch fills, in key order, each value written
// the same way whatever the database (Firebird pads CHAR texts and returns other
// types for dates and whole numbers).
QByteArray digest(TDm &dm)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const auto &[name, order] : kTables) {
        const data::Table &table = data::Schema::table(QString::fromLatin1(name));
        engine::Connection &c = table.database == data::DatabaseId::QalMotor ? dm.Database2 : dm.Database1;
        engine::Rows q = c.select(QStringLiteral("select * from %1 order by %2").arg(table.name, QLatin1String(order)));
        const QSqlRecord columns = q.columns();
        int rows = 0;
        while (q.next()) {
            ++rows;
            QStringList values;
            for (int i = 0; i < table.columns.size(); ++i) {
                const QVariant v = q.value(columns.indexOf(table.columns[i].name));
                switch (v.isNull() ? ColumnType::Varchar : table.columns[i].type) {
                case ColumnType::Date:
                    values << v.toDate().toString(Qt::ISODate);
                    break;
                case ColumnType::Timestamp:
                    values << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    break;
                case ColumnType::Double:
                    values << QString::number(v.toDouble(), 'f', 2);
                    break;
                default:
                    values << (v.isNull() ? QStringLiteral("<null>") : v.toString().trimmed());
                }
            }
            hash.addData(values.join(QLatin1Char('|')).toUtf8());
        }
        hash.addData(QByteArray(name) + QByteArray::number(rows));
    }
    return hash.result().toHex();
}

QStringList column(engine::Connection &c, const QString &sql, const QVariantList &values = {})
{
    engine::Rows q = c.select(sql, values);
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

int count(engine::Connection &c, const QString &sql, const QVariantList &values = {})
{
    return c.scalar(sql, values).toInt();
}

void expectConsistent(TDm &dm)
{
    engine::Connection &motor = dm.Database2;
    engine::Connection &prb = dm.Database1;
    const int policies = count(motor, QStringLiteral("select count(*) from MOTOR"));
    EXPECT_NEAR(policies, 30000 * kScale, 30000 * kScale / 10) << "three years of sales at the share asked for";

    // Each policy's payments add up to its paid amount, to the satang.
    EXPECT_EQ(column(motor, QStringLiteral("select m.POLNO from MOTOR m where abs(m.PAID - coalesce((select sum(p.AMOUNT2) "
                                           "from PAY p where p.POLNO = m.POLNO), 0)) >= 0.005")),
              QStringList());
    EXPECT_EQ(count(motor, QStringLiteral("select count(*) from PAY p where not exists "
                                          "(select 1 from MOTOR m where m.POLNO = p.POLNO)")), 0);
    EXPECT_GT(count(motor, QStringLiteral("select count(*) from PAY")), policies * 3 / 2);
    // What is still owed: some policies, never a negative amount.
    EXPECT_EQ(count(motor, QStringLiteral("select count(*) from MOTOR where OUTSTANDING < 0")), 0);
    EXPECT_GT(count(motor, QStringLiteral("select count(*) from MOTOR where OUTSTANDING > 0")), 0);

    // Every policy holds a used number of the stock and was received with it.
    EXPECT_EQ(count(motor, QStringLiteral("select count(*) from MOTOR m join POLMOTOR s on s.POLNO = m.POLNO "
                                          "where s.STATUS = '1' and s.RECDATE = m.RECDATE")),
              policies);
    // A used number without a policy was locked by a sale abandoned in the last
    // sixty days: it lies above every number sold before them.
    const QDate lastDay = platform::Clock::today();
    const QString soldBefore =
        motor.scalar(QStringLiteral("select max(POLNO) from MOTOR where KEYDATE < ?"), {lastDay.addDays(-60)}).toString();
    EXPECT_EQ(column(motor, QStringLiteral("select s.POLNO from POLMOTOR s where s.STATUS = '1' and s.POLNO <= ? and "
                                           "not exists (select 1 from MOTOR m where m.POLNO = s.POLNO)"),
                     {soldBefore}),
              QStringList());
    for (const char *status : {"0", "2"})
        EXPECT_GT(count(motor, QStringLiteral("select count(*) from POLMOTOR where STATUS = ?"), {QLatin1String(status)}), 0)
            << "stock numbers with status " << status;
    // The received ranges cover the stock exactly.
    EXPECT_EQ(count(motor, QStringLiteral("select sum(STICKCOUNT) from STICKER2")),
              count(motor, QStringLiteral("select count(*) from POLMOTOR")));

    // Every policy's compulsory policy and form are there, and the insured matches.
    const QStringList prbNumbers = column(prb, QStringLiteral("select POLNO from PRB order by POLNO"));
    EXPECT_EQ(column(motor, QStringLiteral("select PRBPOLNO from MOTOR order by PRBPOLNO")), prbNumbers);
    EXPECT_EQ(column(prb, QStringLiteral("select POLNO from STICKER order by POLNO")), prbNumbers);
    EXPECT_EQ(column(motor, QStringLiteral("select FNAME from MOTOR order by PRBPOLNO")),
              column(prb, QStringLiteral("select FNAME from PRB order by POLNO")));
    // Every agent a policy names exists.
    EXPECT_EQ(count(motor, QStringLiteral("select count(*) from MOTOR m where not exists "
                                          "(select 1 from AGENT a where a.AGENT = m.AGENT)")), 0);
}

TEST(BusyBranch, SameSeedSameRowsAndTheRowsAgree)
{
    FixedClock clock;
    QByteArray first, again, otherSeed;
    {
        TempStores stores;
        data::Installer(busyBranch(7)).run();
        TDm dm{platform::AliasRegistry()};
        first = digest(dm);
        expectConsistent(dm);
        // Run again it leaves the filled installation alone.
        EXPECT_TRUE(data::Installer(busyBranch(7)).run().isEmpty());
    }
    {
        TempStores stores;
        data::Installer(busyBranch(7)).run();
        TDm dm{platform::AliasRegistry()};
        again = digest(dm);
    }
    {
        TempStores stores;
        data::Installer(busyBranch(8)).run();
        TDm dm{platform::AliasRegistry()};
        otherSeed = digest(dm);
    }
    EXPECT_EQ(first, again);
    EXPECT_NE(first, otherSeed);
}

TEST(BusyBranch, FirebirdGetsTheSameRows)
{
    REQUIRE_FIREBIRD();
    FixedClock clock;
    QByteArray embedded;
    {
        TempStores stores;
        data::Installer(busyBranch(7)).run();
        TDm dm{platform::AliasRegistry()};
        embedded = digest(dm);
    }
    TempStores stores;
    data::InstallOptions options = busyBranch(7);
    const auto server = firebird_server::newInstallation(QStringLiteral("busy"));
    options.firebirdHost = server.host;
    options.prbPath = server.prbPath;
    options.motorPath = server.motorPath;
    data::Installer(options).run();
    TDm dm{platform::AliasRegistry()};
    EXPECT_EQ(digest(dm), embedded);
    expectConsistent(dm);
}

// The full three years in memory: the volume the demo promises.
TEST(BusyBranch, ThreeYearsAreABusyBranch)
{
    data::busybranch::Options options;
    options.lastDay = QDate(2552, 2, 12);
    int policies = 0, payments = 0, stock = 0;
    for (const data::busybranch::Rows &rows : data::busybranch::generate(options)) {
        if (rows.table == QLatin1String("MOTOR"))
            policies = rows.rows.size();
        else if (rows.table == QLatin1String("PAY"))
            payments = rows.rows.size();
        else if (rows.table == QLatin1String("POLMOTOR"))
            stock = rows.rows.size();
    }
    EXPECT_NEAR(policies, 30000, 1500);
    EXPECT_NEAR(payments, 60000, 6000);
    EXPECT_GT(stock, policies);
}

} // namespace
