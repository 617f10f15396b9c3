/*
 * Holds one batch of read-ahead rows, found either by value text (keep, then find) or by place in
 * a key range (keepRange, then findValue). Each keep clears the other mode's look-up, so only one
 * of them answers. A run is the span of adjacent rows of one value. Look-ups miss for another
 * field or epoch, and all miss after forget.
 */
#include "readaheadbatch.h"

namespace engine {

void ReadAheadBatch::keep(int field, quint64 epoch, QVector<Record> rows, QVector<QVariant> ids, const QStringList &sought,
                          const std::function<QString(const QVariant &)> &keyOf)
{
    QHash<QString, Run> runs;
    Run *run = nullptr; // the run of the value of the row before; valid until the next insert
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The value's text is made only when the value differs from the row before, so each run of
        // adjacent rows costs one hash look-up.
        if (i == 0 || rows.at(i).at(field) != rows.at(i - 1).at(field)) {
            run = &runs[keyOf(rows.at(i).at(field))];
            if (run->count == 0)
                run->start = i;
        }
        ++run->count;
    }
    // Its count stays 0, so find answers with an empty run rather than nullptr.
    for (const QString &s : sought)
        runs[s]; // a value without rows: found to have none
    m_rows = std::move(rows);
    m_ids = std::move(ids);
    m_runs = std::move(runs);
    m_range.reset();
    m_field = field;
    m_epoch = epoch;
    ++m_generation;
}

void ReadAheadBatch::keepRange(int field, quint64 epoch, QVector<Record> rows, QVector<QVariant> ids,
                               const KeyRange &range, std::vector<bool> sought, const QVector<qint64> &places)
{
    std::vector<Run> runs(sought.size());
    for (qsizetype i = 0; i < places.size(); ++i) {
        Run &run = runs[size_t(places.at(i))];
        if (run.count == 0)
            run.start = i;
        ++run.count;
    }
    m_rows = std::move(rows);
    m_ids = std::move(ids);
    m_runs.clear();
    m_range = range;
    m_sought = std::move(sought);
    m_places = std::move(runs);
    m_field = field;
    m_epoch = epoch;
    ++m_generation;
}

const ReadAheadBatch::Run *ReadAheadBatch::findValue(int field, quint64 epoch, const QVariant &value) const
{
    if (m_field != field || m_epoch != epoch || !m_range)
        return nullptr;
    const std::optional<qint64> at = m_range->offset(value);
    // A place outside the range or not sought gives nullptr; a sought place without rows gives a
    // run with count 0.
    return at && m_sought[size_t(*at)] ? &m_places[size_t(*at)] : nullptr;
}

void ReadAheadBatch::forget()
{
    m_field = -1;
    m_rows.clear();
    m_ids.clear();
    m_runs.clear();
    m_range.reset();
    m_sought.clear();
    m_places.clear();
    ++m_generation;
}

const ReadAheadBatch::Run *ReadAheadBatch::find(int field, quint64 epoch, const QString &key) const
{
    if (m_field != field || m_epoch != epoch)
        return nullptr;
    const auto it = m_runs.constFind(key);
    return it == m_runs.constEnd() ? nullptr : &*it;
}

} // namespace engine
