/*
 * Runs the query text on its connection with named parameters bound as positional values, and
 * reads every row into memory at open. Without declared data fields it builds fields from the
 * result; otherwise it matches columns to fields by name, by numbered namesake or by expression.
 * Setting the text or the connection closes the query first. Set parameters after the text,
 * because setParam checks names against it.
 */
#include "querydataset.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

#include "connection.h"
#include "fieldtypehints.h"
#include "platform/error.h"
#include "sqltext.h"

namespace engine {

namespace {

// The result column of each field (-1 for none; an empty name is no data field).
// A field takes the column of its name; a field "SUM_1" the second column named
// "SUM", "SUM_2" the third, whichever server named them (Firebird names every
// sum "SUM"); what is left takes, in order, the columns named after their
// expression ("sum(prem)"), as SQLite names them.
QVector<int> matchColumns(const QStringList &fields, const QStringList &columns)
{
    // There are three passes, each only for fields still without a column: the exact name, then a
    // numbered namesake, then the unused columns written as expressions. Example: fields SUM,
    // SUM_1 and TOTAL against columns SUM, SUM and sum(prem) map to 0, 1 and 2.
    QVector<int> columnOf(fields.size(), -1);
    QVector<bool> used(columns.size(), false);
    const auto take = [&](qsizetype field, qsizetype column) {
        columnOf[field] = int(column);
        used[column] = true;
    };
    // The column of the name, or the place-th of the columns of that name.
    const auto namesake = [&](const QString &name, qsizetype place) -> qsizetype {
        // Only columns of that name count, whatever their case. When the one at the sought place
        // is already taken, no later namesake is tried.
        for (qsizetype c = 0; c < columns.size(); ++c)
            if (columns.at(c).compare(name, Qt::CaseInsensitive) == 0 && place-- == 0)
                return used[c] ? -1 : c;
        return -1;
    };
    for (qsizetype f = 0; f < fields.size(); ++f)
        if (!fields.at(f).isEmpty())
            if (const qsizetype c = namesake(fields.at(f), 0); c >= 0)
                take(f, c);
    // Only suffixes 1 to 99 count, so SUM_0 or SUM_100 get no column here.
    static const QRegularExpression numbered(QStringLiteral("^(.+)_([1-9][0-9]?)$"));
    for (qsizetype f = 0; f < fields.size(); ++f) {
        if (fields.at(f).isEmpty() || columnOf[f] >= 0)
            continue;
        const QRegularExpressionMatch m = numbered.match(fields.at(f));
        if (m.hasMatch())
            if (const qsizetype c = namesake(m.captured(1), m.captured(2).toInt()); c >= 0)
                take(f, c);
    }
    // `next` only moves forward, so the remaining fields take the expression columns in order,
    // each at most once; the rest keep -1.
    qsizetype next = 0;
    for (qsizetype f = 0; f < fields.size(); ++f) {
        if (fields.at(f).isEmpty() || columnOf[f] >= 0)
            continue;
        while (next < columns.size() && (used[next] || !columns.at(next).contains(QLatin1Char('('))))
            ++next;
        if (next < columns.size())
            take(f, next);
    }
    return columnOf;
}

} // namespace

QueryDataset::QueryDataset(Connection *connection, const QString &name, QObject *parent)
    : RowsDataset(name, parent), m_connection(connection)
{
    setReadOnly(false);
}

void QueryDataset::setConnection(Connection *connection)
{
    close();
    m_connection = connection;
}

void QueryDataset::setSql(const QStringList &lines)
{
    close();
    m_sql = lines;
    // The old values are dropped because the new text may name other parameters; addSql keeps
    // them.
    m_params.clear();
}

void QueryDataset::open(const Statement &statement)
{
    // setSql clears the previous values, so only the statement's values are bound, and an unknown
    // name throws before anything is opened.
    setSql(statement.text);
    for (auto it = statement.values.cbegin(); it != statement.values.cend(); ++it)
        setParam(it.key(), it.value());
    open();
}

void QueryDataset::addSql(const QString &line)
{
    close();
    m_sql << line;
}

QStringList QueryDataset::paramNames() const
{
    QStringList names;
    for (const QString &n : sqltext::parameters(sqlText()))
        if (!names.contains(n, Qt::CaseInsensitive))
            names << n;
    return names;
}

void QueryDataset::setParam(const QString &name, const QVariant &value)
{
    if (!paramNames().contains(name, Qt::CaseInsensitive))
        throw platform::Error(QStringLiteral("%1: Parameter '%2' not found").arg(objectName(), name));
    // The value is stored under the upper-cased name, so :prm and :PRM set one value, which param
    // and boundText read the same way.
    m_params.insert(name.toUpper(), value);
}

QVariant QueryDataset::param(const QString &name) const
{
    return m_params.value(name.toUpper());
}

Connection &QueryDataset::connectionOrFail() const
{
    if (!m_connection || !m_connection->isOpen())
        throw platform::Error(QStringLiteral("%1: the query has no open database").arg(objectName()));
    return *m_connection;
}

QString QueryDataset::boundText(QVariantList *values) const
{
    QStringList names;
    const QString text = sqltext::positional(sqlText(), &names);
    // One value goes in for each name, in the order positional reports the names; a parameter
    // never set is bound as an empty QVariant.
    for (const QString &n : names)
        *values << m_params.value(n.toUpper());
    return text;
}

int QueryDataset::execSql()
{
    Connection &c = connectionOrFail();
    QVariantList values;
    const QString text = boundText(&values);
    return c.exec(text, values);
}

void QueryDataset::setRequestLive(const QString &table, const QStringList &keyFields)
{
    m_liveTable = table;
    m_liveKeys = keyFields;
}

int QueryDataset::recordCount()
{
    return RowsDataset::recordCount();
}


void QueryDataset::doOpen()
{
    Connection &c = connectionOrFail();
    QVariantList values;
    const QString text = boundText(&values);
    // The rows and the look-ups of their derived fields are read in one held read, so
    // that they show one state of the store.
    if (hasDerivedFields())
        c.holdRead();
    Rows query = c.select(text, values);

    const QSqlRecord columns = query.columns();
    // Fields come from the result only when no data field is declared; derived fields alone do not
    // count as declared.
    bool declared = false;
    for (const auto &f : fields())
        declared = declared || f->isData();
    m_dynamicFields = !declared;
    if (m_dynamicFields) {
        for (int i = 0; i < columns.count(); ++i) {
            const QSqlField column = columns.field(i);
            const auto hint = FieldTypeHints::find(column.name());
            FieldDef def(column.name(), hint ? hint->type : fieldTypeOfColumn(column, c.dialect()), hint ? hint->size : 0);
            // A name the result repeats gets the number of its place among its
            // namesakes (the second "SUM" is "SUM_1"), as declared fields name them.
            for (int n = 1; findField(def.name); ++n)
                def.name = column.name() + QStringLiteral("_%1").arg(n);
            // With SUM taken, a second SUM becomes SUM_1 (or SUM_2 if that is taken too), which
            // matchColumns sends to the second SUM column.
            addField(def);
        }
    }

    QStringList fieldNames, columnNames;
    // Non-data fields get an empty name, so no column is matched to them and their slot stays
    // empty in every row.
    for (const auto &f : fields())
        fieldNames << (f->isData() ? f->name() : QString());
    for (int i = 0; i < columns.count(); ++i)
        columnNames << columns.fieldName(i);
    const QVector<int> columnOf = matchColumns(fieldNames, columnNames);

    // Only when the dialect pads fixed-length text are non-null FixedString values trimmed.
    const bool trimFixed = c.dialect().padsFixedText();
    QVector<Record> rows;
    while (query.next()) {
        Record row(fieldCount());
        for (const auto &f : fields()) {
            const int col = columnOf[f->index()];
            if (col < 0)
                continue;
            QVariant raw = query.value(col);
            if (trimFixed && f->type() == FieldType::FixedString && !raw.isNull())
                raw = trimFixedText(raw.toString());
            row[f->index()] = Field::convert(raw, f->type(), 0, f->name());
        }
        rows << row;
    }
    setRows(std::move(rows));
}

void QueryDataset::doClose()
{
    clearRows();
    // Only fields made from a result are removed, so declared fields survive a reopen and new ones
    // are built from the next result.
    if (m_dynamicFields)
        removeDataFields();
    m_dynamicFields = false;
}

void QueryDataset::keyWhere(const Record &row, QString *where, QVariantList *values) const
{
    QStringList parts;
    for (const QString &k : m_liveKeys) {
        // Example: keys ID and LINE give "ID=? and LINE=?", with both values taken from the row by
        // field name.
        parts << k + QStringLiteral("=?");
        *values << row.at(fieldByName(k)->index());
    }
    *where = parts.join(QStringLiteral(" and "));
}

void QueryDataset::writeInsert(Record &row)
{
    QVariantList values;
    const QString insert = insertStatement(m_liveTable, row, &values);
    if (insert.isEmpty())
        throw DbError(DbErrorKind::MissingValue, QStringLiteral("%1: the new row has no values").arg(objectName()));
    connectionOrFail().exec(insert, values);
}

void QueryDataset::writeUpdate(const Record &oldRow, Record &row)
{
    QVariantList values;
    const QStringList sets = changedAssignments(oldRow, row, &values);
    if (sets.isEmpty())
        return;
    QString where;
    // The key comes from the old row, so a row whose key was changed is still found. Its values
    // follow the set values, matching the order of the placeholders in the text.
    keyWhere(oldRow, &where, &values);
    connectionOrFail().exec(QStringLiteral("update %1 set %2 where %3").arg(m_liveTable, sets.join(QLatin1Char(',')), where), values);
}

void QueryDataset::writeDelete(const Record &row)
{
    QString where;
    QVariantList values;
    keyWhere(row, &where, &values);
    connectionOrFail().exec(QStringLiteral("delete from %1 where %2").arg(m_liveTable, where), values);
}

} // namespace engine
