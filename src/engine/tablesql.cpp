#include "tablesql.h"

namespace engine {

namespace {
const QString kRowId = QStringLiteral("rowid");
}

TableSql::TableSql(DriverKind kind, QString table, QVector<QString> columns, QVector<int> keys, QVector<int> order,
                   const QVector<int> &fixedText)
    : m_kind(kind), m_table(std::move(table)), m_columns(std::move(columns)), m_keys(std::move(keys))
{
    QStringList names;
    m_columnTexts.resize(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        if (!m_columns.at(i).isEmpty()) {
            m_selected << i;
            m_columnTexts[i] = m_kind == DriverKind::Firebird && fixedText.contains(i)
                ? QStringLiteral("trim(trailing from %1)").arg(m_columns.at(i))
                : m_columns.at(i);
            names << m_columnTexts.at(i);
        }
    m_order = keyed() ? m_keys : order.isEmpty() ? m_selected : std::move(order);
    m_rowIds = !keyed() && m_kind == DriverKind::Sqlite;
    if (m_rowIds)
        names << kRowId;
    m_columnList = names.join(QLatin1Char(','));
}

QString TableSql::where(const QList<ColumnCondition> &conditions, QVariantList *values) const
{
    QStringList parts;
    for (const ColumnCondition &c : conditions) {
        if (c.value.isNull()) {
            parts << name(c.field) + QStringLiteral(" is null");
            continue;
        }
        parts << name(c.field) + QStringLiteral("=?");
        *values << c.value;
    }
    return parts.join(QStringLiteral(" and "));
}

QString TableSql::orderBy(bool descending) const
{
    QStringList parts;
    for (int i : m_order)
        parts << name(i) + (descending ? QStringLiteral(" desc") : QString());
    if (m_rowIds)
        parts << kRowId + (descending ? QStringLiteral(" desc") : QString());
    return parts.join(QLatin1Char(','));
}

// (c1 > ?) or (c1 = ? and c2 > ?) or ..., with the row identity last; a null sorts
// before every value. After a row whose first value is known, "c1 >= ?" comes first,
// so the server starts at that value in c1's index and reads no row before it; before
// such a row "c1 <= ?" comes first, so it reads that index backward from the value,
// and the rows whose c1 is null, which sort before all others, are left out (see
// leavesNulls).
QString TableSql::keyset(const Record &row, const QVariant &rowId, bool after, QVariantList *values) const
{
    struct Term
    {
        QString column;
        QVariant value;
    };
    QVector<Term> terms;
    for (int i : m_order)
        terms << Term{name(i), row.at(i)};
    if (m_rowIds)
        terms << Term{kRowId, rowId};
    QStringList alternatives;
    for (int i = 0; i < terms.size(); ++i) {
        const Term &t = terms.at(i);
        if (!after && t.value.isNull())
            continue; // nothing sorts before a null
        QStringList parts;
        for (int j = 0; j < i; ++j) {
            if (terms.at(j).value.isNull()) {
                parts << terms.at(j).column + QStringLiteral(" is null");
            } else {
                parts << terms.at(j).column + QStringLiteral("=?");
                *values << terms.at(j).value;
            }
        }
        if (t.value.isNull()) {
            parts << t.column + QStringLiteral(" is not null");
        } else if (after) {
            parts << t.column + QStringLiteral(">?");
            *values << t.value;
        } else if (i == 0) {
            parts << t.column + QStringLiteral("<?"); // its nulls are read apart (leavesNulls)
            *values << t.value;
        } else {
            parts << QStringLiteral("(%1<? or %1 is null)").arg(t.column);
            *values << t.value;
        }
        alternatives << QLatin1Char('(') + parts.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    if (alternatives.isEmpty())
        return QStringLiteral("1=0");
    QString text = QLatin1Char('(') + alternatives.join(QStringLiteral(" or ")) + QLatin1Char(')');
    if (terms.size() > 1 && !terms.first().value.isNull()) {
        values->prepend(terms.first().value);
        text = terms.first().column + (after ? QStringLiteral(">=? and ") : QStringLiteral("<=? and ")) + text;
    }
    return text;
}

bool TableSql::leavesNulls(const Record &row) const
{
    return !keyed() && !m_order.isEmpty() && !row.at(m_order.first()).isNull();
}

QString TableSql::firstIsNull() const
{
    return m_order.isEmpty() ? QString() : name(m_order.first()) + QStringLiteral(" is null");
}

QString TableSql::pageClause(int limit, qint64 offset) const
{
    if (limit <= 0 && offset <= 0)
        return {};
    if (limit <= 0)
        return m_kind == DriverKind::Sqlite ? QStringLiteral(" limit -1 offset %1").arg(offset)
                                            : QStringLiteral(" offset %1 rows").arg(offset);
    if (m_kind == DriverKind::Sqlite)
        return QStringLiteral(" limit %1 offset %2").arg(limit).arg(offset);
    return QStringLiteral(" offset %1 rows fetch next %2 rows only").arg(offset).arg(limit);
}

QString TableSql::select(const QString &where, const QString &order, int limit, qint64 offset) const
{
    return selectOf(m_columnList, where, order, limit, offset);
}

QString TableSql::selectOf(const QString &columnList, const QString &where, const QString &order, int limit,
                           qint64 offset) const
{
    QString sql = QStringLiteral("select %1 from %2").arg(columnList, m_table);
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order;
    return sql + pageClause(limit, offset);
}

QString TableSql::selectIn(int field, int count, const QVector<int> &fields) const
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return selectOf(columnList(fields), QStringLiteral("%1 in (%2)").arg(name(field), marks.join(QLatin1Char(','))),
                    orderLedBy(field), 0, 0);
}

// Firebird is not asked to order a range: it then reads the field's index into a
// bitmap and the rows in the order they are stored, about a microsecond a row less
// than walking the index row by row, and the reader groups the rows by value itself.
QString TableSql::selectRange(int field, const QVector<int> &fields) const
{
    return selectOf(columnList(fields), QStringLiteral("%1 between ? and ?").arg(name(field)),
                    m_kind == DriverKind::Firebird ? QString() : orderLedBy(field), 0, 0);
}

// The columns of `fields`, in that order, without the row identity; every column
// (and the row identity where read) when `fields` is empty.
QString TableSql::columnList(const QVector<int> &fields) const
{
    if (fields.isEmpty())
        return m_columnList;
    QStringList names;
    for (int i : fields)
        names << m_columnTexts.at(i);
    return names.join(QLatin1Char(','));
}

// The table's order with `field` first, so that each value's rows come together. The
// field is named once: "order by POLNO,POLNO" is not the order of POLNO's index, and
// Firebird then reads every row of the batch and sorts them before it sends the first,
// where "order by POLNO" walks the index and sends rows as it reads. For the same
// reason Firebird is asked for the field's order alone where more order fields follow
// (runOrderAfterRead()).
QString TableSql::orderLedBy(int field) const
{
    QStringList parts{name(field)};
    if (m_kind != DriverKind::Firebird)
        for (int i : runOrder(field))
            parts << name(i);
    if (m_rowIds)
        parts << kRowId;
    return parts.join(QLatin1Char(','));
}

QVector<int> TableSql::runOrder(int field) const
{
    QVector<int> order;
    for (int i : m_order)
        if (i != field)
            order << i;
    return order;
}

QVector<int> TableSql::runOrderAfterRead(int field) const
{
    return m_kind == DriverKind::Firebird ? runOrder(field) : QVector<int>();
}

QString TableSql::lookup(int resultField, const QString &where) const
{
    return QStringLiteral("select %1 from %2 where %3").arg(name(resultField), m_table, where)
        + (m_kind == DriverKind::Sqlite ? QStringLiteral(" limit 1") : QStringLiteral(" rows 1"));
}

QString TableSql::selectColumns(const QVector<int> &fields, const QString &where) const
{
    return selectOf(columnList(fields), where, orderBy(false), 0, 0);
}

QString TableSql::count(const QString &where) const
{
    QString sql = QStringLiteral("select count(*) from %1").arg(m_table);
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    return sql;
}

QString TableSql::rowMatch(const Record &row, const QVariant &rowId, QVariantList *values) const
{
    if (!keyed() && m_rowIds && !rowId.isNull()) {
        *values << rowId;
        return kRowId + QStringLiteral("=?");
    }
    QList<ColumnCondition> parts;
    for (int i : keyed() ? m_keys : m_selected)
        parts << ColumnCondition{i, row.at(i)};
    return where(parts, values);
}

// An update or delete of exactly one row. A row without key is matched by all its
// old values, so that a row someone else changed meanwhile is left alone, and by its
// identity where the server has one; without identity the first of identical twins
// is taken.
QString TableSql::oneRow(const QString &verb, const Record &oldRow, const QVariant &rowId, QVariantList *values) const
{
    if (keyed())
        return verb + QStringLiteral(" where ") + rowMatch(oldRow, QVariant(), values);
    QList<ColumnCondition> all;
    for (int i : m_selected)
        all << ColumnCondition{i, oldRow.at(i)};
    if (m_rowIds && !rowId.isNull()) {
        *values << rowId;
        return verb + QStringLiteral(" where rowid=? and ") + where(all, values);
    }
    const QString match = where(all, values);
    if (m_kind == DriverKind::Sqlite)
        return verb + QStringLiteral(" where rowid=(select rowid from %1 where %2 limit 1)").arg(m_table, match);
    return verb + QStringLiteral(" where ") + match + QStringLiteral(" rows 1");
}

QString TableSql::update(const Record &oldRow, const Record &row, const QVariant &rowId, QVariantList *values) const
{
    const QStringList sets = assignments(m_columns, oldRow, row, values);
    if (sets.isEmpty())
        return {};
    return oneRow(QStringLiteral("update %1 set %2").arg(m_table, sets.join(QLatin1Char(','))), oldRow, rowId, values);
}

QString TableSql::remove(const Record &row, const QVariant &rowId, QVariantList *values) const
{
    return oneRow(QStringLiteral("delete from %1").arg(m_table), row, rowId, values);
}

QString TableSql::lastRowId() const
{
    return m_rowIds ? QStringLiteral("select last_insert_rowid()") : QString();
}

QString TableSql::insert(const Record &row, QVariantList *values) const
{
    return insertText(m_table, m_columns, row, values);
}

QString TableSql::insertText(const QString &table, const QVector<QString> &columns, const Record &row,
                             QVariantList *values)
{
    QStringList names, marks;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).isEmpty() || row.at(i).isNull())
            continue;
        names << columns.at(i);
        marks << QStringLiteral("?");
        *values << row.at(i);
    }
    if (names.isEmpty())
        return {};
    return QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

QStringList TableSql::assignments(const QVector<QString> &columns, const Record &oldRow, const Record &row,
                                  QVariantList *values)
{
    QStringList sets;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).isEmpty() || oldRow.at(i) == row.at(i))
            continue;
        sets << columns.at(i) + QStringLiteral("=?");
        *values << row.at(i);
    }
    return sets;
}

} // namespace engine
