#include "tabledataset.h"

#include <QSet>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

#include "batchplan.h"
#include "connection.h"
#include "fieldtypehints.h"
#include "keyrange.h"
#include "serverorder.h"
#include "sqlitestatement.h"
#include "platform/error.h"

namespace engine {

TableDataset::TableDataset(Connection *connection, const QString &tableName, const QString &name, QObject *parent)
    : Dataset(name.isEmpty() ? tableName : name, parent), m_connection(connection), m_table(tableName)
{
}

// A batch still read in the background is waited for: its rows are for this dataset.
TableDataset::~TableDataset()
{
    dropPrefetch();
}

void TableDataset::setTableName(const QString &table)
{
    close();
    m_table = table;
}

void TableDataset::setKeyFields(const QStringList &fields)
{
    close();
    m_keys = fields;
}

Connection &TableDataset::db() const
{
    if (!m_connection || !m_connection->isOpen())
        throw platform::Error(QStringLiteral("%1: the table %2 has no open database").arg(objectName(), m_table));
    return *m_connection;
}

void TableDataset::doOpen()
{
    Connection &c = db();
    bool declared = false;
    for (const auto &f : fields())
        declared = declared || f->isData();
    if (!declared) {
        const QSqlRecord columns = c.tableColumns(m_table);
        if (columns.isEmpty())
            throw DbError(DbErrorKind::Other, QStringLiteral("%1: Table does not exist: %2").arg(objectName(), m_table));
        for (int i = 0; i < columns.count(); ++i) {
            const QSqlField column = columns.field(i);
            const auto hint = FieldTypeHints::find(column.name());
            addField(FieldDef(column.name(), hint ? hint->type : fieldTypeOfColumn(column, c.dialect()),
                              hint ? hint->size : qMax(0, column.length())));
        }
    }
    const QStringList keys = m_keys.isEmpty() ? c.primaryKey(m_table) : m_keys;
    QVector<int> keyIndexes, orderIndexes;
    for (const QString &k : keys)
        keyIndexes << fieldByName(k)->index();
    for (const QString &k : m_orderFields)
        orderIndexes << fieldByName(k)->index();
    QVector<QString> columns(fieldCount());
    QVector<int> fixedText;
    m_selectedFields.clear();
    for (const auto &f : fields())
        if (f->isData()) {
            columns[f->index()] = f->name();
            m_selectedFields << f.get();
            if (f->type() == FieldType::FixedString)
                fixedText << f->index();
        }
    m_sql = TableSql(c.dialect().kind(), m_table, columns, keyIndexes, orderIndexes, fixedText);
    m_shapedSql.clear();
    m_readAheadSql.clear();
    m_readRangeSql.clear();
    m_readAhead.forget();
    closeCursor();
    clearPage();
    m_offset = 0;
    m_detached = false;
}

void TableDataset::doClose()
{
    dropPrefetch();
    m_shapedSql.clear();
    m_lookupCache.clear();
    m_readAhead.forget();
    closeCursor();
    clearPage();
}

void TableDataset::filterChanged()
{
    m_lookupCache.clear();
    closeCursor();
    m_atEnd = m_atStart = false;
    clearPage();
    m_offset = 0;
}

// A result column as `field` holds it (the value as read without a field): a
// fixed-width text without the blanks a server pads it with.
QVariant TableDataset::valueOf(const Rows &rows, int column, const Field *field) const
{
    if (!field)
        return rows.value(column);
    if (field->type() == FieldType::FixedString && m_connection->dialect().padsFixedText()) {
        const QVariant raw = rows.value(column);
        return Field::convert(raw.isNull() ? raw : QVariant(trimFixedText(raw.toString())), field->type(), 0, field->name());
    }
    return rows.valueAs(column, field->type(), field->name());
}

// Runs a read and hands every row to onRow(column), where column(c, field) gives the
// value of result column c as `field` holds it (the value as read when `field` is
// null); onRow returns false to stop. The statement is kept where the connection can
// keep it (see Connection::selectKept).
template<typename OnRow>
void TableDataset::read(const QString &sql, const QVariantList &values, OnRow onRow)
{
    Connection &c = db();
    if (computingDerivedFields())
        c.holdRead();
    Rows rows = c.selectKept(sql, values);
    while (rows.next())
        if (!onRow([&](int column, const Field *field) { return valueOf(rows, column, field); }))
            break;
}

Record TableDataset::rowOf(const auto &column, Page *page) const
{
    Record row = rowOf(column, m_selectedFields);
    if (m_sql.readsRowIds())
        page->ids << column(m_sql.rowIdColumn(), nullptr);
    return row;
}

// A row of a read whose columns are those of `fields`, without the row identity.
Record TableDataset::rowOf(const auto &column, const QVector<const Field *> &fields) const
{
    Record row(fieldCount());
    for (int c = 0; c < fields.size(); ++c)
        row[fields[c]->index()] = column(c, fields[c]);
    return row;
}

TableDataset::Page TableDataset::fetch(const QString &sql, const QVariantList &values)
{
    Page page;
    read(sql, values, [&](const auto &column) {
        page.rows << rowOf(column, &page);
        return true;
    });
    return page;
}

QString TableDataset::filterWhere(const QList<Condition> &conditions, QVariantList *values) const
{
    QList<ColumnCondition> all;
    for (const QList<Condition> *list : {&filterConditions(), &conditions})
        for (const Condition &c : *list)
            all << ColumnCondition{c.field, c.value};
    return m_sql.where(all, values);
}

namespace {
QString both(const QString &a, const QString &b)
{
    return a.isEmpty() ? b : b.isEmpty() ? a : a + QStringLiteral(" and ") + b;
}
} // namespace

// The text of a read made for every row (first page, locate, look-up), kept by its
// shape: the kind of read, the fields of the filter and the conditions, and which of
// their values are null. `values` gets the bound values as filterWhere() gives them.
template<typename Build>
const QString &TableDataset::shapedSql(int read, const QList<Condition> &conditions, QVariantList *values, Build build)
{
    QVector<int> shape{read, m_pageSize};
    for (const QList<Condition> *list : {&filterConditions(), &conditions})
        for (const Condition &c : *list)
            shape << (c.value.isNull() ? -1 - c.field : c.field);
    auto it = m_shapedSql.constFind(shape);
    if (it != m_shapedSql.constEnd()) {
        for (const QList<Condition> *list : {&filterConditions(), &conditions})
            for (const Condition &c : *list)
                if (!c.value.isNull())
                    *values << c.value;
        return *it;
    }
    return *m_shapedSql.insert(shape, build(filterWhere(conditions, values)));
}

// A page of rows in the table's order from `where` (and `offset`) on. On Firebird the
// select stays open, so that the next page of a walk reads on from it instead of
// sorting and skipping the rows before it again.
TableDataset::Page TableDataset::forwardPage(const QString &where, const QVariantList &values, qint64 offset)
{
    closeCursor();
    Connection &c = db();
    if (c.dialect().kind() != DriverKind::Firebird)
        return fetch(m_sql.select(where, m_sql.orderBy(false), m_pageSize, offset), values);
    if (computingDerivedFields())
        c.holdRead();
    m_cursor = c.openCursor(m_sql.select(where, m_sql.orderBy(false), 0, offset), values);
    m_cursorEpoch = c.readEpoch();
    m_cursorBackward = false;
    return readCursor();
}

// A page of rows in the table's order that ends `fromEnd` rows before the last row
// (Firebird, table paged by position). The select, in reverse order, stays open, so
// that a walk backward reads on from it as a walk forward does.
TableDataset::Page TableDataset::backwardPage(const QString &where, const QVariantList &values, qint64 fromEnd)
{
    closeCursor();
    Connection &c = db();
    if (computingDerivedFields())
        c.holdRead();
    m_cursor = c.openCursor(m_sql.select(where, m_sql.orderBy(true), 0, qMax<qint64>(0, fromEnd)), values);
    m_cursorEpoch = c.readEpoch();
    m_cursorBackward = true;
    return readBackward();
}

// The next page of the backward select, in the table's order.
TableDataset::Page TableDataset::readBackward()
{
    Page page = readCursor();
    std::reverse(page.rows.begin(), page.rows.end());
    std::reverse(page.ids.begin(), page.ids.end());
    return page;
}

TableDataset::Page TableDataset::readCursor()
{
    Page page;
    try {
        Rows rows = m_connection->cursor(m_cursor);
        while (page.rows.size() < m_pageSize && rows.next())
            page.rows << rowOf([&](int column, const Field *field) { return valueOf(rows, column, field); }, &page);
    } catch (const DbError &) {
        closeCursor();
        throw;
    }
    if (page.rows.size() < m_pageSize)
        closeCursor(); // read to its end
    return page;
}

bool TableDataset::cursorOpen() const
{
    return m_cursor && m_connection && m_cursorEpoch == m_connection->readEpoch() && m_connection->hasCursor(m_cursor);
}

void TableDataset::closeCursor()
{
    if (m_cursor && m_connection)
        m_connection->closeCursor(m_cursor);
    m_cursor = 0;
}

void TableDataset::setPage(Page page, int index, Record &row)
{
    m_atEnd = m_atStart = false;
    m_page = std::move(page.rows);
    m_pageIds = std::move(page.ids);
    m_pageUnread.clear();
    m_index = index;
    row = m_page.at(index);
}

// The page is the one row just written or read alone.
void TableDataset::setSingleRow(const Record &row, const QVariant &id)
{
    closeCursor();
    m_atEnd = m_atStart = false;
    m_page = {row};
    m_pageIds = id.isNull() ? QVector<QVariant>() : QVector<QVariant>{id};
    m_pageUnread.clear();
    m_index = 0;
}

// No page: the dataset stands on no row.
void TableDataset::clearPage()
{
    m_page.clear();
    m_pageIds.clear();
    m_pageUnread.clear();
    m_index = -1;
}

namespace {
enum ShapedRead { FirstPage = -1, LocateByKey = -2 }; // look-ups use their result field
} // namespace

bool TableDataset::doFirst(Record &row)
{
    closeCursor();
    m_offset = 0;
    m_detached = false;
    // Rows of a batch that read some columns only are taken where the rest can be read
    // by key when asked for.
    const ReadAheadBatch::Run *ahead = readAheadRows({});
    if (ahead && (m_batchUnread.isEmpty() || keyed())) {
        if (ahead->count == 0) {
            clearPage();
            return false;
        }
        const bool shortPage = ahead->count < m_pageSize;
        setPage({m_readAhead.rows(*ahead, m_pageSize), m_readAhead.ids(*ahead, m_pageSize)}, 0, row);
        m_pageUnread = m_batchUnread;
        m_atStart = true;
        m_atEnd = shortPage;
        return true;
    }
    QVariantList values;
    Page page;
    if (db().dialect().kind() == DriverKind::Firebird) {
        page = forwardPage(filterWhere({}, &values), values, 0);
    } else {
        const QString &sql = shapedSql(FirstPage, {}, &values, [this](const QString &where) {
            return m_sql.select(where, m_sql.orderBy(false), m_pageSize, 0);
        });
        page = fetch(sql, values);
    }
    if (page.rows.isEmpty()) {
        clearPage();
        return false;
    }
    const bool shortPage = page.rows.size() < m_pageSize;
    setPage(std::move(page), 0, row);
    m_atStart = true;
    m_atEnd = shortPage;
    return true;
}

bool TableDataset::doLast(Record &row)
{
    closeCursor();
    QVariantList values;
    const QString where = filterWhere({}, &values);
    if (m_sql.pagesByKeyset()) {
        Page page = fetch(m_sql.select(where, m_sql.orderBy(true), m_pageSize, 0), values);
        if (page.rows.isEmpty())
            return false;
        const bool shortPage = page.rows.size() < m_pageSize;
        std::reverse(page.rows.begin(), page.rows.end());
        std::reverse(page.ids.begin(), page.ids.end());
        const int index = int(page.rows.size()) - 1;
        setPage(std::move(page), index, row);
        m_atEnd = true;
        m_atStart = shortPage;
        m_detached = false;
        return true;
    }
    // Paged by position: the count gives the position of the last page; the rows come
    // from a backward select that a walk backward reads on from.
    const qint64 total = recordCount();
    if (total == 0)
        return false;
    Page page = backwardPage(where, values, 0);
    if (page.rows.isEmpty())
        return false;
    const bool shortPage = page.rows.size() < m_pageSize;
    m_offset = shortPage ? 0 : qMax<qint64>(0, total - page.rows.size());
    const int index = int(page.rows.size()) - 1;
    setPage(std::move(page), index, row);
    m_atEnd = true;
    m_atStart = m_offset == 0;
    m_detached = false;
    return true;
}

bool TableDataset::doNext(Record &row)
{
    if (m_index < 0 || m_detached)
        return false;
    if (m_index + 1 < m_page.size()) {
        row = m_page.at(++m_index);
        return true;
    }
    if (m_atEnd)
        return false;
    Page page;
    if (cursorOpen() && !m_cursorBackward) {
        page = readCursor();
        if (!page.rows.isEmpty())
            m_offset += m_page.size();
    } else {
        QVariantList values;
        QString where = filterWhere({}, &values);
        if (m_sql.pagesByKeyset()) {
            where = both(where, m_sql.keyset(m_page.at(m_index), pageId(m_index), true, &values));
            page = forwardPage(where, values, 0);
        } else {
            page = forwardPage(where, values, m_offset + m_page.size());
            if (!page.rows.isEmpty())
                m_offset += m_page.size();
        }
    }
    if (page.rows.isEmpty()) {
        m_atEnd = true;
        return false;
    }
    const bool shortPage = page.rows.size() < m_pageSize;
    setPage(std::move(page), 0, row);
    m_atEnd = shortPage;
    return true;
}

bool TableDataset::doPrior(Record &row)
{
    if (m_index < 0 || m_detached)
        return false;
    if (m_index > 0) {
        row = m_page.at(--m_index);
        return true;
    }
    if (m_atStart)
        return false;
    Page page;
    if (cursorOpen() && m_cursorBackward) {
        page = readBackward();
        if (page.rows.isEmpty())
            m_offset = 0;
        return priorPage(std::move(page), row);
    }
    closeCursor();
    QVariantList values;
    QString where = filterWhere({}, &values);
    if (m_sql.pagesByKeyset()) {
        const Record &first = m_page.at(m_index);
        where = both(where, m_sql.keyset(first, pageId(m_index), false, &values));
        page = fetch(m_sql.select(where, m_sql.orderBy(true), m_pageSize, 0), values);
        if (page.rows.size() < m_pageSize && m_sql.leavesNulls(first)) {
            // The rows with a value ran out: those whose first order field is null
            // come before them.
            QVariantList nullValues;
            const QString nullWhere = both(filterWhere({}, &nullValues), m_sql.firstIsNull());
            Page more = fetch(m_sql.select(nullWhere, m_sql.orderBy(true), m_pageSize - int(page.rows.size()), 0), nullValues);
            page.rows << more.rows;
            page.ids << more.ids;
        }
        std::reverse(page.rows.begin(), page.rows.end());
        std::reverse(page.ids.begin(), page.ids.end());
    } else {
        if (m_offset == 0)
            return false;
        // Paged by position: the rows before the page, read backward from the page's
        // first row on.
        page = backwardPage(where, values, recordCount() - m_offset);
    }
    return priorPage(std::move(page), row);
}

// Lands on the last row of the page before the current one; a short page (or none)
// is the start of the table.
bool TableDataset::priorPage(Page page, Record &row)
{
    if (page.rows.isEmpty()) {
        m_atStart = true;
        return false;
    }
    const bool reachedStart = page.rows.size() < m_pageSize;
    if (!m_sql.pagesByKeyset())
        m_offset = reachedStart ? 0 : qMax<qint64>(0, m_offset - page.rows.size());
    const int index = int(page.rows.size()) - 1;
    setPage(std::move(page), index, row);
    m_atStart = reachedStart || (!m_sql.pagesByKeyset() && m_offset == 0);
    return true;
}

bool TableDataset::doLocate(const QList<Condition> &conditions, Record &row)
{
    closeCursor();
    if (keyed()) {
        if (const ReadAheadBatch::Run *ahead = readAheadRows(conditions)) {
            if (ahead->count == 0)
                return false;
            m_detached = false;
            setPage({{m_readAhead.row(ahead->start)}, {}}, 0, row);
            m_pageUnread = m_batchUnread;
            return true;
        }
    }
    if (m_sql.pagesByKeyset()) {
        // The first matching row in the table's order; the pages go on after it.
        const LookupKey key = lookupKeyOf(conditions, -1);
        Page page;
        if (const HeldAnswers *held = keyed() ? heldAnswers() : nullptr; held && held->rows.contains(key)) {
            page = held->rows.value(key);
        } else {
            const quint64 epoch = db().readEpoch();
            QVariantList values;
            const QString &sql = shapedSql(LocateByKey, conditions, &values, [this](const QString &where) {
                return m_sql.select(where, m_sql.orderBy(false), 1, 0);
            });
            page = fetch(sql, values);
            if (keyed())
                keepHeldAnswer(epoch, [&](HeldAnswers &held) { held.rows.insert(key, page); });
        }
        if (page.rows.isEmpty())
            return false;
        m_detached = false;
        setPage(std::move(page), 0, row);
        return true;
    }
    // Paged by position: the position is needed, so walk the pages.
    const int pageSize = qMax(m_pageSize, 256);
    QVariantList values;
    const QString where = filterWhere({}, &values);
    for (qint64 offset = 0;; offset += pageSize) {
        Page page = fetch(m_sql.select(where, m_sql.orderBy(false), pageSize, offset), values);
        for (int i = 0; i < page.rows.size(); ++i) {
            if (matches(page.rows.at(i), conditions)) {
                m_offset = offset;
                m_detached = false;
                setPage(std::move(page), i, row);
                return true;
            }
        }
        if (page.rows.size() < pageSize)
            return false;
    }
}

TableDataset::LookupKey TableDataset::lookupKeyOf(const QList<Condition> &conditions, int resultField)
{
    LookupKey key;
    key.resultField = resultField;
    if (conditions.size() == 1) {
        key.field = conditions.first().field;
        key.values = keyText(conditions.first().value);
    } else {
        for (const Condition &c : conditions)
            key.values += QString::number(c.field) + QLatin1Char('=') + keyText(c.value) + QChar(0x1f);
    }
    return key;
}

// The answers kept for the read now held; nullptr outside a held read. Answers of an
// earlier read, or of this one before a write, are dropped.
TableDataset::HeldAnswers *TableDataset::heldAnswers()
{
    if (m_cachesLookups || !m_connection || !m_connection->holdsRead())
        return nullptr;
    HeldAnswers &held = m_lookupCache.held;
    if (held.epoch != m_connection->readEpoch())
        held = {m_connection->readEpoch(), {}, {}};
    return &held;
}

// Keeps an answer read when the epoch was `epoch`, if it was read in the read held now
// (the read may have begun with it) and nothing was written since.
void TableDataset::keepHeldAnswer(quint64 epoch, const std::function<void(HeldAnswers &)> &keep)
{
    if (m_connection && m_connection->readEpoch() == epoch)
        if (HeldAnswers *held = heldAnswers())
            keep(*held);
}

QVariant TableDataset::doLookup(const QList<Condition> &conditions, int resultField)
{
    const LookupKey cacheKey = lookupKeyOf(conditions, resultField);
    if (const HeldAnswers *held = heldAnswers()) {
        auto it = held->lookups.constFind(cacheKey);
        if (it != held->lookups.constEnd())
            return *it;
    }
    if (m_cachesLookups) {
        auto it = m_lookupCache.answers.constFind(cacheKey);
        if (it == m_lookupCache.answers.constEnd() && keepAnswersOfAllRows(cacheKey))
            it = m_lookupCache.answers.constFind(cacheKey);
        if (it != m_lookupCache.answers.constEnd())
            return *it;
    }
    const ReadAheadBatch::Run *ahead = readAheadRows(conditions);
    if (ahead && batchHolds(resultField))
        return ahead->count == 0 ? QVariant() : m_readAhead.row(ahead->start).at(resultField);
    QVariantList values;
    const Field &result = *field(resultField);
    const QString &sql = shapedSql(resultField, conditions, &values,
                                   [&](const QString &where) { return m_sql.lookup(resultField, where); });
    QVariant found;
    const quint64 epoch = db().readEpoch();
    read(sql, values, [&](const auto &column) {
        found = column(0, &result);
        return false;
    });
    if (m_cachesLookups)
        m_lookupCache.answers.insert(cacheKey, found);
    keepHeldAnswer(epoch, [&](HeldAnswers &held) { held.lookups.insert(cacheKey, found); });
    return found;
}

namespace {
// Look-ups of a code table that keeps its answers: after this many values sought by a
// statement each, the table's answers for every row are read at once.
constexpr int kLookupsBeforeAllRows = 4;
} // namespace

// A code table looked up for the rows of a report answers each value once; with many
// values, one read of the sought field and the result field of every row (the first
// row of a value in the table's order answers for it) replaces a statement per value,
// each a round trip to a server. A value that no row holds is still sought by its own
// statement. Look-ups on more than one field are left to their statements. False when
// nothing was read.
bool TableDataset::keepAnswersOfAllRows(const LookupKey &sought)
{
    if (sought.field < 0 || ++m_lookupCache.sought < kLookupsBeforeAllRows)
        return false;
    const int keyField = sought.field;
    const std::pair<int, int> shape{keyField, sought.resultField};
    if (m_lookupCache.allRowsRead.contains(shape))
        return false;
    m_lookupCache.allRowsRead.insert(shape);
    QVariantList values;
    const QString where = filterWhere({}, &values);
    const QString sql = m_sql.selectColumns({keyField, sought.resultField}, where);
    const Field *key = field(keyField);
    const Field *result = field(sought.resultField);
    read(sql, values, [&](const auto &column) {
        const LookupKey k{sought.resultField, keyField, keyText(column(0, key))};
        if (!m_lookupCache.answers.contains(k))
            m_lookupCache.answers.insert(k, column(1, result));
        return true;
    });
    return true;
}

bool TableDataset::reread(const Record &keyRow, const QVariant &id, Record &row)
{
    QVariantList values;
    const QString where = m_sql.rowMatch(keyRow, id, &values);
    Page page = fetch(m_sql.select(where, QString(), 0, 0), values);
    if (page.rows.isEmpty())
        return false;
    for (int i = 0; i < row.size(); ++i)
        if (field(i)->isData())
            row[i] = page.rows.first().at(i);
    return true;
}

// The columns of the current row that its batch did not read (see unreadFields): only
// keyed tables take such rows, so the row is found again by its key.
bool TableDataset::doReadUnread(Record &row)
{
    if (!keyed() || !reread(row, {}, row))
        return false;
    if (m_index >= 0 && m_index < m_page.size()) {
        m_page[m_index] = row;
        if (m_page.size() == 1)
            m_pageUnread.clear();
    }
    return true;
}

void TableDataset::doInsert(Record &row, bool)
{
    m_lookupCache.clear();
    m_readAhead.forget();
    QVariantList values;
    const QString insert = m_sql.insert(row, &values);
    if (insert.isEmpty())
        throw DbError(DbErrorKind::MissingValue, QStringLiteral("%1: the new row has no values").arg(objectName()));
    db().exec(insert, values);
    QVariant id;
    if (m_sql.readsRowIds())
        id = db().scalar(m_sql.lastRowId());
    if (m_sql.pagesByKeyset()) {
        reread(row, id, row); // picks up the column defaults
        m_detached = false;
    } else {
        m_detached = true;
    }
    setSingleRow(row, id);
}

// A row of a keyed table is written only as it was read: in one transaction the
// stored row is read again and compared with the row as it was when the edit began,
// field by field as this dataset reads them, and a row someone else changed or removed
// meanwhile is refused (ChangedMeanwhile, naming the fields) instead of overwritten.
// The transaction makes the read and the write one step: on SQLite it holds the write
// lock from its start, on Firebird a row changed after its snapshot fails the update
// as a conflict, which is tried again. A row without key is matched by all its old
// values, so there no row changes.
void TableDataset::doUpdate(const Record &oldRow, Record &row)
{
    m_lookupCache.clear();
    m_readAhead.forget();
    QVariantList values;
    const QVariant id = pageId(m_index);
    const QString update = m_sql.update(oldRow, row, id, &values);
    if (update.isEmpty())
        return;
    Connection &c = db();
    retryingConflicts(c, [&] {
        std::optional<Transaction> own;
        if (!c.inTransaction())
            own.emplace(c);
        if (keyed())
            refuseIfChanged(oldRow);
        if (c.exec(update, values) == 0)
            throw DbError(DbErrorKind::ChangedMeanwhile,
                          QStringLiteral("%1: Record not found or changed by another user").arg(objectName()));
        if (own)
            own->commit();
    });
    if (keyed()) {
        reread(row, id, row);
        setSingleRow(row, id);
    } else if (m_index >= 0 && m_index < m_page.size()) {
        m_page[m_index] = row;
    }
}

void TableDataset::refuseIfChanged(const Record &oldRow)
{
    Record stored = oldRow;
    if (!reread(oldRow, {}, stored))
        throw DbError(DbErrorKind::ChangedMeanwhile,
                      QStringLiteral("%1: the row was removed by another user").arg(objectName()));
    QStringList changed;
    for (int i = 0; i < stored.size(); ++i) {
        const Field *f = field(i);
        if (f->isData() && !m_sql.columnOf(i).isEmpty() && stored.at(i) != oldRow.at(i))
            changed << f->name();
    }
    if (!changed.isEmpty())
        throw DbError(DbErrorKind::ChangedMeanwhile, QStringLiteral("%1: changed by another user meanwhile: %2")
                                                         .arg(objectName(), changed.join(QStringLiteral(", "))))
            .withChanged(changed);
}

// After the row is gone: the row after it in the table's order, else the one before.
bool TableDataset::landAfter(const Record &row, const QVariant &id, Record &landed)
{
    QVariantList values;
    const QString where = both(filterWhere({}, &values), m_sql.keyset(row, id, true, &values));
    Page page = fetch(m_sql.select(where, m_sql.orderBy(false), m_pageSize, 0), values);
    if (!page.rows.isEmpty()) {
        setPage(std::move(page), 0, landed);
        return true;
    }
    setSingleRow(row, id);
    if (doPrior(landed))
        return true;
    clearPage();
    return false;
}

bool TableDataset::doDelete(const Record &row, Record &landed)
{
    m_lookupCache.clear();
    m_readAhead.forget();
    QVariantList values;
    const QVariant id = pageId(m_index);
    db().exec(m_sql.remove(row, id, &values), values);
    if (m_sql.pagesByKeyset()) {
        m_detached = false;
        return landAfter(row, id, landed);
    }
    // By position: read the page again from the same position.
    const qint64 position = m_detached ? 0 : m_offset + m_index;
    QVariantList v;
    const QString where = filterWhere({}, &v);
    Page page = fetch(m_sql.select(where, m_sql.orderBy(false), m_pageSize, qMax<qint64>(0, position)), v);
    m_detached = false;
    if (!page.rows.isEmpty()) {
        m_offset = position;
        setPage(std::move(page), 0, landed);
        return true;
    }
    if (position > 0) {
        m_offset = position;
        setSingleRow(row, QVariant());
        if (doPrior(landed))
            return true;
    }
    clearPage();
    return false;
}

bool TableDataset::doRefresh(Record &row)
{
    m_lookupCache.clear();
    m_readAhead.forget();
    closeCursor();
    if (m_index < 0 || m_index >= m_page.size())
        return false;
    if (!m_sql.pagesByKeyset()) {
        QVariantList values;
        const QString where = filterWhere({}, &values);
        Page page = fetch(m_sql.select(where, m_sql.orderBy(false), m_pageSize, m_offset), values);
        if (page.rows.isEmpty() || m_index >= page.rows.size())
            return false;
        const int index = m_index;
        setPage(std::move(page), index, row);
        return true;
    }
    Record current = m_page.at(m_index);
    const QVariant id = pageId(m_index);
    if (!reread(current, id, current))
        return false;
    setSingleRow(current, id);
    row = current;
    return true;
}

// Reading ahead is for tables read by statements that see one stored state while the
// connection holds its read; code tables keep their own look-up answers.
bool TableDataset::readsAhead() const
{
    return m_connection && m_connection->canHoldRead() && !m_cachesLookups;
}

// Values are matched as the server compares them: converted to the field's type, a
// fixed-width text without the blanks the server pads it with.
QVariant TableDataset::readAheadValue(int field, const QVariant &value) const
{
    const Field &f = *this->field(field);
    QVariant v = Field::convert(value, f.type(), 0, f.name());
    if (f.type() == FieldType::FixedString && !v.isNull() && m_connection->dialect().padsFixedText())
        v = trimFixedText(v.toString());
    return v;
}

QString TableDataset::readAheadKey(int field, const QVariant &value) const
{
    return keyText(readAheadValue(field, value));
}

// The run of rows read ahead for a value of a field; nullptr when the last batch was
// not read for it, or was read in a read that has ended since.
const ReadAheadBatch::Run *TableDataset::readAheadRun(int field, const QVariant &value) const
{
    if (m_readAhead.field() != field || value.isNull() || !m_connection->holdsRead())
        return nullptr;
    // A row's look-ups and reads ask for the same value one after the other.
    LastRun &last = m_lastRun;
    const quint64 epoch = m_connection->readEpoch();
    if (last.field == field && last.epoch == epoch && last.batch == m_readAhead.generation()
        && last.value.typeId() == value.typeId() && last.value == value)
        return last.run;
    last = {field, epoch, m_readAhead.generation(), value,
            m_readAhead.byRange() ? m_readAhead.findValue(field, epoch, readAheadValue(field, value))
                                  : m_readAhead.find(field, epoch, readAheadKey(field, value))};
    return last.run;
}

bool TableDataset::hasReadAhead(int field, const QVariant &value, const QVector<int> &columns) const
{
    if (!readAheadRun(field, value))
        return false;
    if (columns.isEmpty())
        return m_batchUnread.isEmpty();
    return std::all_of(columns.cbegin(), columns.cend(), [this](int c) { return batchHolds(c); });
}

// The coming values a batch reads: on SQLite as many as the look-ups of about one
// progress step of a report use, since its read ends at each turn of the event loop
// and the batch with it; on the Firebird server, where the read lasts the whole pass
// and every statement is a round trip, sixteen times as many.
int TableDataset::batchValues() const
{
    return prefetches() ? 16 * kReadAheadRows : kReadAheadRows;
}

// The coming values a batch is asked for: on Firebird those of the next batch too,
// which is read in the background.
int TableDataset::readAheadValues() const
{
    return prefetches() ? 2 * batchValues() : batchValues();
}

// Firebird reads the next batch on the connection's background thread while the pass
// works through the batch at hand; the server then reads its rows while this program
// computes, instead of one waiting for the other. SQLite's reads stay on one thread.
bool TableDataset::prefetches() const
{
    return m_connection && m_connection->dialect().kind() == DriverKind::Firebird;
}

// One statement reads the rows of the first values (see planBatch): taken from the
// batch read in the background when it holds the first value, otherwise read now. On
// Firebird the batch of the values after them is then started in the background where
// the pass will need it: in a report's pass, whose read lasts until the pass ends, and
// once a pass has gone through a whole batch in one read. A window that shows a few
// rows, in a read that ends at the next turn of the event loop, would throw the batch
// away and wait for it first.
void TableDataset::readAhead(int field, const QVariantList &values, const QVector<int> &columns)
{
    const bool passedABatch = m_readAhead.field() == field && m_connection && m_connection->holdsRead()
        && m_readAhead.epoch() == m_connection->readEpoch();
    m_readAhead.forget();
    if (values.isEmpty() || !readsAhead())
        return;
    db().holdRead();
    if (!db().holdsRead())
        return;
    const QVector<const Field *> fields = batchFields(field, columns);
    if (!takePrefetched(field, values.first(), fields)) {
        Batch batch = planBatch(field, values.mid(0, batchValues()), fields);
        BatchRows rows;
        read(batch.read.sql, batch.read.bound, [&](const auto &column) {
            collectBatchRow(
                batch.read, [&](int c, const BatchColumn *col) { return column(c, col ? batch.fields.at(c) : nullptr); },
                rows);
            return true;
        });
        orderBatchRows(batch.read, rows);
        keepBatch(batch.read, rows, db().readEpoch());
    }
    if (!prefetches() || !(passedABatch || ReadPass::active()))
        return;
    qsizetype covered = 0; // the first values, which the batch holds
    while (covered < values.size() && (values.at(covered).isNull() || readAheadRun(field, values.at(covered))))
        ++covered;
    startPrefetch(field, values.mid(covered, batchValues()), fields);
}

// The fields a batch reads: those of `columns` with `field` and the key, or all when
// `columns` is empty; m_batchUnread marks the others. Each column costs the server and
// the client work for every row, whether the pass uses it or not.
QVector<const Field *> TableDataset::batchFields(int field, const QVector<int> &columns)
{
    m_batchUnread.clear();
    if (columns.isEmpty())
        return m_selectedFields;
    QVector<bool> wanted(fieldCount(), false);
    for (int c : columns)
        wanted[c] = true;
    wanted[field] = true;
    for (int k : m_sql.keys())
        wanted[k] = true;
    for (int o : m_sql.runOrderAfterRead(field))
        wanted[o] = true;
    QVector<const Field *> fields;
    QVector<bool> unread(fieldCount(), false);
    for (const Field *f : m_selectedFields) {
        if (wanted.at(f->index()))
            fields << f;
        else
            unread[f->index()] = true;
    }
    if (fields.size() == m_selectedFields.size())
        return m_selectedFields;
    m_batchUnread = unread;
    return fields;
}

// The text of a batch read of `fields` by `field`, made once.
const QString &TableDataset::batchSql(QHash<QString, QString> &texts, int field, const QVector<const Field *> &fields,
                                      const std::function<QString(const QVector<int> &)> &make)
{
    QVector<int> numbers;
    if (!m_batchUnread.isEmpty())
        for (const Field *f : fields)
            numbers << f->index();
    QString key = QString::number(field);
    for (int n : numbers)
        key += QLatin1Char(',') + QString::number(n);
    auto text = texts.constFind(key);
    if (text == texts.constEnd())
        text = texts.insert(key, make(numbers));
    return *text;
}

// A batch read of the values (see planBatchValues), as a plain value that can be read
// on another thread, with the fields of its columns.
TableDataset::Batch TableDataset::planBatch(int field, const QVariantList &values, const QVector<const Field *> &fields)
{
    Batch batch;
    batch.fields = fields;
    BatchRead &read = batch.read;
    read.field = field;
    read.fieldCount = fieldCount();
    const bool pads = m_connection->dialect().padsFixedText();
    for (const Field *f : fields)
        read.columns << BatchColumn{f->index(), f->type(), f->name(), pads};
    if (m_batchUnread.isEmpty() && m_sql.readsRowIds())
        read.rowIdColumn = m_sql.rowIdColumn();
    read.runOrder = m_sql.runOrderAfterRead(field);
    QVariantList keys;
    keys.reserve(values.size());
    for (const QVariant &v : values)
        keys << (v.isNull() ? QVariant() : readAheadValue(field, v));
    const bool byRange = planBatchValues(read, values, keys, this->field(field)->type(), kReadAheadRows);
    read.sql = batchSql(byRange ? m_readRangeSql : m_readAheadSql, field, fields, [&](const QVector<int> &numbers) {
        return byRange ? m_sql.selectRange(field, numbers) : m_sql.selectIn(field, kReadAheadRows, numbers);
    });
    return batch;
}

void TableDataset::keepBatch(BatchRead &read, BatchRows &rows, quint64 epoch)
{
    if (read.range)
        m_readAhead.keepRange(read.field, epoch, std::move(rows.rows), std::move(rows.ids), *read.range,
                              std::move(read.wanted), rows.places);
    else
        m_readAhead.keep(read.field, epoch, std::move(rows.rows), std::move(rows.ids), read.sought,
                         [](const QVariant &v) { return keyText(v); });
}

// Starts reading the batch of `values` in the background. The read gets a copy of its
// plan and fills rows of its own: it touches no field, dataset or statement text of
// this dataset. Its statement is counted here, where it is asked for.
void TableDataset::startPrefetch(int field, const QVariantList &values, const QVector<const Field *> &fields)
{
    if (values.isEmpty())
        return;
    auto p = std::make_unique<Prefetch>();
    p->batch = planBatch(field, values, fields);
    p->epoch = db().readEpoch();
    const auto read = std::make_shared<const BatchRead>(p->batch.read);
    const auto rows = std::make_shared<BatchRows>();
    p->done = m_connection->readInBackground(
        read->sql, read->bound,
        [read, rows](const BackgroundRow &row) {
            collectBatchRow(
                *read,
                [&row](int c, const BatchColumn *col) { return col ? batchColumnValue(row.value(c), *col) : row.value(c); },
                *rows);
        },
        [read, rows] { orderBatchRows(*read, *rows); });
    if (!p->done.valid())
        return; // not read in the background: the batch is read when it is needed
    p->rows = rows;
    m_connection->countStatement();
    m_prefetch = std::move(p);
}

// Keeps the batch read in the background when it was read in the read still held and
// with nothing written since, for this field and these columns, and seeks `value`: the
// pass has reached it. A read of it that failed fails here, as a read now would have.
bool TableDataset::takePrefetched(int field, const QVariant &value, const QVector<const Field *> &fields)
{
    if (!m_prefetch)
        return false;
    const std::unique_ptr<Prefetch> p = std::move(m_prefetch);
    p->done.wait();
    if (p->epoch != db().readEpoch() || p->batch.read.field != field || p->batch.fields != fields
        || !batchSeeks(p->batch.read, readAheadValue(field, value)))
        return false;
    p->done.get(); // raises the read's error
    keepBatch(p->batch.read, *p->rows, p->epoch);
    if (readAheadRun(field, value))
        return true;
    m_readAhead.forget();
    return false;
}

void TableDataset::dropPrefetch()
{
    if (const std::unique_ptr<Prefetch> p = std::move(m_prefetch))
        p->done.wait();
}

// The rows read ahead that answer a read whose filter and conditions together are one
// equality on the read-ahead field; nullptr when the batch cannot answer it.
const ReadAheadBatch::Run *TableDataset::readAheadRows(const QList<Condition> &conditions) const
{
    const QList<Condition> &filter = filterConditions();
    if (m_readAhead.field() < 0 || filter.size() + conditions.size() != 1)
        return nullptr;
    const Condition &c = filter.isEmpty() ? conditions.first() : filter.first();
    return readAheadRun(c.field, c.value);
}

// The rows of the current page from the current one on, then those before it.
QVariantList TableDataset::comingValues(int field, int count) const
{
    QVariantList values;
    if (m_index < 0 || m_index >= m_page.size())
        return values;
    for (int i = m_index; i < m_page.size() && values.size() < count; ++i)
        values << m_page.at(i).at(field);
    for (int i = m_index - 1; i >= 0 && values.size() < count; --i)
        values << m_page.at(i).at(field);
    return values;
}

int TableDataset::recordCount()
{
    checkActive();
    QVariantList values;
    const QString where = filterWhere({}, &values);
    return db().scalar(m_sql.count(where), values).toInt();
}

} // namespace engine
