// Two counters on one database: each has its own connection, and their steps are
// interleaved as they would be at a branch. A row is never overwritten with a change
// made on what someone else had already changed; a conflict of two writers is tried
// again; a file held by another program is waited for and then refused in Thai.
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "engine/tabledataset.h"
#include "firebird_server.h"
#include "test_databases.h"

using namespace Qt::StringLiterals;
using engine::DbError;
using engine::DbErrorKind;
using engine::FieldDef;
using engine::FieldType;
using engine::TableDataset;

namespace {

class TwoCounters : public testing::TestWithParam<Server>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Server::Firebird)
            REQUIRE_FIREBIRD();
        db = TestDatabase::create(GetParam());
        ASSERT_TRUE(db);
        db->exec(u"create table AGENT (CODE char(4) not null primary key, NAME varchar(30), RATE double precision, "
                 "JOINED date)"_s);
        db->connection().exec(u"insert into AGENT values (?, ?, ?, ?)"_s,
                              {u"1001"_s, u"สมชาย"_s, 10.5, QDate(2550, 5, 27)});
        db->connection().exec(u"insert into AGENT values (?, ?, ?, ?)"_s,
                              {u"1002"_s, u"สมหญิง"_s, 7.25, QDate(2550, 6, 1)});
        db->connectAlso(other);
    }

    static std::unique_ptr<TableDataset> agents(engine::Connection &c)
    {
        auto t = std::make_unique<TableDataset>(&c, u"AGENT"_s, u"AgentT"_s);
        t->addField(FieldDef(u"CODE"_s, FieldType::FixedString, 4));
        t->addField(FieldDef(u"NAME"_s, FieldType::String, 30));
        t->addField(FieldDef(u"RATE"_s, FieldType::Float));
        t->addField(FieldDef(u"JOINED"_s, FieldType::Date));
        t->open();
        return t;
    }

    QVariant stored(const QString &column, const QString &code = u"1001"_s)
    {
        return db->connection().scalar(u"select %1 from AGENT where CODE = ?"_s.arg(column), {code});
    }

    std::unique_ptr<TestDatabase> db;
    engine::Connection other{u"QalMotor"_s};
};

DbError postFailure(engine::Dataset &d)
{
    try {
        d.post();
    } catch (const DbError &e) {
        return e;
    }
    ADD_FAILURE() << "the second save was stored";
    return DbError(DbErrorKind::Other, {});
}

TEST_P(TwoCounters, TheSecondSaveOfARowChangedMeanwhileIsRefusedNamingWhatChanged)
{
    auto first = agents(db->connection());
    auto second = agents(other);
    ASSERT_TRUE(first->locate(u"CODE"_s, u"1001"_s));
    ASSERT_TRUE(second->locate(u"CODE"_s, u"1001"_s));
    first->edit();
    second->edit();
    first->setValue(u"NAME"_s, u"สมชาย ใจดี"_s);
    first->setValue(u"RATE"_s, 12.0);
    first->post();
    second->setValue(u"NAME"_s, u"สมชาย รักงาน"_s);

    const DbError e = postFailure(*second);
    EXPECT_EQ(e.kind(), DbErrorKind::ChangedMeanwhile);
    EXPECT_EQ(e.changed(), QStringList({u"NAME"_s, u"RATE"_s}));
    engine::DbError shown = e;
    shown.withChanged({u"ชื่อตัวแทน"_s, u"ส่วนลด"_s}); // as the window labels its boxes
    const platform::Refusal r = engine::refusalOf(shown, u"บันทึกตัวแทนไม่ได้"_s);
    EXPECT_TRUE(r.text().contains(u"ชื่อตัวแทน, ส่วนลด"_s)) << r.text().toStdString();
    EXPECT_FALSE(r.text().contains(QRegularExpression(u"[A-Za-z]{3,}"_s))) << r.text().toStdString();
    // The first change stays; the second counter keeps its typing and can read again.
    EXPECT_EQ(stored(u"NAME"_s).toString(), u"สมชาย ใจดี"_s);
    EXPECT_EQ(stored(u"RATE"_s).toDouble(), 12.0);
    EXPECT_TRUE(second->isEditing());
    EXPECT_EQ(second->value(u"NAME"_s).toString(), u"สมชาย รักงาน"_s);
    second->cancel();
    second->refresh();
    EXPECT_EQ(second->value(u"NAME"_s).toString(), u"สมชาย ใจดี"_s);
    second->edit();
    second->setValue(u"NAME"_s, u"สมชาย รักงาน"_s);
    second->post();
    EXPECT_EQ(stored(u"NAME"_s).toString(), u"สมชาย รักงาน"_s);
    EXPECT_EQ(stored(u"RATE"_s).toDouble(), 12.0);
}

TEST_P(TwoCounters, AnotherRowAndAnUnchangedRowSaveAsBefore)
{
    auto first = agents(db->connection());
    auto second = agents(other);
    ASSERT_TRUE(first->locate(u"CODE"_s, u"1001"_s));
    ASSERT_TRUE(second->locate(u"CODE"_s, u"1002"_s));
    first->edit();
    second->edit();
    first->setValue(u"JOINED"_s, QDate(2551, 1, 2));
    second->setValue(u"RATE"_s, 8.5);
    first->post();
    second->post();
    EXPECT_EQ(stored(u"JOINED"_s).toDate(), QDate(2551, 1, 2));
    EXPECT_EQ(stored(u"RATE"_s, u"1002"_s).toDouble(), 8.5);
    // Saved twice by the same counter: its own change is no change by someone else.
    first->edit();
    first->setValue(u"RATE"_s, 3.75);
    first->post();
    EXPECT_EQ(stored(u"RATE"_s).toDouble(), 3.75);
}

TEST_P(TwoCounters, ARowRemovedMeanwhileIsNotSaved)
{
    auto second = agents(other);
    ASSERT_TRUE(second->locate(u"CODE"_s, u"1002"_s));
    second->edit();
    db->exec(u"delete from AGENT where CODE = '1002'"_s);
    second->setValue(u"NAME"_s, u"ใหม่"_s);
    const DbError e = postFailure(*second);
    EXPECT_EQ(e.kind(), DbErrorKind::ChangedMeanwhile);
    EXPECT_TRUE(e.changed().isEmpty());
    EXPECT_TRUE(engine::refusalOf(e, u"บันทึกไม่ได้"_s).reason.contains(u"ลบ"_s));
    EXPECT_EQ(db->connection().scalar(u"select count(*) from AGENT"_s).toInt(), 1);
}

// A transaction that meets a write committed after it began (on Firebird an update
// conflict) is run again after a short wait, and then sees the other's write. On
// SQLite a transaction holds the write lock from its start, so the other counter
// writes before it (SharedFile shows the wait).
TEST_P(TwoCounters, AConflictingWriteIsTriedAgainAfterAShortWait)
{
    const bool firebird = GetParam() == Server::Firebird;
    int tries = 0;
    engine::retryingConflicts(other, [&] {
        if (!firebird && tries == 0)
            db->exec(u"update AGENT set RATE = RATE + 1 where CODE = '1001'"_s);
        engine::Transaction t(other);
        ++tries;
        other.scalar(u"select NAME from AGENT where CODE = '1001'"_s); // its snapshot starts
        if (firebird && tries == 1)
            db->exec(u"update AGENT set RATE = RATE + 1 where CODE = '1001'"_s); // another counter, committed
        other.exec(u"update AGENT set RATE = RATE + 1 where CODE = '1001'"_s);
        t.commit();
    });
    EXPECT_EQ(tries, firebird ? 2 : 1);
    EXPECT_EQ(stored(u"RATE"_s).toDouble(), 12.5) << "both increments count";
}

INSTANTIATE_TEST_SUITE_P(Servers, TwoCounters, testing::Values(Server::Sqlite, Server::Firebird), serverName);

// Another program on the same PC (a second window, the other edition) holds the
// embedded database's write lock: the next write waits for it, and when it is held
// too long the refusal says so in Thai, not "database is locked".
class SharedFile : public testing::Test
{
protected:
    void SetUp() override
    {
        db = TestDatabase::create(Server::Sqlite);
        db->exec(u"create table T (K integer not null primary key, V integer)"_s);
        db->exec(u"insert into T values (1, 0)"_s);
    }
    // Another program that takes the write lock, says so, and keeps it for `seconds`.
    void holdLock(double seconds)
    {
        const QString file = db->connection().scalar(u"select file from pragma_database_list where name = 'main'"_s).toString();
        holder.start(u"/usr/bin/python3"_s,
                     {u"-c"_s, u"import sqlite3, sys, time\n"
                               "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                               "c.execute('begin immediate'); c.execute('update T set V = V + 10')\n"
                               "print('locked', flush=True); time.sleep(float(sys.argv[2])); c.execute('commit')\n"_s,
                      file, QString::number(seconds)});
        ASSERT_TRUE(holder.waitForReadyRead(10000));
        ASSERT_EQ(holder.readLine().trimmed(), "locked");
    }
    void TearDown() override
    {
        holder.kill();
        holder.waitForFinished();
    }
    std::unique_ptr<TestDatabase> db;
    QProcess holder;
};

TEST_F(SharedFile, AWriteWaitsForTheOtherProgramAndThenIsStored)
{
    holdLock(1.0);
    QElapsedTimer waited;
    waited.start();
    engine::Transaction t(db->connection());
    db->exec(u"update T set V = V + 1"_s);
    t.commit();
    EXPECT_GE(waited.elapsed(), 500);
    EXPECT_EQ(db->connection().scalar(u"select V from T"_s).toInt(), 11);
}

TEST_F(SharedFile, AFileHeldTooLongIsRefusedInThaiAndNothingIsStored)
{
    holdLock(30);
    try {
        db->exec(u"update T set V = V + 1"_s);
        FAIL() << "stored while another program held the file";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::FileBusy);
        const platform::Refusal r = engine::refusalOf(e, u"บันทึกไม่ได้"_s);
        EXPECT_EQ(r.reason, engine::reasonText(DbErrorKind::FileBusy));
        EXPECT_TRUE(r.log.contains(u"locked"_s)) << "the driver's words go to the log";
    }
    holder.kill();
    holder.waitForFinished();
    EXPECT_EQ(db->connection().scalar(u"select V from T"_s).toInt(), 0);
}

} // namespace
