#pragma once
// A batch read: the rows of a table whose field holds one of some coming values, read
// in one statement (see TableDataset::readAhead). Everything the read needs is a plain
// value here (statement text, bound values, the columns' fields and types), so that
// the read can run on another thread while the dataset goes on; the functions below
// plan it and put the rows it returns in order, and touch nothing else.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>
#include <vector>

#include "field.h"
#include "keyrange.h"

namespace engine {

using Record = QVector<QVariant>;

// A result column of a batch read: the field of the row it fills, as that field holds
// it. `trimmed`: a fixed-width text the server sends padded with blanks.
struct BatchColumn
{
    int field = -1;
    FieldType type = FieldType::String;
    QString name;
    bool trimmed = false;
};

struct BatchRead
{
    int field = -1;     // the field the batch is read by
    int fieldCount = 0; // of a row
    QVector<BatchColumn> columns;
    int rowIdColumn = -1; // the result column of the row identity; -1 when not read
    QString sql;
    QVariantList bound;
    // Read by a range: the range, the places in it sought, and the result column of
    // `field`.
    std::optional<KeyRange> range;
    std::vector<bool> wanted;
    qsizetype keyColumn = -1;
    // Read by a list: the texts (Dataset::keyText) of the values sought.
    QStringList sought;
    // The fields that order the rows of one value when the server sent them ordered by
    // `field` alone (see TableSql::runOrderAfterRead); empty when it sent them in order.
    QVector<int> runOrder;
};

// The rows a batch read returned: each with its row identity (when read) and its place
// in the range (when read by a range).
struct BatchRows
{
    QVector<Record> rows;
    QVector<QVariant> ids;
    QVector<qint64> places;
};

// A range is read when it spans at most this many places for every value sought in it,
// so that the server reads at most a few times the rows wanted.
constexpr qint64 kRangeSpread = 4;

// Plans the bound values of a read of the coming `values` of the field (`keys`: the same
// values as the field holds them, null where there is none): by one range of the field
// when they lie close together on a number line (see KeyRange) and the read's key
// column is known, taking the values in their coming order for as long as they stay
// close and at least as many as a list of `listLength` would take; otherwise by the
// list of the first `listLength` values, filled up to that length with the last so that
// the statement is prepared once. True when it planned a range.
bool planBatchValues(BatchRead &read, const QVariantList &values, const QVariantList &keys, FieldType type,
                     int listLength);

// The value of a result column as its field holds it.
QVariant batchColumnValue(QVariant raw, const BatchColumn &column);

// Adds a row read, where column(c, batchColumn) gives result column c as `batchColumn`
// holds it (the value as read when `batchColumn` is null): a row of a range whose place
// is not sought is passed over.
template<typename Column>
void collectBatchRow(const BatchRead &read, const Column &column, BatchRows &rows)
{
    if (read.range) {
        const std::optional<qint64> at =
            read.range->offset(column(int(read.keyColumn), &read.columns.at(read.keyColumn)));
        if (!at || !read.wanted[size_t(*at)])
            return;
        rows.places << *at;
    }
    Record row(read.fieldCount);
    for (int c = 0; c < read.columns.size(); ++c)
        row[read.columns[c].field] = column(c, &read.columns[c]);
    rows.rows << std::move(row);
    if (read.rowIdColumn >= 0)
        rows.ids << column(read.rowIdColumn, nullptr);
}

// Puts the rows of each value together, in the table's order.
void orderBatchRows(const BatchRead &read, BatchRows &rows);

// Puts rows that came in the server's own order together by their place in a range of
// `span` places, lowest first, each place's rows in the order they came: one counting
// pass, where a sort by value would compare texts. Rows that came in order are left.
void groupByPlace(BatchRows &rows, qint64 span);

// Rows that came ordered by `field` alone: the rows of each value are put in the order
// of the fields `order`, as the server orders them (compareAsServer).
void putRunsInOrder(QVector<Record> &rows, int field, const QVector<int> &order);

// Whether the batch seeks `key` (a value as the field holds it).
bool batchSeeks(const BatchRead &read, const QVariant &key);

} // namespace engine
