/*
 * Keeps rows in m_rows and, in m_view, the indexes of the rows that pass the filter, in order; the
 * cursor m_pos is a place in m_view. Moves go through at, which copies the stored row into the
 * caller's record. Inserts, updates and deletes call the write hooks first, then change m_rows and
 * m_view, and each one drops every look-up index.
 */
#include "rowsdataset.h"

namespace engine {

int RowsDataset::recordCount()
{
    checkActive();
    return int(m_view.size());
}

void RowsDataset::setRows(QVector<Record> rows)
{
    m_rows = std::move(rows);
    m_indexes.clear();
    filterChanged();
}

void RowsDataset::renumberFrom(int rowIndex, int by)
{
    // Every view entry walked is counted, renumbered or not, for renumberedEntries.
    m_renumbered += m_view.size();
    for (int &i : m_view)
        if (i >= rowIndex)
            i += by;
}

void RowsDataset::clearRows()
{
    m_renumbered = 0;
    m_rows.clear();
    m_view.clear();
    m_indexes.clear();
    m_pos = -1;
}

void RowsDataset::filterChanged()
{
    m_view.clear();
    const QList<Condition> &conditions = filterConditions();
    for (int i = 0; i < m_rows.size(); ++i)
        if (conditions.isEmpty() || matches(m_rows.at(i), conditions))
            m_view << i;
    m_indexes.clear();
    m_pos = m_view.isEmpty() ? -1 : 0;
}

bool RowsDataset::at(int pos, Record &row)
{
    if (pos < 0 || pos >= m_view.size())
        return false;
    m_pos = pos;
    const Record &stored = m_rows.at(m_view.at(pos));
    // A record of another size keeps its values beyond the stored ones and takes only the fields
    // both have.
    if (stored.size() == row.size()) {
        row = stored; // shared until the row is changed
        return true;
    }
    for (int i = 0; i < row.size() && i < stored.size(); ++i)
        row[i] = stored.at(i);
    return true;
}

bool RowsDataset::doFirst(Record &row)
{
    return at(0, row);
}

bool RowsDataset::doLast(Record &row)
{
    return at(int(m_view.size()) - 1, row);
}

bool RowsDataset::doNext(Record &row)
{
    return at(m_pos + 1, row);
}

bool RowsDataset::doPrior(Record &row)
{
    return m_pos > 0 && at(m_pos - 1, row);
}

bool RowsDataset::doLocate(const QList<Condition> &conditions, Record &row)
{
    for (int p = 0; p < m_view.size(); ++p)
        if (matches(m_rows.at(m_view.at(p)), conditions))
            return at(p, row);
    return false;
}

// The coming rows in the direction the cursor moves: forward unless the last batch
// started after the current row.
QVariantList RowsDataset::comingValues(int field, int count) const
{
    QVariantList values;
    if (m_pos < 0 || m_pos >= m_view.size())
        return values;
    values.reserve(count);
    // Example: after a read-ahead from place 10, a cursor at 5 reads places 5, 4 and 3 for count
    // 3. The first read-ahead goes forward, since the start mark is -1.
    const int step = m_aheadPos > m_pos ? -1 : 1;
    m_aheadPos = m_pos;
    for (int p = m_pos; p >= 0 && p < m_view.size() && values.size() < count; p += step)
        values << m_rows.at(m_view.at(p)).at(field);
    return values;
}

QVariant RowsDataset::doLookup(const QList<Condition> &conditions, int resultField)
{
    // The text by which the index knows a row: the key text of one key field, or those
    // of several, each closed by a unit separator.
    const auto indexKey = [&conditions](auto valueAt) {
        if (conditions.size() == 1)
            return keyText(valueAt(conditions.first()));
        QString key;
        for (const Condition &c : conditions) {
            key += keyText(valueAt(c));
            key += QLatin1Char('\x1f');
        }
        return key;
    };
    QVector<int> keyFields;
    keyFields.reserve(conditions.size());
    for (const Condition &c : conditions)
        keyFields << c.field;
    auto it = m_indexes.find(keyFields);
    if (it == m_indexes.end()) {
        QHash<QString, int> index;
        // The index is built over the filtered rows in view order. For a duplicate key it keeps
        // the first row, and it stores that row's index in m_rows rather than its place in the
        // view.
        for (int p = 0; p < m_view.size(); ++p) {
            const Record &r = m_rows.at(m_view.at(p));
            const QString key = indexKey([&r](const Condition &c) -> const QVariant & { return r.at(c.field); });
            if (!index.contains(key))
                index.insert(key, m_view.at(p));
        }
        it = m_indexes.insert(keyFields, index);
    }
    const QString key = indexKey([](const Condition &c) -> const QVariant & { return c.value; });
    const auto found = it->constFind(key);
    if (found == it->constEnd())
        return {};
    return m_rows.at(*found).at(resultField);
}

void RowsDataset::doInsert(Record &row, bool append)
{
    // The write hook runs first, so if it throws, the rows in memory are left as they were.
    writeInsert(row);
    // Appending, or having no current row, puts the row at the end; otherwise it goes before the
    // current row. Example: with view [0,2,4] at place 1 (row 2), the new row becomes row 2, the
    // view renumbers to [0,3,5] and then becomes [0,2,3,5], with the cursor on the new row at
    // place 1.
    const int rowIndex = (append || m_pos < 0) ? int(m_rows.size()) : m_view.at(m_pos);
    m_rows.insert(rowIndex, row);
    // A row added at the end moves no other row, so appending stays linear; only an
    // insert in the middle renumbers the rows after it.
    if (rowIndex < m_rows.size() - 1)
        renumberFrom(rowIndex, 1);
    const int viewPos = (append || m_pos < 0) ? int(m_view.size()) : m_pos;
    m_view.insert(viewPos, rowIndex);
    m_pos = viewPos;
    m_indexes.clear();
}

void RowsDataset::doUpdate(const Record &oldRow, Record &row)
{
    writeUpdate(oldRow, row);
    m_rows[m_view.at(m_pos)] = row;
    m_indexes.clear();
}

bool RowsDataset::doDelete(const Record &row, Record &landed)
{
    writeDelete(row);
    const int rowIndex = m_view.at(m_pos);
    m_rows.remove(rowIndex);
    m_view.remove(m_pos);
    renumberFrom(rowIndex + 1, -1);
    m_indexes.clear();
    if (m_view.isEmpty()) {
        m_pos = -1;
        return false;
    }
    // The cursor stays at its place, which now holds the following row, or moves back to the last
    // row when the deleted row was last. Example: view [0,3,5] at place 2 leaves [0,3] at place 1.
    return at(m_pos < m_view.size() ? m_pos : int(m_view.size()) - 1, landed);
}

} // namespace engine
