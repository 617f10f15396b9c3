/*
 * Plans a batch read of the rows for several coming key values, either as one close range of the
 * key or as a fixed-length list, then filters and orders the rows returned. planBatchValues fills
 * the BatchRead's range and wanted flags, or its sought texts, together with the bound values;
 * collectBatchRow and batchSeeks read that same state, and orderBatchRows regroups the rows by
 * place in the range before ordering each value's run as the server would.
 */
#include "batchplan.h"

#include <QSet>
#include <algorithm>
#include <numeric>

#include "dataset.h"
#include "dialect.h"
#include "serverorder.h"

namespace engine {

namespace {

// The range of the coming keys, taken in their coming order for as long as they stay
// close together; nullopt when it would take fewer values than a list.
std::optional<KeyRange> rangeOf(const QVariantList &keys, FieldType type, int listLength, std::vector<bool> *wanted)
{
    KeyRange range(type);
    QSet<qint64> sought; // the places of the values sought
    QVector<QVariant> taken;
    qsizetype count = 0;
    for (const QVariant &key : keys) {
        // A missing value is counted as covered but widens nothing.
        if (key.isNull()) {
            ++count;
            continue;
        }
        KeyRange wider = range;
        if (!wider.add(key))
            break;
        const qint64 place = *wider.place(key);
        // The range may span at most kRangeSpread places per distinct place sought: with three
        // places sought, at most twelve; the first key that would exceed this ends the range.
        if (wider.span() > kRangeSpread * (sought.size() + (sought.contains(place) ? 0 : 1)))
            break;
        range = wider;
        sought.insert(place);
        taken << key;
        ++count;
    }
    // A range covering fewer keys than the list would take is rejected, so a range never does less
    // work than the list.
    if (range.isEmpty() || count < qMin(keys.size(), qsizetype(listLength)))
        return std::nullopt;
    // The places in the range that are sought, so that a row read is kept or passed
    // over by its number alone.
    wanted->assign(size_t(range.span()), false);
    for (const QVariant &key : taken)
        (*wanted)[size_t(*range.offset(key))] = true;
    return range;
}

} // namespace

bool planBatchValues(BatchRead &read, const QVariantList &values, const QVariantList &keys, FieldType type,
                     int listLength)
{
    // Clears the previous plan so a reused BatchRead keeps nothing from it.
    read.range.reset();
    read.wanted.clear();
    read.sought.clear();
    read.keyColumn = -1;
    for (qsizetype c = 0; c < read.columns.size(); ++c)
        if (read.columns.at(c).field == read.field)
            read.keyColumn = c;
    if (read.keyColumn >= 0) {
        read.range = rangeOf(keys, type, listLength, &read.wanted);
        if (read.range) {
            read.bound = {read.range->low(), read.range->high()};
            return true;
        }
        // Without a range the key column is not needed for filtering.
        read.keyColumn = -1;
    }
    QVariantList bound = values.mid(0, listLength);
    // Values [a, b] with listLength 4 are bound as [a, b, b, b]; no values leave the list empty.
    while (!bound.isEmpty() && bound.size() < listLength)
        bound << bound.last();
    // Only the keys that match the bound values are sought.
    for (qsizetype i = 0; i < keys.size() && i < listLength; ++i)
        if (!keys.at(i).isNull())
            read.sought << Dataset::keyText(keys.at(i));
    read.bound = std::move(bound);
    return false;
}

QVariant batchColumnValue(QVariant raw, const BatchColumn &column)
{
    // Trims before conversion so padded fixed text compares equal to its stored value; nulls pass
    // through.
    if (column.trimmed && column.type == FieldType::FixedString && !raw.isNull())
        raw = trimFixedText(raw.toString());
    return Field::convert(raw, column.type, 0, column.name);
}

void orderBatchRows(const BatchRead &read, BatchRows &rows)
{
    if (read.range)
        groupByPlace(rows, read.range->span());
    putRunsInOrder(rows.rows, read.field, read.runOrder);
}

void groupByPlace(BatchRows &rows, qint64 span)
{
    QVector<qint64> &places = rows.places;
    if (std::is_sorted(places.cbegin(), places.cend()))
        return;
    // Counting sort, stable: next[p+1] counts place p, and the prefix sum turns the counts into
    // each place's first slot. Places [2, 0, 2] with span 3 give counts [0, 1, 0, 2], prefix [0,
    // 1, 1, 3], and the rows land in slots 1, 0, 2.
    std::vector<qsizetype> next(size_t(span) + 1, 0); // where each place's rows go next
    for (qint64 p : places)
        ++next[size_t(p) + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    QVector<Record> grouped(rows.rows.size());
    QVector<QVariant> ids(rows.ids.size());
    QVector<qint64> groupedPlaces(places.size());
    for (qsizetype i = 0; i < places.size(); ++i) {
        const qsizetype to = next[size_t(places.at(i))]++;
        grouped[to] = std::move(rows.rows[i]);
        // ids is empty when the row identity was not read, and then stays empty.
        if (!ids.isEmpty())
            ids[to] = std::move(rows.ids[i]);
        groupedPlaces[to] = places.at(i);
    }
    rows.rows = std::move(grouped);
    rows.ids = std::move(ids);
    places = std::move(groupedPlaces);
}

void putRunsInOrder(QVector<Record> &rows, int field, const QVector<int> &order)
{
    if (order.isEmpty())
        return;
    const auto before = [&order](const Record &a, const Record &b) { return precedesAsServer(a, b, order); };
    for (qsizetype start = 0; start < rows.size();) {
        qsizetype end = start + 1;
        // Rows of one value must already be adjacent; a run ends at the first row the server would
        // compare as different.
        while (end < rows.size() && compareAsServer(rows.at(end).at(field), rows.at(start).at(field)) == 0)
            ++end;
        if (end - start > 1)
            std::stable_sort(rows.begin() + start, rows.begin() + end, before);
        start = end;
    }
}

bool batchSeeks(const BatchRead &read, const QVariant &key)
{
    if (key.isNull())
        return false;
    // A key outside the range has no offset and is not sought.
    if (read.range) {
        const std::optional<qint64> at = read.range->offset(key);
        return at && read.wanted[size_t(*at)];
    }
    return read.sought.contains(Dataset::keyText(key));
}

} // namespace engine
