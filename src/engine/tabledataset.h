#pragma once
// All rows of one table, read by key: the dataset holds one small page of rows
// around the current one and fetches the next page with "where key > ? order by
// key", so a large table is never loaded whole and every page costs the same. Locate
// and look-up by key are single indexed statements. The filter becomes part of every
// statement's where clause. The statements' text comes from TableSql.
//
// A table without a unique key is ordered by its order fields and paged after the
// last row read by those fields and SQLite's row identity; on Firebird, whose row
// identity cannot be bound back, a walk reads on from a select kept open (a cursor)
// and otherwise by position. Such a row is written back by matching all its old
// values (and its identity where known), one row at a time.
#include <QHash>
#include <QSet>
#include <future>
#include <memory>

#include "batchplan.h"
#include "dataset.h"
#include "readaheadbatch.h"
#include "tablesql.h"

namespace engine {

class Connection;
class Rows;

class TableDataset : public Dataset
{
    Q_OBJECT
public:
    TableDataset(Connection *connection, const QString &tableName, const QString &name = {}, QObject *parent = nullptr);
    ~TableDataset() override;

    Connection *connection() const { return m_connection; }
    const QString &tableName() const { return m_table; }
    void setTableName(const QString &table);
    // The unique key; taken from the table's primary key when not set.
    void setKeyFields(const QStringList &fields);
    const QStringList &keyFields() const { return m_keys; }
    // The order of a table without a unique key; all its columns when not set.
    void setOrderFields(const QStringList &fields) { m_orderFields = fields; }
    void setPageSize(int rows) { m_pageSize = qMax(1, rows); }
    // Keeps the results of look-ups into this table until it is written through this
    // dataset, refreshed, reopened, or a dataset that looks up into it opens (so a
    // query's look-ups are as fresh as its own rows). For small code tables.
    void setCachesLookups(bool caches) { m_cachesLookups = caches; m_lookupCache.clear(); }
    void clearLookupCache() override { m_lookupCache.clear(); }
    int recordCount() override;

protected:
    void doOpen() override;
    void doClose() override;
    bool doFirst(Record &row) override;
    bool doLast(Record &row) override;
    bool doNext(Record &row) override;
    bool doPrior(Record &row) override;
    bool doLocate(const QList<Condition> &conditions, Record &row) override;
    QVariant doLookup(const QList<Condition> &conditions, int resultField) override;
    void doInsert(Record &row, bool append) override;
    void doUpdate(const Record &oldRow, Record &row) override;
    bool doDelete(const Record &row, Record &landed) override;
    bool doRefresh(Record &row) override;
    void filterChanged() override;
    bool readsAhead() const override;
    int readAheadValues() const override;
    bool hasReadAhead(int field, const QVariant &value, const QVector<int> &columns) const override;
    void readAhead(int field, const QVariantList &values, const QVector<int> &columns) override;
    QVector<bool> unreadFields() const override { return m_pageUnread; }
    bool doReadUnread(Record &row) override;
    QVariantList comingValues(int field, int count) const override;

private:
    // Rows as read, with their row identities where the table is paged by them.
    struct Page
    {
        QVector<Record> rows;
        QVector<QVariant> ids;
    };
    bool keyed() const { return m_sql.keyed(); }
    Connection &db() const;
    // Raises ChangedMeanwhile when the stored row differs from `oldRow` or is gone.
    void refuseIfChanged(const Record &oldRow);
    template<typename OnRow>
    void read(const QString &sql, const QVariantList &values, OnRow onRow);
    Page fetch(const QString &sql, const QVariantList &values);
    Record rowOf(const auto &column, Page *page) const;
    Record rowOf(const auto &column, const QVector<const Field *> &fields) const;
    QString filterWhere(const QList<Condition> &conditions, QVariantList *values) const;
    template<typename Build>
    const QString &shapedSql(int read, const QList<Condition> &conditions, QVariantList *values, Build build);
    Page forwardPage(const QString &where, const QVariantList &values, qint64 offset);
    Page backwardPage(const QString &where, const QVariantList &values, qint64 fromEnd);
    Page readBackward();
    bool priorPage(Page page, Record &row);
    Page readCursor();
    bool cursorOpen() const;
    void closeCursor();
    QVariant pageId(int index) const { return m_pageIds.value(index); }
    QVariant valueOf(const Rows &rows, int column, const Field *field) const;
    void setPage(Page page, int index, Record &row);
    void setSingleRow(const Record &row, const QVariant &id);
    void clearPage();
    bool landAfter(const Record &row, const QVariant &id, Record &landed);
    QVariant readAheadValue(int field, const QVariant &value) const;
    QString readAheadKey(int field, const QVariant &value) const;
    QVector<const Field *> batchFields(int field, const QVector<int> &columns);
    const QString &batchSql(QHash<QString, QString> &texts, int field, const QVector<const Field *> &fields,
                            const std::function<QString(const QVector<int> &)> &make);
    // A batch read planned for some coming values, with the fields of its columns.
    struct Batch
    {
        BatchRead read;
        QVector<const Field *> fields;
    };
    // A batch read in the background: its rows once `done`, and the read it was read in.
    struct Prefetch
    {
        Batch batch;
        quint64 epoch = 0;
        std::shared_ptr<BatchRows> rows;
        std::shared_future<void> done;
    };
    int batchValues() const;
    bool prefetches() const;
    Batch planBatch(int field, const QVariantList &values, const QVector<const Field *> &fields);
    void keepBatch(BatchRead &read, BatchRows &rows, quint64 epoch);
    void startPrefetch(int field, const QVariantList &values, const QVector<const Field *> &fields);
    bool takePrefetched(int field, const QVariant &value, const QVector<const Field *> &fields);
    void dropPrefetch();
    bool batchHolds(int field) const { return m_batchUnread.isEmpty() || !m_batchUnread.at(field); }
    const ReadAheadBatch::Run *readAheadRun(int field, const QVariant &value) const;
    const ReadAheadBatch::Run *readAheadRows(const QList<Condition> &conditions) const;
    bool reread(const Record &keyRow, const QVariant &id, Record &row);
    struct LookupKey;
    static LookupKey lookupKeyOf(const QList<Condition> &conditions, int resultField);
    bool keepAnswersOfAllRows(const LookupKey &sought);
    struct HeldAnswers;
    HeldAnswers *heldAnswers();
    void keepHeldAnswer(quint64 epoch, const std::function<void(HeldAnswers &)> &keep);

    Connection *m_connection;
    QString m_table;
    QStringList m_keys;
    QStringList m_orderFields;
    TableSql m_sql;
    QVector<const Field *> m_selectedFields; // the fields of every select's columns
    int m_pageSize = 64;
    QVector<Record> m_page;
    QVector<QVariant> m_pageIds; // row identities of the page's rows, where read
    int m_index = -1;
    qint64 m_offset = 0;   // position of the page's first row (paging by position)
    bool m_detached = false; // a row posted to a table paged by position: its position is unknown
    bool m_atEnd = false;    // the page holds the last row (a forward read came back short)
    bool m_atStart = false;  // the page holds the first row
    quint64 m_cursor = 0;      // the select the page was read from, kept open (Firebird)
    quint64 m_cursorEpoch = 0;
    bool m_cursorBackward = false; // the kept select reads the table's order backward
    QHash<QVector<int>, QString> m_shapedSql;
    // The batch reads by a list of values and by a range of them, by the field and the
    // columns read.
    QHash<QString, QString> m_readAheadSql;
    QHash<QString, QString> m_readRangeSql;
    bool m_cachesLookups = false;
    // A kept look-up answer by the result field, the field sought and the text of the
    // value sought. A look-up on several fields has no field (-1) and the fields and
    // value texts joined in one text. Made for every look-up of every row: one text.
    struct LookupKey
    {
        int resultField = -1;
        int field = -1;
        QString values;
        bool operator==(const LookupKey &) const = default;
        friend size_t qHash(const LookupKey &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.resultField, k.field, k.values);
        }
    };
    // The look-ups and the rows found by key in the read still held, with nothing
    // written since (Connection::readEpoch): asked again in that read, the same
    // statement would read the same, so the answer is given without it. A form that
    // fills a row field by field computes its look-ups again after every field.
    struct HeldAnswers
    {
        quint64 epoch = 0;
        QHash<LookupKey, QVariant> lookups;
        QHash<LookupKey, Page> rows; // located by key; resultField -1
    };
    struct LookupCache
    {
        QHash<LookupKey, QVariant> answers;
        int sought = 0; // values sought by a statement since the answers were last forgotten
        QSet<std::pair<int, int>> allRowsRead; // (field sought, result field) read for every row
        HeldAnswers held;
        void clear()
        {
            answers.clear();
            sought = 0;
            allRowsRead.clear();
            held = {};
        }
    };
    LookupCache m_lookupCache;
    ReadAheadBatch m_readAhead;
    std::unique_ptr<Prefetch> m_prefetch; // the next batch, read in the background
    QVector<bool> m_batchUnread; // the data fields the batch did not read; empty: it read all
    QVector<bool> m_pageUnread;  // the same for the page, when it came from the batch
    // The run last found in the batch for a value.
    struct LastRun
    {
        int field = -1;
        quint64 epoch = 0;
        quint64 batch = 0;
        QVariant value;
        const ReadAheadBatch::Run *run = nullptr;
    };
    mutable LastRun m_lastRun;
};

} // namespace engine
