// Work that must grow with the rows and no faster, counted rather than timed, on a
// real SQLite file: copying a query into a memory table, and the statements kept
// per connection.
#include <gtest/gtest.h>

#include "engine/batchmove.h"
#include "engine/memorytable.h"
#include "engine/querydataset.h"
#include "engine/sqlitestatement.h"
#include "test_databases.h"

using namespace engine;

namespace {

class BatchWork : public testing::Test
{
protected:
    void SetUp() override
    {
        m_db = TestDatabase::create(Server::Sqlite);
        ASSERT_TRUE(m_db);
        m_db->exec(QStringLiteral("create table motor (polno char(8) not null primary key, fname varchar(30))"));
        Transaction t(conn());
        for (int i = 0; i < kRows; ++i)
            conn().exec(QStringLiteral("insert into motor (polno, fname) values (?,?)"),
                        {QStringLiteral("%1").arg(10000000 + i), QStringLiteral("ชื่อ%1").arg(i)});
        t.commit();
    }
    Connection &conn() { return m_db->connection(); }

    static constexpr int kRows = 500;
    std::unique_ptr<TestDatabase> m_db;
};

TEST_F(BatchWork, CopyIntoMemoryTableAppendsWithoutRenumbering)
{
    QueryDataset source(&conn(), QStringLiteral("MotorQ"));
    source.setSql({QStringLiteral("select * from motor order by polno")});
    source.open();
    MemoryTable transfer(QStringLiteral("TransferT"));
    transfer.addField(FieldDef(QStringLiteral("POLNO"), FieldType::FixedString, 8));
    transfer.addField(FieldDef(QStringLiteral("FNAME"), FieldType::String, 30));
    transfer.open();

    EXPECT_EQ(batchCopy(source, transfer), kRows);
    EXPECT_EQ(transfer.renumberedEntries(), 0) << "each appended row renumbered the rows before it";
    EXPECT_EQ(transfer.recordCount(), kRows);
    transfer.first();
    EXPECT_EQ(transfer.value(QStringLiteral("POLNO")).toString(), QStringLiteral("10000000"));
    transfer.last();
    EXPECT_EQ(transfer.value(QStringLiteral("FNAME")).toString(), QStringLiteral("ชื่อ%1").arg(kRows - 1));

    // A row put in the middle still moves the rows after it into their places.
    transfer.first();
    transfer.next();
    transfer.insert();
    transfer.setValue(QStringLiteral("POLNO"), QStringLiteral("X"));
    transfer.post();
    EXPECT_GT(transfer.renumberedEntries(), 0);
    QStringList firstThree;
    for (transfer.first(); firstThree.size() < 3; transfer.next())
        firstThree << transfer.value(QStringLiteral("POLNO")).toString();
    EXPECT_EQ(firstThree, (QStringList{QStringLiteral("10000000"), QStringLiteral("X"), QStringLiteral("10000001")}));
    transfer.last();
    EXPECT_EQ(transfer.value(QStringLiteral("FNAME")).toString(), QStringLiteral("ชื่อ%1").arg(kRows - 1));
}

TEST_F(BatchWork, StatementCacheKeepsAtMostItsCapacity)
{
    ASSERT_TRUE(conn().sqliteStatements());
    SqliteStatements statements(conn().sqliteStatements()->handle(), 4);
    const auto text = [](int i) { return QStringLiteral("select polno, %1 from motor order by polno").arg(i); };

    // A run reading the first statement outlives the statement being dropped from the cache.
    SqliteRun open(statements.get(text(0)), {});
    ASSERT_TRUE(open.next());
    const auto kept = statements.get(text(1));
    for (int i = 2; i < 40; ++i) {
        statements.get(text(1)); // used again and again: never the oldest
        SqliteRun run(statements.get(text(i)), {});
        ASSERT_TRUE(run.next());
        EXPECT_EQ(run.value(1).toInt(), i);
        EXPECT_LE(statements.size(), 4);
    }
    EXPECT_EQ(statements.get(text(1)), kept) << "a statement in steady use is kept, not prepared again";
    int rows = 1;
    while (open.next())
        ++rows;
    EXPECT_EQ(rows, kRows);
}

} // namespace
