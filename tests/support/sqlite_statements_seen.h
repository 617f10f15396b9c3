#pragma once
// Counts the statements SQLite runs on a connection, by SQLite's own trace, so a test
// can tell how many reads an operation costs without timing it.
#include <QString>
#include <QStringList>
#include <sqlite3.h>

#include "engine/connection.h"
#include "engine/sqlitestatement.h"

class SqliteStatementsSeen
{
public:
    explicit SqliteStatementsSeen(engine::Connection &connection)
        : m_db(connection.sqliteStatements() ? connection.sqliteStatements()->handle() : nullptr)
    {
        if (m_db)
            sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &SqliteStatementsSeen::traced, this);
    }
    ~SqliteStatementsSeen()
    {
        if (m_db)
            sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    SqliteStatementsSeen(const SqliteStatementsSeen &) = delete;
    SqliteStatementsSeen &operator=(const SqliteStatementsSeen &) = delete;

    bool tracing() const { return m_db != nullptr; }
    const QStringList &all() const { return m_sql; }
    // Statements whose text contains `part` (any case).
    int containing(const QString &part) const
    {
        int n = 0;
        for (const QString &s : m_sql)
            n += s.contains(part, Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }
    void clear() { m_sql.clear(); }

private:
    static int traced(unsigned, void *self, void *statement, void *)
    {
        static_cast<SqliteStatementsSeen *>(self)->m_sql
            << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
        return 0;
    }
    sqlite3 *m_db;
    QStringList m_sql;
};
