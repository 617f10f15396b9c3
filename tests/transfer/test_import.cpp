// Importing a transfer table into the policy table: new policies only, today's key
// date and the chosen branch, all or nothing.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/error.h"
#include "transfer/import.h"
#include "transfer/motorlayout.h"
#include "transfer/paradoxwriter.h"
#include "transfer_fixture.h"

using namespace windowtest;
using namespace transfertest;

namespace {

// Each test gets a demo installation database and a temporary folder that holds the transfer
// tables it builds.
class ImportTest : public ::testing::Test
{
protected:
    // A transfer table with these policies, as the disk send writes it.
    QString table(const QList<QVariantMap> &rows)
    {
        // The table is built with the motor layout, as the disk send writes it. BRANCH is removed
        // because the writer refuses a column the layout lacks. The branch reaches the policy
        // table through the import's branch argument instead.
        transfer::ParadoxWriter writer(m_dir.path(), transfer::motorTableName, transfer::motorColumns());
        for (QVariantMap row : rows) {
            row.remove(u"BRANCH"_qs);
            writer.append(row);
        }
        // Without close() the writer leaves only an empty table, so the rows must be flushed
        // before the import reads the file.
        writer.close();
        return writer.dataFilePath();
    }
    transfer::ImportResult import(const QString &dataFile, const QString &branch)
    {
        // The key date is passed as platform::Clock::today(), which the tests compare with
        // fixedToday().
        return transfer::importTransferTable(db.motor(), dataFile, branch, platform::Clock::today());
    }
    int policies() { return db.scalar(u"select count(*) from MOTOR"_qs).toInt(); }
    QVariant column(const QString &polno, const QString &name)
    {
        // The column name is pasted into the SQL text, while the policy number is bound as a
        // parameter.
        return db.scalar(u"select %1 from MOTOR where POLNO = ?"_qs.arg(name), {polno});
    }

    DemoInstallation db;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ImportTest, OnlyNewPoliciesAreAddedWithTodaysKeyDateAndTheBranch)
{
    // Policy 30000001 already exists locally, keyed on 1 May with its own first name. The incoming
    // copy differs in date and name, so the test can tell which one survives.
    QVariantMap local = policy(u"30000001"_qs, QDate(2550, 5, 1));
    local[u"FNAME"_qs] = u"เดิม"_qs;
    store(db.motor(), local);
    QVariantMap incoming = policy(u"30000001"_qs, QDate(2550, 5, 20));
    incoming[u"FNAME"_qs] = u"ใหม่"_qs;
    const QVariantMap fresh = policy(u"30000002"_qs, QDate(2550, 5, 20));
    const QString file = table({incoming, fresh});

    // One of the two rows is new and one is already present, so the counts must come out as 1
    // added and 1 skipped.
    const transfer::ImportResult result = import(file, u"0003"_qs);

    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.skipped, 1);
    // The existing row keeps its own name and key date; the import does not update it.
    EXPECT_EQ(column(u"30000001"_qs, u"FNAME"_qs).toString(), u"เดิม"_qs);
    EXPECT_EQ(column(u"30000001"_qs, u"KEYDATE"_qs).toDate(), QDate(2550, 5, 1));
    EXPECT_EQ(column(u"30000002"_qs, u"KEYDATE"_qs).toDate(), fixedToday());
    EXPECT_EQ(column(u"30000002"_qs, u"BRANCH"_qs).toString(), u"0003"_qs);
    // The mapped columns arrive as sent; what the branch has not received stays unset.
    for (const char *name : {"PRBPOLNO", "PREFIX", "FNAME", "LNAME", "ADDR1", "ADDR2", "PROVINCE", "POSTCODE", "RECDATE",
                             "POLDATE", "EFFDATE", "ENDDATE", "CODE", "POLTYP", "CAR_SIZE", "CYEAR", "BRAND", "MODEL",
                             "REGNO", "SEAT", "CSIZE", "WEIGHT", "CHASSI", "MOTORNO", "PREM", "STAMP", "TAX", "NETPREM",
                             "PREM1", "PREM2", "DISCOUNT", "COMMISS", "PROVINCE2", "AGENT"}) {
        // Dates are compared as dates and everything else as text, so numbers and strings match
        // whatever variant type the policy table returns.
        const QString n = QString::fromLatin1(name);
        const QVariant sent = fresh.value(n);
        const QVariant stored = column(u"30000002"_qs, n);
        if (sent.typeId() == QMetaType::QDate)
            EXPECT_EQ(stored.toDate(), sent.toDate()) << name;
        else
            EXPECT_EQ(stored.toString(), sent.toString()) << name;
    }
    // These columns are not sent in the transfer table, so an imported policy must hold NULL in
    // each of them.
    for (const char *name : {"MOTORTYPE", "CASH", "A", "B", "C", "D", "PAID", "MOTCOM", "PRBCOM", "OUTSTANDING", "FEE", "STATUS"})
        EXPECT_TRUE(column(u"30000002"_qs, QString::fromLatin1(name)).isNull()) << name;
}

TEST_F(ImportTest, TheSameTableTwiceAddsNothingTheSecondTime)
{
    const QString file = table({policy(u"30000001"_qs, QDate(2550, 5, 20)), policy(u"30000002"_qs, QDate(2550, 5, 20))});
    EXPECT_EQ(import(file, u"0003"_qs).added, 2);

    // The second import uses a different branch code, which shows that skipped rows keep the
    // branch they were first given.
    const transfer::ImportResult again = import(file, u"0004"_qs);

    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.skipped, 2);
    EXPECT_EQ(policies(), 2);
    EXPECT_EQ(column(u"30000002"_qs, u"BRANCH"_qs).toString(), u"0003"_qs);
}

TEST_F(ImportTest, AnEmptyBranchCodeGivesAnEmptyBranch)
{
    import(table({policy(u"30000001"_qs, QDate(2550, 5, 20))}), QString());
    const QVariant branch = column(u"30000001"_qs, u"BRANCH"_qs);
    // An empty branch code is stored as an empty string, not as NULL.
    EXPECT_FALSE(branch.isNull());
    EXPECT_EQ(branch.toString(), QString());
}

// A row the policy table cannot take stops the import naming the policy and the
// column, and nothing of it is stored, not even the rows before.
TEST_F(ImportTest, ARefusedRowLeavesNothingImported)
{
    // Dropping PRBPOLNO leaves the compulsory number blank in the second row. The first row is
    // valid, so the final count shows that earlier rows are rolled back too.
    QVariantMap noCompulsory = policy(u"30000002"_qs, QDate(2550, 5, 20));
    noCompulsory.remove(u"PRBPOLNO"_qs);
    const QString blank = table({policy(u"30000001"_qs, QDate(2550, 5, 20)), noCompulsory});

    // A table of another program, with a name wider than the policy table's column.
    QTemporaryDir wide;
    const QString wideFile = wide.filePath(u"MOTOR.DB"_qs);
    // This table, written by pxlib, declares FNAME 80 wide. Policy 30000003 carries 60 characters
    // there, more than the policy table takes, while the first row fits.
    const QStringList pxErrors = writeWithPxlib(
        wideFile, {}, {{u"POLNO"_qs, 1, 8}, {u"PRBPOLNO"_qs, 1, 8}, {u"FNAME"_qs, 1, 80}},
        {{u"30000001"_qs, u"P0000001"_qs, u"สั้น"_qs}, {u"30000003"_qs, u"P0000003"_qs, QString(60, QLatin1Char('x'))}});
    ASSERT_TRUE(pxErrors.isEmpty()) << pxErrors.join(u"; "_qs).toStdString();

    const struct {
        const char *name;
        QString file;
        QString says;
    } cases[] = {
        {"blank compulsory number", blank, u"Policy 30000002, column PRBPOLNO"_qs},
        {"name too long", wideFile, u"Policy 30000003, column FNAME"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            import(c.file, u"0003"_qs);
            ADD_FAILURE() << "imported";
        } catch (const platform::Error &e) {
            // The message must begin with the policy number and the column that was refused.
            EXPECT_TRUE(e.message().startsWith(c.says)) << e.message().toStdString();
        }
        // The count is checked after each case, so every failed import must leave the policy table
        // empty.
        EXPECT_EQ(policies(), 0);
    }
}
