// The transfer table writer and reader, checked against pxlib, an independent reader
// and writer of the format.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "pxlib_c.h"

#include "platform/error.h"
#include "damaged_bytes.h"
#include "policy_row.h"
#include "pxlib_table.h"
#include "transfer/motorlayout.h"
#include "transfer/paradoxreader.h"
#include "transfer/paradoxwriter.h"

using namespace transfer;

namespace {

// Pads the number to the eight digits of POLNO, so 42 becomes "00000042".
QString policyNumber(int n)
{
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

// A sold policy as the policy table gives it, with edge values in the columns whose
// encoding is easiest to get wrong (negative and zero numbers, empty and missing
// text, characters outside the Thai code page).
QVariantMap soldPolicy(int n)
{
    // BRANCH is removed because the transfer table has no such column and the writer refuses names
    // outside its layout.
    QVariantMap row = transfertest::policy(policyNumber(n), QDate(2550, 5, 27));
    row.remove(u"BRANCH"_qs);
    const QVariantMap edges{
        {u"LNAME"_qs, u"ใจดี"_qs},
        {u"ADDR2"_qs, u"แขวงสามเสนใน เขตพญาไท"_qs},
        {u"CAR_SIZE"_qs, u"1600"_qs},
        {u"WEIGHT"_qs, 0.0},
        {u"PREM1"_qs, 0.0},
        {u"PREM2"_qs, -0.0},
        {u"DISCOUNT"_qs, -180.05},
        {u"COMMISS"_qs, -1e6},
        {u"B"_qs, QVariant()},
        {u"C"_qs, u"“ดีเลิศ” — €5…"_qs},
        {u"D"_qs, u""_qs},
        {u"PRBCOM"_qs, 12345678.9},
        {u"OUTSTANDING"_qs, -0.01},
        {u"FEE"_qs, QVariant()},
        {u"PROVINCE2"_qs, -32767},
    };
    // insert replaces the base row's values for each key in edges, so these edge values win.
    row.insert(edges);
    return row;
}

// The CREATE TABLE of the transfer table, one column a line.
const char *const createTableColumns[] = {
    "POLNO CHAR(8)", "PRBPOLNO CHAR(8)", "MOTORTYPE CHAR(1) DEFAULT 1", "PREFIX SMALLINT",
    "FNAME VARCHAR(50)", "LNAME VARCHAR(50)", "ADDR1 VARCHAR(50)", "ADDR2 VARCHAR(50)",
    "PROVINCE SMALLINT DEFAULT 1", "POSTCODE VARCHAR(5)", "KEYDATE DATE", "POLDATE DATE", "RECDATE DATE",
    "EFFDATE DATE", "ENDDATE DATE", "CODE VARCHAR(3)", "POLTYP CHAR(1)", "CAR_SIZE VARCHAR(5)",
    "CYEAR CHAR(4)", "BRAND VARCHAR(30)", "MODEL VARCHAR(30)", "REGNO VARCHAR(10)", "SEAT SMALLINT",
    "CSIZE FLOAT(8,2)", "WEIGHT FLOAT(8,2)", "CHASSI VARCHAR(20)", "MOTORNO VARCHAR(20)",
    "PREM FLOAT(8,2)", "STAMP FLOAT(8,2)", "TAX FLOAT(8,2)", "NETPREM FLOAT(8,2)", "PREM1 FLOAT(8,2)",
    "PREM2 FLOAT(8,2)", "DISCOUNT FLOAT(8,2)", "COMMISS FLOAT(8,2)", "CASH CHAR(1)", "A CHAR(1)",
    "B CHAR(1)", "C VARCHAR(30)", "D VARCHAR(30)", "AGENT CHAR(4)", "PAID FLOAT(8,2)", "MOTCOM FLOAT(8,2)",
    "PRBCOM FLOAT(8,2)", "OUTSTANDING FLOAT(8,2)", "FEE FLOAT(8,2)", "STATUS CHAR(1)",
    "PROVINCE2 SMALLINT DEFAULT 1",
};

// Gives each test its own temporary folder, holding the data file MOTOR.DB and its primary index
// MOTOR.PX.
class ParadoxTable : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString dbPath() const { return path(u"MOTOR.DB"_qs); }
    QString pxPath() const { return path(u"MOTOR.PX"_qs); }

    QTemporaryDir m_dir;
};

} // namespace

TEST(MotorLayout, HasTheColumnsOfTheCreateTableStatement)
{
    const QList<Column> &columns = motorColumns();
    // The layout must keep the 48 columns in the same order as the CREATE TABLE list.
    ASSERT_EQ(columns.size(), 48);
    // The groups capture the name, the SQL type, an optional width and an optional DEFAULT 1. For
    // "CSIZE FLOAT(8,2)" they give CSIZE, FLOAT, 8 and nothing; the ",2" is matched but not
    // captured.
    const QRegularExpression re(u"^(\\w+) (CHAR|VARCHAR|SMALLINT|FLOAT|DATE)(?:\\((\\d+)(?:,2)?\\))?( DEFAULT 1)?$"_qs);
    for (int i = 0; i < 48; ++i) {
        const auto m = re.match(QString::fromLatin1(createTableColumns[i]));
        ASSERT_TRUE(m.hasMatch()) << createTableColumns[i];
        const Column &c = columns[i];
        EXPECT_EQ(c.name, m.captured(1));
        const QString sqlType = m.captured(2);
        // CHAR and VARCHAR both become Alpha with the declared width. For the other types only the
        // type is checked, since their size is fixed.
        if (sqlType.endsWith(u"CHAR"_qs)) {
            EXPECT_EQ(c.type, ColumnType::Alpha) << createTableColumns[i];
            EXPECT_EQ(c.width, m.captured(3).toInt()) << createTableColumns[i];
        } else {
            const ColumnType t = sqlType == u"SMALLINT"_qs ? ColumnType::Short
                : sqlType == u"FLOAT"_qs                   ? ColumnType::Double
                                                           : ColumnType::Date;
            EXPECT_EQ(c.type, t) << createTableColumns[i];
        }
        // Only MOTORTYPE, PROVINCE and PROVINCE2 declare DEFAULT 1; every other column must have
        // no default.
        if (m.captured(4).isEmpty())
            EXPECT_FALSE(c.defaultValue.isValid()) << createTableColumns[i];
        else
            EXPECT_EQ(c.defaultValue.toInt(), 1) << createTableColumns[i];
    }
}

TEST_F(ParadoxTable, PxlibReadsEveryColumnOfAWrittenRow)
{
    ParadoxWriter writer(m_dir.path(), motorTableName, motorColumns());
    // A row that names every column but gives only the key a value.
    QVariantMap blanks{{u"POLNO"_qs, u"00000002"_qs}};
    for (const Column &c : motorColumns()) {
        if (c.name != u"POLNO"_qs)
            blanks.insert(c.name, QVariant());
    }
    // The blank row, key 00000002, is appended before policy 00000001. Record 0 must therefore be
    // the sold policy if the writer sorts by key.
    writer.append(blanks);
    writer.append(soldPolicy(1));
    writer.close();

    PxlibTable px(dbPath());
    ASSERT_TRUE(px.isOpen()) << px.errors().join(u'\n').toStdString();
    // Expects a keyed data file with one primary key field and code page 874, the Thai code page
    // pxlib reads text through.
    EXPECT_EQ(px.fileType(), pxfFileTypIndexDB);
    EXPECT_EQ(px.primaryKeyFields(), 1);
    EXPECT_EQ(px.codePage(), 874);
    ASSERT_EQ(px.recordCount(), 2);
    const QList<PxlibField> fields = px.fields();
    ASSERT_EQ(fields.size(), 48);
    for (int i = 0; i < 48; ++i) {
        const Column &c = motorColumns()[i];
        EXPECT_EQ(fields[i].name, c.name);
        const int type = c.type == ColumnType::Alpha ? pxfAlpha
            : c.type == ColumnType::Short            ? pxfShort
            : c.type == ColumnType::Double           ? pxfNumber
                                                     : pxfDate;
        EXPECT_EQ(fields[i].type, type) << c.name.toStdString();
        // Checks each field's byte size as pxlib reads it against storedSize(). The record offsets
        // computed below rely on these sizes.
        EXPECT_EQ(fields[i].size, c.storedSize()) << c.name.toStdString();
    }

    // Rows come in key order although they were appended the other way round.
    const QVariantMap sold = px.record(0);
    const QByteArray soldRaw = px.rawRecord(0);
    const QVariantMap expected = soldPolicy(1);
    int soldOffset = 0;
    for (const Column &c : motorColumns()) {
        const QVariant want = expected.value(c.name);
        const QVariant got = sold.value(c.name);
        const std::string name = c.name.toStdString();
        // Missing or empty values must be stored as all-zero bytes, the format's blank. The field
        // is cut from the raw record at the running offset.
        const bool blank = !want.isValid() || want.toString().isEmpty();
        const QByteArray field = soldRaw.mid(soldOffset, c.storedSize());
        soldOffset += c.storedSize();
        if (blank) {
            EXPECT_EQ(field, QByteArray(c.storedSize(), '\0')) << name;
        } else if (c.type == ColumnType::Date) {
            const QDate d = want.toDate();
            // pxlib returns dates as day numbers, so the expected date is converted with
            // pxlibDayNumber before comparing.
            EXPECT_EQ(got.toLongLong(), pxlibDayNumber(d.year(), d.month(), d.day())) << name;
        } else if (c.type == ColumnType::Double) {
            EXPECT_EQ(got.toDouble(), want.toDouble()) << name;
        } else {
            EXPECT_EQ(got.toString(), want.toString()) << name;
        }
    }
    EXPECT_EQ(sold.value(u"KEYDATE"_qs).toLongLong(), pxlibDayNumber(2550, 5, 27));

    // The blank row: every field but the key is the format's blank, all zero bytes
    // (pxlib reads blank dates and numbers as values, so those are checked raw).
    const QVariantMap blank = px.record(1);
    EXPECT_EQ(blank.value(u"POLNO"_qs).toString(), u"00000002"_qs);
    const QByteArray raw = px.rawRecord(1);
    // 561 is the sum of the field sizes: 413 bytes of text, 4 shorts of 2 bytes, 5 dates of 4
    // bytes and 15 numbers of 8 bytes.
    ASSERT_EQ(raw.size(), 561);
    int offset = 0;
    for (const Column &c : motorColumns()) {
        if (c.name != u"POLNO"_qs) {
            EXPECT_EQ(raw.mid(offset, c.storedSize()), QByteArray(c.storedSize(), '\0')) << c.name.toStdString();
            // Only blank text and short fields come back from pxlib as invalid variants. Blank
            // dates and numbers get only the raw check above.
            if (c.type == ColumnType::Alpha || c.type == ColumnType::Short) {
                EXPECT_FALSE(blank.value(c.name).isValid()) << c.name.toStdString();
            }
        }
        offset += c.storedSize();
    }
}

TEST_F(ParadoxTable, PrimaryIndexIsAcceptedByPxlibAndLocatesEveryRow)
{
    // 2 rows fit one index block; 3000 rows (429 data blocks) need a root block above
    // two index blocks.
    for (int rows : {2, 3000}) {
        SCOPED_TRACE(rows);
        QList<int> numbers;
        // Keys start at 10000000 and are spaced 7 apart, then shuffled, so the writer has to sort
        // them itself.
        for (int i = 0; i < rows; ++i)
            numbers.append(10000000 + i * 7);
        std::shuffle(numbers.begin(), numbers.end(), *QRandomGenerator::global());
        {
            ParadoxWriter writer(m_dir.path(), motorTableName, motorColumns());
            for (int n : numbers)
                writer.append(soldPolicy(n));
            writer.close();
        }
        PxlibTable px(dbPath());
        ASSERT_TRUE(px.isOpen());
        ASSERT_TRUE(px.attachIndex(pxPath())) << px.errors().join(u'\n').toStdString();
        EXPECT_TRUE(px.errors().isEmpty()) << px.errors().join(u'\n').toStdString();

        const QList<PxlibIndexEntry> entries = px.indexEntries();
        // Only level-1 entries, one per data block, are counted. Their keys must rise, and their
        // block numbers must run 1, 2, 3 without gaps.
        int covered = 0, leaves = 0, previousBlock = 0;
        QByteArray previousKey;
        for (const PxlibIndexEntry &e : entries) {
            if (e.level != 1)
                continue;
            ++leaves;
            covered += e.records;
            EXPECT_GT(e.key, previousKey);
            EXPECT_EQ(e.block, previousBlock + 1);
            previousKey = e.key;
            previousBlock = e.block;
        }
        EXPECT_EQ(covered, rows);
        // A data block holds seven rows, so 2 rows need 1 block and 3000 rows need (3000 + 6) / 7
        // = 429.
        EXPECT_EQ(leaves, (rows + 6) / 7);
        // An entry above level 1 should exist only past 2044 rows. That is 292 leaf entries of
        // seven rows each, the most one index block holds before a root is needed above two index
        // blocks.
        EXPECT_EQ(entries.size() > leaves, rows > 2044);

        // Through the index, pxlib finds the rows in key order, the first of each block
        // being the key its index entry names.
        std::sort(numbers.begin(), numbers.end());
        for (int i = 0; i < rows; ++i)
            ASSERT_EQ(px.record(i).value(u"POLNO"_qs).toString(), policyNumber(numbers[i])) << i;
        // Walking the leaf entries, recno advances by each entry's row count. Each entry's key
        // must then equal the smallest key in its block.
        int recno = 0;
        for (const PxlibIndexEntry &e : entries) {
            if (e.level == 1) {
                EXPECT_EQ(e.key, policyNumber(numbers[recno]).toLatin1());
                recno += e.records;
            }
        }
    }
}

TEST_F(ParadoxTable, EmptyTableIsWrittenAtOnceAndReplacesAnOldOne)
{
    {
        ParadoxWriter old(m_dir.path(), motorTableName, motorColumns());
        old.append(soldPolicy(1));
        old.close();
    }
    // The old table is renamed to lower case, so the next writer must remove it even though its
    // name differs in case.
    ASSERT_TRUE(QFile::rename(dbPath(), path(u"motor.db"_qs)));

    // Constructing the writer alone already replaces the file with an empty 48-column table,
    // before any append or close.
    ParadoxWriter writer(m_dir.path(), motorTableName, motorColumns());
    EXPECT_FALSE(QFile::exists(path(u"motor.db"_qs)));
    PxlibTable px(dbPath());
    ASSERT_TRUE(px.isOpen());
    EXPECT_EQ(px.recordCount(), 0);
    EXPECT_EQ(ParadoxReader(dbPath()).rowCount(), 0);
    EXPECT_EQ(ParadoxReader(dbPath()).columns().size(), 48);

    // A writer dropped without close() leaves the empty table.
    {
        ParadoxWriter dropped(m_dir.path(), motorTableName, motorColumns());
        // This row is appended but never closed, so it must not reach the file.
        dropped.append(soldPolicy(5));
    }
    EXPECT_EQ(ParadoxReader(dbPath()).rowCount(), 0);
}

TEST_F(ParadoxTable, ReaderReadsATableThatPxlibWrote)
{
    // The table is written by pxlib rather than by ParadoxWriter, with one field of each of the
    // four types the reader maps.
    const QList<PxlibField> fields = {
        {u"POLNO"_qs, pxfAlpha, 8}, {u"FNAME"_qs, pxfAlpha, 50}, {u"SEAT"_qs, pxfShort, 2},
        {u"PREM"_qs, pxfNumber, 8}, {u"KEYDATE"_qs, pxfDate, 4},
    };
    // The second row leaves text and date blank and sets the number to zero. The third leaves the
    // short and the number blank, so zero and blank can be told apart.
    const QList<QVariantList> rows = {
        {u"00000001"_qs, u"สมหญิง รักไทย"_qs, 7, -1234.56, QDate(2550, 5, 27)},
        {u"00000002"_qs, QVariant(), -2, 0.0, QVariant()},
        {u"00000003"_qs, u"ABC"_qs, QVariant(), QVariant(), QDate(2552, 2, 29)},
    };
    const QStringList errors = writeWithPxlib(dbPath(), pxPath(), fields, rows);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    const ParadoxReader reader(dbPath());
    ASSERT_EQ(reader.columns().size(), 5);
    EXPECT_EQ(reader.columns()[1].name, u"FNAME"_qs);
    EXPECT_EQ(reader.columns()[1].type, ColumnType::Alpha);
    EXPECT_EQ(reader.columns()[1].width, 50);
    EXPECT_EQ(reader.columns()[4].type, ColumnType::Date);
    ASSERT_EQ(reader.rowCount(), 3);

    const QVariantMap first = reader.row(0);
    EXPECT_EQ(first.value(u"FNAME"_qs).toString(), u"สมหญิง รักไทย"_qs);
    EXPECT_EQ(first.value(u"SEAT"_qs), QVariant(7));
    EXPECT_EQ(first.value(u"PREM"_qs).toDouble(), -1234.56);
    EXPECT_EQ(first.value(u"KEYDATE"_qs).toDate(), QDate(2550, 5, 27));

    const QVariantMap second = reader.row(1);
    EXPECT_TRUE(second.value(u"FNAME"_qs).isNull());
    EXPECT_EQ(second.value(u"SEAT"_qs), QVariant(-2));
    EXPECT_EQ(second.value(u"PREM"_qs).toDouble(), 0.0);
    // A stored zero reads as 0, not as null.
    EXPECT_FALSE(second.value(u"PREM"_qs).isNull());
    EXPECT_TRUE(second.value(u"KEYDATE"_qs).isNull());
    // A blank date comes back as a null variant that still has the QDate type.
    EXPECT_EQ(second.value(u"KEYDATE"_qs).typeId(), QMetaType::QDate);

    const QVariantMap third = reader.row(2);
    EXPECT_TRUE(third.value(u"SEAT"_qs).isNull());
    EXPECT_TRUE(third.value(u"PREM"_qs).isNull());
    EXPECT_EQ(third.value(u"KEYDATE"_qs).toDate(), QDate(2552, 2, 29));
}

TEST_F(ParadoxTable, ReaderUsesTheDataFileAloneAndFindsItInAnyCase)
{
    {
        ParadoxWriter writer(m_dir.path(), motorTableName, motorColumns());
        for (int n : {3, 1, 2})
            writer.append(soldPolicy(n));
        writer.close();
    }
    // An index left from another table, and the data file under a lower-case name.
    QFile stale(pxPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray(5000, '\x7F'));
    stale.close();
    ASSERT_TRUE(QFile::rename(dbPath(), path(u"motor.db"_qs)));

    const ParadoxReader reader(dbPath());
    ASSERT_EQ(reader.rowCount(), 3);
    // After appending 3, 1 and 2, row 1 in key order is policy 2.
    QVariantMap expected = soldPolicy(2);
    const QVariantMap row = reader.row(1);
    for (const Column &c : motorColumns()) {
        const QVariant want = expected.value(c.name);
        const QVariant got = row.value(c.name);
        // A blank expected value must read back as null. Other values are compared to the variant
        // type the reader returns for the column: int, double or QDate.
        if (!want.isValid() || want.toString().isEmpty())
            EXPECT_TRUE(got.isNull()) << c.name.toStdString();
        else if (c.type == ColumnType::Alpha)
            EXPECT_EQ(got.toString(), want.toString()) << c.name.toStdString();
        else if (c.type == ColumnType::Short)
            EXPECT_EQ(got, QVariant(want.toInt())) << c.name.toStdString();
        else if (c.type == ColumnType::Double)
            EXPECT_EQ(got, QVariant(want.toDouble())) << c.name.toStdString();
        else
            EXPECT_EQ(got, QVariant(want.toDate())) << c.name.toStdString();
    }
    EXPECT_EQ(reader.row(0).value(u"POLNO"_qs).toString(), u"00000001"_qs);
    EXPECT_EQ(reader.row(2).value(u"POLNO"_qs).toString(), u"00000003"_qs);
}

TEST_F(ParadoxTable, ColumnsLeftOutOfANamedRowTakeTheirDefaults)
{
    ParadoxWriter writer(m_dir.path(), motorTableName, motorColumns());
    // The keys "polno" and "FName" differ only in case from the layout's names. Columns left out
    // get DEFAULT 1 where one is declared and are otherwise blank.
    writer.append(QVariantMap{{u"polno"_qs, u"00000009"_qs}, {u"FName"_qs, u"ก"_qs}});
    writer.close();
    const QVariantMap row = ParadoxReader(dbPath()).row(0);
    EXPECT_EQ(row.value(u"FNAME"_qs).toString(), u"ก"_qs);
    EXPECT_EQ(row.value(u"MOTORTYPE"_qs).toString(), u"1"_qs);
    EXPECT_EQ(row.value(u"PROVINCE"_qs), QVariant(1));
    EXPECT_EQ(row.value(u"PROVINCE2"_qs), QVariant(1));
    EXPECT_TRUE(row.value(u"SEAT"_qs).isNull());

    // A name that no column matches throws, even in any case.
    EXPECT_THROW(writer.append(QVariantMap{{u"POLNO"_qs, u"1"_qs}, {u"BRANCH"_qs, u"0001"_qs}}), platform::Error);
}

TEST_F(ParadoxTable, AValueThatDoesNotFitStopsTheRowWithPolicyAndColumn)
{
    struct Case
    {
        const char *column;
        QVariant value;
        const char *says;
    };
    // The cases cover characters outside code page 874 and 51 characters in a 50-wide column. They
    // also cover two characters in CHAR(1), 40000 beyond a SMALLINT, text or a fraction for a
    // whole number, text or infinity for a number, and an impossible 31 February.
    const Case cases[] = {
        {"FNAME", u"José"_qs, "code page 874"},
        {"LNAME", u"สมชาย 😀"_qs, "code page 874"},
        {"ADDR1", QString(51, u'ก'), "51 characters"},
        {"POLTYP", u"31"_qs, "more than the column's 1"},
        {"SEAT", 40000, "whole number"},
        {"SEAT", u"เจ็ด"_qs, "whole number"},
        {"PREFIX", 2.5, "whole number"},
        {"PREM", u"abc"_qs, "not a number"},
        {"TAX", qInf(), "not a number"},
        {"KEYDATE", u"31/02/2550"_qs, "not a date"},
    };
    ParadoxWriter writer(m_dir.path(), motorTableName, motorColumns());
    for (const Case &c : cases) {
        // Every case starts from policy 42 and changes one column, so the message must name
        // 00000042, that column and the reason.
        QVariantMap row = soldPolicy(42);
        row.insert(QString::fromLatin1(c.column), c.value);
        try {
            writer.append(row);
            ADD_FAILURE() << c.column << " accepted";
        } catch (const platform::Error &e) {
            EXPECT_TRUE(e.message().contains(u"00000042"_qs)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.column))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.says))) << e.message().toStdString();
        }
    }
    // No refused row may be counted.
    EXPECT_EQ(writer.rowCount(), 0);

    // The refused rows left nothing behind: the same policy is taken once, then refused
    // as a second row with that key.
    writer.append(soldPolicy(42));
    // Only the first policy 42 is taken; a second row with the same key is refused.
    EXPECT_THROW(writer.append(soldPolicy(42)), platform::Error);
    QVariantMap noKey = soldPolicy(43);
    noKey.insert(u"POLNO"_qs, u""_qs);
    // A row with an empty key is refused as well.
    EXPECT_THROW(writer.append(noKey), platform::Error);
    writer.close();
    const ParadoxReader reader(dbPath());
    ASSERT_EQ(reader.rowCount(), 1);
    EXPECT_EQ(reader.row(0).value(u"FNAME"_qs).toString(), u"สมชาย"_qs);
}

// A damaged or foreign file is refused with a Thai message naming the file as the
// person knows it, never with a part of its rows and never with a crash.
TEST_F(ParadoxTable, ADamagedOrForeignFileIsRefusedWithItsLogicalName)
{
    {
        // Twenty rows at seven to a block fill three data blocks.
        ParadoxWriter writer(m_dir.path(), motorTableName, motorColumns());
        for (int n = 1; n <= 20; ++n)
            writer.append(soldPolicy(n));
        writer.close();
    }
    QFile file(dbPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();

    // This is the name the reader must show in its messages in place of the temporary path.
    const QString shown = u"C:\\Qalmotor\\Transfer\\MOTOR.DB"_qs;
    // Writes the bytes to DAMAGED.DB and opens it under the shown name. The constructor is where a
    // damaged file has to throw.
    const auto readBack = [&](const QByteArray &bytes) {
        const QString p = path(u"DAMAGED.DB"_qs);
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.close();
        ParadoxReader reader(p, shown);
        return reader.rowCount();
    };
    QByteArray wrongRecordSize = good;
    // Byte 0 of the header is overwritten with a different record size.
    wrongRecordSize[0] = 0x10;
    QByteArray badBlockCount = good;
    // The cases take the header as 0x800 bytes and each data block as 0x1000 bytes after it; byte
    // 5 of the first block is changed here.
    badBlockCount[0x800 + 5] = char(0x7F); // the first block claims more rows than fit
    const QByteArray countsMore = transfertest::withRowCount(good, 21); // the blocks hold 20
    QByteArray lastBlockGone = good;       // the last block cut off, header and count left
    lastBlockGone.truncate(good.size() - 0x1000);
    // A header count of 1000001 is past what the reader accepts for a day's table, and it must say
    // so with that number.
    const QByteArray tooManyRows = transfertest::withRowCount(good, 1000001); // more than any day's table
    const QByteArray random = transfertest::randomBytes(good.size(), 12345);
    const struct {
        const char *name;
        QByteArray bytes;
        QString says;
    } cases[] = {
        {"no header", good.left(0x40), u"เสียหาย"_qs},
        {"cut in half", good.left(good.size() / 2), u"เสียหาย"_qs},
        {"cut inside the second block", good.left(0x800 + 0x1000 + 100), u"เสียหาย"_qs},
        {"last block gone", lastBlockGone, u"เสียหาย"_qs},
        {"header counts more rows", countsMore, u"นับได้ 21 รายการ แต่ในแฟ้มมี 20 รายการ"_qs},
        {"more rows than any day", tooManyRows, u"1000001 รายการ มากเกินกว่าข้อมูลของวันใด ๆ"_qs},
        {"record size", wrongRecordSize, u"เสียหาย"_qs},
        {"block count", badBlockCount, u"เสียหาย"_qs},
        {"random bytes", random, u"เสียหาย"_qs},
        {"all 0xFF", QByteArray(5000, '\xFF'), u"เสียหาย"_qs},
        {"three letters", QByteArray("ABC"), u"เสียหาย"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            readBack(c.bytes);
            ADD_FAILURE() << "read without an error";
        } catch (const platform::Error &e) {
            // Each message must start with the word แฟ้ม followed by the shown name, and must
            // never reveal the real folder.
            EXPECT_TRUE(e.message().startsWith(u"แฟ้ม "_qs + shown)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.says)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(m_dir.path())) << "names the mapped folder";
        }
    }
    // The undamaged bytes still read all 20 rows, so each failure above comes from its damage
    // alone.
    EXPECT_EQ(readBack(good), 20);
    // A missing file throws even when no shown name is given.
    EXPECT_THROW(ParadoxReader(path(u"NONE.DB"_qs)), platform::Error);
}

// A file larger than any day's table is refused before it is read into memory.
TEST_F(ParadoxTable, AFileLargerThanAnyDayIsRefusedUnread)
{
    const QString p = path(u"HUGE.DB"_qs);
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte past maxFileBytes is enough to trigger the size check.
    ASSERT_TRUE(f.resize(ParadoxReader::maxFileBytes + 1)); // sparse: no disk space used
    f.close();
    try {
        ParadoxReader reader(p, u"A:\\MOTOR.DB"_qs);
        ADD_FAILURE() << "read without an error";
    } catch (const platform::Error &e) {
        // The expected text shows one byte over the limit as 101 MB against a limit of 100 MB.
        EXPECT_EQ(e.message(), u"แฟ้ม A:\\MOTOR.DB ใหญ่ 101 MB เกินกว่าข้อมูลของวันใด ๆ (ไม่เกิน 100 MB) จึงไม่อ่านแฟ้มนี้"_qs);
    }
}
