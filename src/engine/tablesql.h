#pragma once
// The statements a table dataset sends, as text with "?" for every value: pages in the
// table's order, the key (or row identity) that starts the next page, look-ups, counts,
// inserts, updates and deletes. A value without a database: it knows the table's
// columns by field number, its key, its order and the server's dialect of SQL, and
// nothing else, so every text it makes can be checked on its own.
//
// A table without a unique key is ordered by its order fields and then by the row
// identity where the server has one that can be bound back (SQLite's rowid); pages
// then continue after the last row read as on a keyed table. Without that identity
// (Firebird) pages are taken by position.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include "dialect.h"

namespace engine {

using Record = QVector<QVariant>;

// One equality of a read: the field's column equals the value (null: "is null").
struct ColumnCondition
{
    int field;
    QVariant value;
};

class TableSql
{
public:
    TableSql() = default;
    // `columns` holds the column name of each field number, empty for a field that is
    // no column; `keys` and `order` are field numbers. Without keys the order is used.
    // The columns of `fixedText` (CHAR) are read without their padding blanks on
    // Firebird, which pads them on the wire to their full width in bytes.
    TableSql(DriverKind kind, QString table, QVector<QString> columns, QVector<int> keys, QVector<int> order,
             const QVector<int> &fixedText = {});

    bool keyed() const { return !m_keys.isEmpty(); }
    const QVector<int> &keys() const { return m_keys; }
    // Pages continue after a row: by the key, or by the order and the row identity.
    bool pagesByKeyset() const { return keyed() || m_rowIds; }
    // Every select returns the row identity after the columns (see rowIdColumn()).
    bool readsRowIds() const { return m_rowIds; }
    int rowIdColumn() const { return int(m_selected.size()); }

    // "A=? and B is null": the conditions in order, values appended to `values`.
    QString where(const QList<ColumnCondition> &conditions, QVariantList *values) const;
    // The table's order (key, or order fields then row identity), ascending or not.
    QString orderBy(bool descending) const;
    // The rows after (or before) a row in the table's order; nulls sort first.
    QString keyset(const Record &row, const QVariant &rowId, bool after, QVariantList *values) const;
    // Whether the rows before `row` leave out those whose first order field is null
    // (they sort before every other): a walk backward reads them (firstIsNull()) when
    // the rows with a value run out. Keys are never null.
    bool leavesNulls(const Record &row) const;
    QString firstIsNull() const;
    // A select of every column; `limit` 0 reads all rows from `offset`.
    QString select(const QString &where, const QString &order, int limit, qint64 offset) const;
    // The rows whose `field` is one of `count` values, each value's rows together in
    // the table's order. Only the columns of `fields` (field numbers, in that order,
    // no row identity) when given.
    QString selectIn(int field, int count, const QVector<int> &fields = {}) const;
    // The rows whose `field` lies between two values, both included; only the columns
    // of `fields` when given. Each value's rows come together in the table's order,
    // except on Firebird, which sends them in no order (the reader groups them).
    QString selectRange(int field, const QVector<int> &fields = {}) const;
    // The order fields that follow `field` in a read-ahead batch which the server does
    // not order by and the reader puts its rows of each value in (see serverorder.h):
    // on Firebird all of them, elsewhere none.
    QVector<int> runOrderAfterRead(int field) const;
    // One column of the first row that matches.
    QString lookup(int resultField, const QString &where) const;
    // The columns of `fields` of every row that matches, in the table's order.
    QString selectColumns(const QVector<int> &fields, const QString &where) const;
    QString count(const QString &where) const;
    // The row of a record: by key, by row identity, or by all its old values.
    QString rowMatch(const Record &row, const QVariant &rowId, QVariantList *values) const;
    // "insert into T (A,B) values (?,?)" for the non-null values; empty when none.
    QString insert(const Record &row, QVariantList *values) const;
    // "update T set A=? where ..." for the changed values; empty when none changed. The
    // update touches exactly one row also where twins share all values.
    QString update(const Record &oldRow, const Record &row, const QVariant &rowId, QVariantList *values) const;
    QString remove(const Record &row, const QVariant &rowId, QVariantList *values) const;
    // The identity of the row an insert just stored (needs the same connection).
    QString lastRowId() const;

    // The insert and changed-values lists of any table, by the column names of the
    // record's fields (empty name: no column).
    static QString insertText(const QString &table, const QVector<QString> &columns, const Record &row,
                              QVariantList *values);
    static QStringList assignments(const QVector<QString> &columns, const Record &oldRow, const Record &row,
                                   QVariantList *values);

private:
    QString orderLedBy(int field) const;
    QVector<int> runOrder(int field) const;
    QString columnList(const QVector<int> &fields) const;
    QString selectOf(const QString &columnList, const QString &where, const QString &order, int limit,
                     qint64 offset) const;
    QString pageClause(int limit, qint64 offset) const;
    QString oneRow(const QString &verb, const Record &oldRow, const QVariant &rowId, QVariantList *values) const;
    const QString &name(int field) const { return m_columns.at(field); }

public:
    // The column of a field number; empty for a field that is no column.
    const QString &columnOf(int field) const { return m_columns.at(field); }

private:

    DriverKind m_kind = DriverKind::Sqlite;
    QString m_table;
    QVector<QString> m_columns;
    QVector<int> m_keys;
    QVector<int> m_order;    // the order fields (the key on a keyed table)
    QVector<int> m_selected; // the fields read by every select, in column order
    QVector<QString> m_columnTexts; // each field's column as selected (empty: no column)
    bool m_rowIds = false;
    QString m_columnList;
};

} // namespace engine
