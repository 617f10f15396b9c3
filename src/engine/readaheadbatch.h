#pragma once
// The rows a table dataset read ahead for the coming rows of another dataset: all rows
// whose field holds one of a batch of values, read in one statement. Reads of the
// table on that field are answered from them while the read they came from is held.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

#include "keyrange.h"

namespace engine {

using Record = QVector<QVariant>;

class ReadAheadBatch
{
public:
    // The rows of one value: `count` rows from `start`.
    struct Run
    {
        qsizetype start = 0;
        qsizetype count = 0;
    };

    // Keeps `rows` (with their row identities `ids`, or none), in which the rows of one
    // value of `field` follow each other, read in the read numbered `epoch` for the
    // values whose texts are `sought`: a value sought without rows is known to have
    // none. `keyOf` gives the text of a row's value.
    void keep(int field, quint64 epoch, QVector<Record> rows, QVector<QVariant> ids, const QStringList &sought,
              const std::function<QString(const QVariant &)> &keyOf);
    // The same for rows read by a range of the field: `sought` marks the places of the
    // range sought, `places` gives each row's place. Its rows are found by their place,
    // without a text or a hash per row or look-up.
    void keepRange(int field, quint64 epoch, QVector<Record> rows, QVector<QVariant> ids, const KeyRange &range,
                   std::vector<bool> sought, const QVector<qint64> &places);
    void forget();

    // The rows of the value whose text is `key`, or nullptr when the batch was not read
    // for that value of that field, or was read in another read.
    const Run *find(int field, quint64 epoch, const QString &key) const;
    // Whether the batch was read by a range; then its rows are found by the value (as
    // the field holds it) with findValue.
    bool byRange() const { return m_range.has_value(); }
    const Run *findValue(int field, quint64 epoch, const QVariant &value) const;
    int field() const { return m_field; }
    // The number of the read the batch was read in.
    quint64 epoch() const { return m_epoch; }
    // Changes whenever the batch is kept or forgotten, so that an answer found in it can
    // be remembered for as long as it stands.
    quint64 generation() const { return m_generation; }
    const Record &row(qsizetype i) const { return m_rows.at(i); }
    // At most `max` rows of a run.
    QVector<Record> rows(const Run &run, qsizetype max) const { return m_rows.mid(run.start, qMin(run.count, max)); }
    QVector<QVariant> ids(const Run &run, qsizetype max) const { return m_ids.mid(run.start, qMin(run.count, max)); }

private:
    int m_field = -1;
    quint64 m_epoch = 0;
    quint64 m_generation = 0;
    QVector<Record> m_rows;
    QVector<QVariant> m_ids;
    QHash<QString, Run> m_runs;
    std::optional<KeyRange> m_range;
    std::vector<bool> m_sought; // by place in the range
    std::vector<Run> m_places;  // the run of each place sought
};

} // namespace engine
