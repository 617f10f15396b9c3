// How a batch read of coming values is planned (one range of the field or a list of the
// values) and how the rows it returns are put in order.
#include <gtest/gtest.h>

#include "engine/batchplan.h"

using namespace engine;
using namespace Qt::StringLiterals;

namespace {

QVariant text(const char *s)
{
    return QString::fromUtf8(s);
}

// A read of fields 0 (the key) and 1 by field 0, or by field 1 when `keyRead` is false.
BatchRead readOf(FieldType keyType, bool keyRead = true)
{
    BatchRead read;
    read.field = keyRead ? 0 : 2;
    read.fieldCount = 3;
    read.columns = {{0, keyType, QStringLiteral("K"), false}, {1, FieldType::String, QStringLiteral("V"), false}};
    return read;
}

QString marks(const std::vector<bool> &wanted)
{
    QString s;
    for (bool w : wanted)
        s += w ? QLatin1Char('x') : QLatin1Char('.');
    return s;
}

struct Plan
{
    const char *what;
    FieldType type;
    bool keyRead;
    QVariantList values;
    bool byRange;
    QVariantList bound;
    QString wanted;     // by range: the places sought
    QStringList sought; // by list: the texts sought
};

} // namespace

TEST(BatchPlan, ReadsCloseValuesByOneRangeAndOthersByTheirList)
{
    const auto n = [](int i) { return QVariant(i); };
    const std::vector<Plan> cases = {
        {"close whole numbers in any order", FieldType::Integer, true, {n(7), n(5), n(8)}, true, {n(5), n(8)},
         QStringLiteral("x.xx"), {}},
        {"a null takes no place", FieldType::Integer, true, {n(3), QVariant(), n(4)}, true, {n(3), n(4)},
         QStringLiteral("xx"), {}},
        {"digit texts of one length", FieldType::FixedString, true, {text("0010"), text("0012")}, true,
         {text("0010"), text("0012")}, QStringLiteral("x.x"), {}},
        // Values far apart would make the server read many rows not sought.
        {"far apart: a list filled with the last value", FieldType::Integer, true, {n(1), n(1000)}, false,
         {n(1), n(1000), n(1000), n(1000)}, {}, {QStringLiteral("1"), QStringLiteral("1000")}},
        {"the range would take fewer than a list", FieldType::Integer, true, {n(1), n(2), n(900), n(3), n(4)}, false,
         {n(1), n(2), n(900), n(3)}, {}, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("900"), QStringLiteral("3")}},
        {"texts of other lengths", FieldType::String, true, {text("999"), text("1000")}, false,
         {text("999"), text("1000"), text("1000"), text("1000")}, {}, {QStringLiteral("999"), QStringLiteral("1000")}},
        {"the field is not a column read", FieldType::Integer, false, {n(1), n(2)}, false, {n(1), n(2), n(2), n(2)}, {},
         {QStringLiteral("1"), QStringLiteral("2")}},
    };
    for (const Plan &c : cases) {
        SCOPED_TRACE(c.what);
        BatchRead read = readOf(c.type, c.keyRead);
        EXPECT_EQ(planBatchValues(read, c.values, c.values, c.type, 4), c.byRange);
        EXPECT_EQ(read.range.has_value(), c.byRange);
        EXPECT_EQ(read.bound, c.bound);
        EXPECT_EQ(marks(read.wanted), c.wanted);
        EXPECT_EQ(read.sought, c.sought);
        EXPECT_EQ(read.keyColumn, c.byRange ? 0 : -1);
        for (const QVariant &v : c.values.mid(0, 4))
            EXPECT_EQ(batchSeeks(read, v), !v.isNull()) << v.toString().toStdString();
        EXPECT_FALSE(batchSeeks(read, QVariant(c.type == FieldType::Integer ? QVariant(6) : text("0011"))))
            << "a value between those sought";
    }
}

// A range read in the server's own order: the rows of places not sought are passed
// over, the others grouped by place with their row identities, each place's rows in
// the order they came.
TEST(BatchPlan, RangeRowsAreKeptByPlaceWithTheirIdentities)
{
    BatchRead read = readOf(FieldType::Integer);
    read.rowIdColumn = 2;
    ASSERT_TRUE(planBatchValues(read, {12, 10}, {12, 10}, FieldType::Integer, 2));
    ASSERT_EQ(marks(read.wanted), QStringLiteral("x.x"));
    const QList<QVariantList> came = {{12, u"c"_s, 100}, {11, u"skip"_s, 101}, {10, u"a"_s, 102}, {12, u"d"_s, 103}, {10, u"b"_s, 104}};
    BatchRows rows;
    for (const QVariantList &r : came)
        collectBatchRow(read, [&r](int c, const BatchColumn *col) { return col ? batchColumnValue(r.at(c), *col) : r.at(c); },
                        rows);
    orderBatchRows(read, rows);
    QStringList got;
    for (qsizetype i = 0; i < rows.rows.size(); ++i)
        got << rows.rows.at(i).at(0).toString() + rows.rows.at(i).at(1).toString() + QLatin1Char('#') + rows.ids.at(i).toString();
    EXPECT_EQ(got, (QStringList{u"10a#102"_s, u"10b#104"_s, u"12c#100"_s, u"12d#103"_s}));
    EXPECT_EQ(rows.places, (QVector<qint64>{0, 0, 2, 2}));
    EXPECT_EQ(rows.rows.at(0).size(), 3) << "a row has every field of the dataset";
}

// Rows the server sent ordered by the field alone get each value's rows in the order of
// the other fields, compared as the server compares them (nulls first, texts by code point).
TEST(BatchPlan, RunsOfOneValueArePutInTheTableOrder)
{
    struct Case
    {
        const char *what;
        QList<QVariantList> rows; // field 0 ordered, field 1 orders each run
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"each run sorted, runs stay", {{1, u"b"_s}, {1, u"a"_s}, {2, u"z"_s}, {2, u"c"_s}}, {u"1a"_s, u"1b"_s, u"2c"_s, u"2z"_s}},
        {"null first", {{1, u"a"_s}, {1, QVariant()}}, {u"1"_s, u"1a"_s}},
        {"code points, not a collation", {{1, u"b"_s}, {1, u"B"_s}, {1, u"a"_s}}, {u"1B"_s, u"1a"_s, u"1b"_s}},
        {"a single row", {{5, u"x"_s}}, {u"5x"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QVector<Record> rows;
        for (const QVariantList &r : c.rows)
            rows << Record(r.begin(), r.end());
        putRunsInOrder(rows, 0, {1});
        QStringList got;
        for (const Record &r : rows)
            got << r.at(0).toString() + r.at(1).toString();
        EXPECT_EQ(got, c.expected);
    }
}

TEST(BatchPlan, ColumnValuesAreTheFieldsOwn)
{
    EXPECT_EQ(batchColumnValue(text("AB  "), {0, FieldType::FixedString, QStringLiteral("C"), true}), text("AB"));
    EXPECT_EQ(batchColumnValue(text("AB  "), {0, FieldType::String, QStringLiteral("C"), true}), text("AB  "))
        << "only fixed-width text is padded by the server";
    EXPECT_EQ(batchColumnValue(QVariant(qlonglong(7)), {0, FieldType::SmallInt, QStringLiteral("N"), false}).toInt(), 7);
    EXPECT_TRUE(batchColumnValue(QVariant(), {0, FieldType::FixedString, QStringLiteral("C"), true}).isNull());
}
