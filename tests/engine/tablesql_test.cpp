// The statements of a table dataset as text, without a database: what each server is
// sent for pages, keysets, look-ups and writes of keyed and keyless tables.
#include <gtest/gtest.h>

#include "engine/tablesql.h"

using namespace engine;

namespace {

// PAY-like: no key, ordered by POLNO, PDATE; field 2 is no column (a calculated field).
TableSql keyless(DriverKind kind)
{
    // Key list empty, ordered by fields 0 and 1; the last list holds field 3, PTYPE, the one
    // Firebird reads through trim(trailing from …) in the expected statements below.
    return TableSql(kind, QStringLiteral("PAY"), {QStringLiteral("POLNO"), QStringLiteral("PDATE"), QString(), QStringLiteral("PTYPE")},
                    {}, {0, 1}, {3});
}

TableSql keyed(DriverKind kind)
{
    // Key is field 0 with no separate order list, so its keyset statements continue by AGENT
    // alone.
    return TableSql(kind, QStringLiteral("AGENT"), {QStringLiteral("AGENT"), QStringLiteral("FNAME")}, {0}, {});
}

// One checked case: its description, the SQL and bound values produced, and the SQL and values
// expected.
struct Text
{
    const char *what;
    QString sql;
    QVariantList values;
    const char *expectedSql;
    QVariantList expectedValues;
};

} // namespace

TEST(TableSql, StatementsOfEachKindOfTable)
{
    const QVariant p1(QStringLiteral("P1")), d(QStringLiteral("2008-01-02")), t(QStringLiteral("cash"));
    // Index 2 stays null in every record because field 2 has no column; `nullDate` differs from
    // `row` only in PDATE, `edited` only in PTYPE.
    const Record row{p1, d, QVariant(), t};
    const Record nullDate{p1, QVariant(), QVariant(), t};
    const Record edited{p1, d, QVariant(), QStringLiteral("visa")};
    std::vector<Text> cases;
    // `make` fills the values list it is given, so bound values can be compared with the text;
    // every case is collected first and checked in the loop at the end.
    const auto add = [&](const char *what, auto make, const char *expected, QVariantList expectedValues) {
        QVariantList values;
        QString sql = make(&values);
        cases.push_back({what, std::move(sql), std::move(values), expected, std::move(expectedValues)});
    };
    const TableSql lite = keyless(DriverKind::Sqlite), fb = keyless(DriverKind::Firebird);
    const TableSql agents = keyed(DriverKind::Sqlite), fbAgents = keyed(DriverKind::Firebird);

    // Without a key the rowid is read as a fourth column and ends the order, so rows equal in
    // POLNO and PDATE still have one fixed order.
    add("SQLite keyless page reads the rowid and orders by it last",
        [&](QVariantList *) { return lite.select({}, lite.orderBy(false), 64, 0); },
        "select POLNO,PDATE,PTYPE,rowid from PAY order by POLNO,PDATE,rowid limit 64 offset 0", {});
    // Firebird reads no rowid, and its paging puts the offset before fetch: limit 10, offset 20
    // gives "offset 20 rows fetch next 10 rows only".
    add("Firebird reads fixed text trimmed and pages with offset/fetch",
        [&](QVariantList *) { return fb.select(QStringLiteral("POLNO=?"), fb.orderBy(false), 10, 20); },
        "select POLNO,PDATE,trim(trailing from PTYPE) from PAY where POLNO=? order by POLNO,PDATE offset 20 rows fetch next 10 rows only",
        {});
    // A limit of 0 drops the fetch clause and an empty order drops "order by", leaving only the
    // skip of 128 rows.
    add("a kept-open Firebird select skips without a limit",
        [&](QVariantList *) { return fb.select({}, {}, 0, 128); }, "select POLNO,PDATE,trim(trailing from PTYPE) from PAY offset 128 rows", {});
    // Forward from P1, 2008-01-02, rowid 7: the leading POLNO>=? bounds the scan, and each
    // disjunct fixes one more order field. The values are bound in text order: p1; p1; p1, d; p1,
    // d, 7.
    add("the next page after a row starts in the first order field's index",
        [&](QVariantList *v) { return lite.keyset(row, 7, true, v); },
        "POLNO>=? and ((POLNO>?) or (POLNO=? and PDATE>?) or (POLNO=? and PDATE=? and rowid>?))",
        {p1, p1, p1, d, p1, d, 7});
    // The null PDATE is written as "is null" or "is not null" and binds nothing, so only four
    // values remain: p1, p1, p1, p1 and the rowid 7.
    add("after a null: every value sorts after it",
        [&](QVariantList *v) { return lite.keyset(nullDate, 7, true, v); },
        "POLNO>=? and ((POLNO>?) or (POLNO=? and PDATE is not null) or (POLNO=? and PDATE is null and rowid>?))",
        {p1, p1, p1, p1, 7});
    // Going backward, nulls count as smaller than any value, so every "<?" on a later field also
    // takes that field's nulls.
    add("before a known value: the first order field's index read backward, its nulls left for later",
        [&](QVariantList *v) { return lite.keyset(row, 7, false, v); },
        "POLNO<=? and ((POLNO<?) or (POLNO=? and (PDATE<? or PDATE is null)) or (POLNO=? and PDATE=? and (rowid<? or rowid is null)))",
        {p1, p1, p1, d, p1, d, 7});
    // Only rows with a null PDATE can come before a null one, so the disjunct on a smaller PDATE
    // drops out and three values plus the rowid are bound.
    add("before a null: only the same values with a smaller rowid",
        [&](QVariantList *v) { return lite.keyset(nullDate, 7, false, v); },
        "POLNO<=? and ((POLNO<?) or (POLNO=? and PDATE is null and (rowid<? or rowid is null)))", {p1, p1, p1, 7});
    // A null first value cannot bound the scan, so there is no POLNO<=? prefix and no POLNO<?
    // disjunct; only d, d and 7 are bound.
    add("before a null first value: only the other nulls, by the fields after it",
        [&](QVariantList *v) { return lite.keyset(Record{QVariant(), d, QVariant(), t}, 7, false, v); },
        "((POLNO is null and (PDATE<? or PDATE is null)) or (POLNO is null and PDATE=? and (rowid<? or rowid is null)))",
        {d, d, 7});
    // The rowid argument is empty here; a keyed table binds only its key value.
    add("a keyed table continues by its key alone",
        [&](QVariantList *v) { return agents.keyset({QStringLiteral("1001"), QStringLiteral("x")}, {}, true, v); },
        "((AGENT>?))", {QStringLiteral("1001")});
    // `where` takes (field index, value) pairs; the null pair binds nothing, so only p1 and t
    // reach the values.
    add("where: nulls by 'is null', values bound in order",
        [&](QVariantList *v) { return lite.where({{0, p1}, {1, QVariant()}, {3, t}}, v); },
        "POLNO=? and PDATE is null and PTYPE=?", {p1, t});
    // Field 0 with a count of 3 gives three placeholders, ordered as the table's pages are.
    add("read-ahead batch: the values' rows together, in the table's order",
        [&](QVariantList *) { return lite.selectIn(0, 3); },
        "select POLNO,PDATE,PTYPE,rowid from PAY where POLNO in (?,?,?) order by POLNO,PDATE,rowid", {});
    // Both statements are joined with '|' so one case checks the keyless and the keyed table
    // together.
    add("read-ahead range on Firebird: both ends included, in no order (the reader groups and orders each value's rows)",
        [&](QVariantList *) { return fb.selectRange(0) + QLatin1Char('|') + fbAgents.selectRange(0); },
        "select POLNO,PDATE,trim(trailing from PTYPE) from PAY where POLNO between ? and ?|"
        "select AGENT,FNAME from AGENT where AGENT between ? and ?", {});
    add("read-ahead range on SQLite: in the table's order, which its index gives without a sort",
        [&](QVariantList *) { return lite.selectRange(0); },
        "select POLNO,PDATE,PTYPE,rowid from PAY where POLNO between ? and ? order by POLNO,PDATE,rowid", {});
    // Column lists {0, 3} and {3, 0} give exactly those columns in that order, with no rowid even
    // on SQLite, while the filter and order stay those of field 0.
    add("read-ahead of some columns: those alone, in the order given, without the row identity",
        [&](QVariantList *) { return fb.selectRange(0, {0, 3}) + QLatin1Char('|') + lite.selectIn(0, 2, {3, 0}); },
        "select POLNO,trim(trailing from PTYPE) from PAY where POLNO between ? and ?|"
        "select PTYPE,POLNO from PAY where POLNO in (?,?) order by POLNO,PDATE,rowid", {});
    // The same look-up differs per server only in its one-row clause: "limit 1" on SQLite, "rows
    // 1" on Firebird.
    add("look-up on each server",
        [&](QVariantList *) { return agents.lookup(1, QStringLiteral("AGENT=?")) + QLatin1Char('|') + fbAgents.lookup(1, QStringLiteral("AGENT=?")); },
        "select FNAME from AGENT where AGENT=? limit 1|select FNAME from AGENT where AGENT=? rows 1", {});
    // `nullDate` has PDATE null and field 2 calculated, so only POLNO and PTYPE are written.
    add("insert leaves out nulls and calculated fields",
        [&](QVariantList *v) { return lite.insert(nullDate, v); }, "insert into PAY (POLNO,PTYPE) values (?,?)", {p1, t});
    // Only the changed PTYPE is set. The where clause holds the rowid and then every old value, so
    // the bound order is new value, rowid, old values: visa, 7, p1, d, t.
    add("SQLite keyless update: the row by its rowid and all its old values",
        [&](QVariantList *v) { return lite.update(row, edited, 7, v); },
        "update PAY set PTYPE=? where rowid=? and POLNO=? and PDATE=? and PTYPE=?",
        {QStringLiteral("visa"), 7, p1, d, t});
    // With no rowid known, a subselect with limit 1 picks a single row among identical ones, so
    // one delete removes one twin only.
    add("SQLite keyless delete without a known rowid: the first twin",
        [&](QVariantList *v) { return lite.remove(nullDate, {}, v); },
        "delete from PAY where rowid=(select rowid from PAY where POLNO=? and PDATE is null and PTYPE=? limit 1)", {p1, t});
    add("Firebird keyless update: one row of the twins",
        [&](QVariantList *v) { return fb.update(row, edited, {}, v); },
        "update PAY set PTYPE=? where POLNO=? and PDATE=? and PTYPE=? rows 1", {QStringLiteral("visa"), p1, d, t});
    // Both calls append to the same list: b and 1001 from the update, then 1001 from the delete.
    add("keyed update and delete by key",
        [&](QVariantList *v) {
            const QString update =
                agents.update({QStringLiteral("1001"), QStringLiteral("a")}, {QStringLiteral("1001"), QStringLiteral("b")}, {}, v);
            return update + QLatin1Char('|') + agents.remove({QStringLiteral("1001"), QStringLiteral("b")}, {}, v);
        },
        "update AGENT set FNAME=? where AGENT=?|delete from AGENT where AGENT=?",
        {QStringLiteral("b"), QStringLiteral("1001"), QStringLiteral("1001")});
    // Same old and new record: an empty string and nothing bound.
    add("an update without a change is no statement",
        [&](QVariantList *v) { return lite.update(row, row, 7, v); }, "", {});
    add("count with the filter", [&](QVariantList *) { return fb.count(QStringLiteral("POLNO=?")); },
        "select count(*) from PAY where POLNO=?", {});

    for (const Text &c : cases) {
        EXPECT_EQ(c.sql, QString::fromLatin1(c.expectedSql)) << c.what;
        EXPECT_EQ(c.values, c.expectedValues) << c.what;
    }
    // A keyless SQLite table pages by keyset and reads rowids. Keyless Firebird does neither, but
    // the keyed Firebird table pages by keyset.
    EXPECT_TRUE(lite.pagesByKeyset() && lite.readsRowIds());
    EXPECT_FALSE(fb.pagesByKeyset() || fb.readsRowIds()) << "Firebird's row identity is not bound back";
    EXPECT_TRUE(fbAgents.pagesByKeyset());
    // Per these checks, true for a keyless row whose first order value is known, and false when
    // that value is null or the table is keyed.
    EXPECT_TRUE(lite.leavesNulls(row));
    EXPECT_FALSE(lite.leavesNulls(Record{QVariant(), d, QVariant(), t})) << "a row whose first value is null";
    EXPECT_FALSE(agents.leavesNulls({QStringLiteral("1001"), QStringLiteral("x")})) << "keys are never null";
    // The condition used for rows whose first order field is null.
    EXPECT_EQ(lite.firstIsNull(), QStringLiteral("POLNO is null"));
}
