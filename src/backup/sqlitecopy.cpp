#include "sqlitecopy.h"

#include <QSet>
#include <sqlite3.h>

#include "platform/error.h"

namespace backup {

namespace {

// How long a copy waits for another connection's lock (a commit that is being
// written) before it gives up.
constexpr int kBusyTimeoutMs = 5000;
constexpr int kBusyRetries = 20;

QString reason(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

// One database handle, closed however the work ends.
class Handle
{
public:
    Handle(const QString &file, int flags)
    {
        m_rc = sqlite3_open_v2(file.toUtf8().constData(), &m_db, flags, nullptr);
        if (m_db)
            sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    }
    ~Handle() { sqlite3_close_v2(m_db); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    bool opened() const { return m_rc == SQLITE_OK; }
    sqlite3 *get() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    int m_rc = SQLITE_OK;
};

// The rows of a statement's first column as text.
QStringList firstColumn(sqlite3 *db, const QString &sql, const QString &file)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw platform::Error(QStringLiteral("%1 cannot be read: %2").arg(file, reason(db)));
    }
    QStringList rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw platform::Error(QStringLiteral("%1 cannot be read: %2").arg(file, reason(db)));
    return rows;
}

} // namespace

void copyDatabase(const QString &from, const QString &to)
{
    // Read-write when possible, so that a journal left by a program that stopped in
    // the middle of a commit is rolled back before the pages are read.
    Handle source(from, SQLITE_OPEN_READWRITE);
    if (!source.opened())
        throw platform::Error(QStringLiteral("The database %1 cannot be opened: %2").arg(from, reason(source.get())));
    Handle target(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!target.opened())
        throw platform::Error(QStringLiteral("%1 cannot be written: %2").arg(to, reason(target.get())));

    sqlite3_backup *copy = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (!copy)
        throw platform::Error(QStringLiteral("%1 cannot be written: %2").arg(to, reason(target.get())));
    // All pages in one step: the source's read lock is held for the whole copy, so the
    // copy is one committed state. A writer that is committing right now makes the
    // step busy for a moment; it is retried.
    int rc;
    int retries = 0;
    while ((rc = sqlite3_backup_step(copy, -1)) != SQLITE_DONE) {
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && retries++ < kBusyRetries) {
            sqlite3_sleep(100);
            continue;
        }
        if (rc != SQLITE_OK)
            break;
    }
    const int finished = sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE || finished != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errstr(rc != SQLITE_DONE ? rc : finished));
        throw platform::Error(QStringLiteral("%1 cannot be copied to %2: %3").arg(from, to, why));
    }
}

void checkDatabase(const QString &file, data::DatabaseId database)
{
    Handle db(file, SQLITE_OPEN_READONLY);
    if (!db.opened())
        throw platform::Error(QStringLiteral("%1 cannot be opened: %2").arg(file, reason(db.get())));
    const QStringList check = firstColumn(db.get(), QStringLiteral("PRAGMA quick_check"), file);
    if (check != QStringList{QStringLiteral("ok")})
        throw platform::Error(QStringLiteral("%1 is damaged: %2").arg(file, check.mid(0, 3).join(QStringLiteral("; "))));
    for (const data::Table *table : data::Schema::tablesOf(database)) {
        const QStringList names =
            firstColumn(db.get(), QStringLiteral("select name from pragma_table_info('%1')").arg(table->name), file);
        if (names.isEmpty())
            throw platform::Error(QStringLiteral("%1 has no table %2.").arg(file, table->name));
        QSet<QString> present;
        for (const QString &name : names)
            present.insert(name.toUpper());
        for (const data::Column &column : table->columns) {
            if (!present.contains(column.name.toUpper()))
                throw platform::Error(QStringLiteral("%1 has no column %2.%3.").arg(file, table->name, column.name));
        }
    }
}

} // namespace backup
