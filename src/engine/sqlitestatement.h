#pragma once
// Reads through SQLite's own interface on the handle of an open Qt connection, for the
// small statements a table dataset runs for every row: prepared once and kept, values
// bound as the Qt driver binds them (dates as ISO text, integers and reals as numbers,
// everything else as text), and column values given as the Qt driver gives them
// (integers as qlonglong, reals as double, text as QString), without the driver's row
// cache and its conversions to UTF-16 inside SQLite.
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

#include "field.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement
{
public:
    // Raises DbError when the text does not prepare.
    SqliteStatement(sqlite3 *db, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Starts a run with the values bound in order of the "?" placeholders.
    void start(const QVariantList &values);
    // Steps to the next row; false at the end. Raises DbError on failure.
    bool next();
    QVariant value(int column) const;
    // The value as a field of `type` holds it: text, whole numbers, reals and dates in
    // their stored form are read directly, anything else through Field::convert.
    QVariant valueAs(int column, FieldType type, const QString &fieldName) const;
    // Ends the run, so the statement holds no read lock on the file.
    void finish();

private:
    [[noreturn]] void fail(const QString &driverText) const;
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// The statements of one connection by their text, at most `capacity` of them: when a
// new text would exceed it, the statement used longest ago is dropped (a run still
// reading it keeps it alive until the run ends). The rest are finalized before the
// connection closes (SQLite refuses to close a handle with live statements).
class SqliteStatements
{
public:
    static constexpr int kDefaultCapacity = 64;
    explicit SqliteStatements(sqlite3 *db, int capacity = kDefaultCapacity) : m_db(db), m_capacity(qMax(1, capacity)) {}
    std::shared_ptr<SqliteStatement> get(const QString &sql);
    sqlite3 *handle() const { return m_db; }
    int size() const { return int(m_statements.size()); }
    int capacity() const { return m_capacity; }

private:
    struct Kept {
        std::shared_ptr<SqliteStatement> statement;
        quint64 lastUse;
    };
    sqlite3 *m_db;
    int m_capacity;
    quint64 m_uses = 0;
    QHash<QString, Kept> m_statements;
};

// A run that is finished however it ends.
class SqliteRun
{
public:
    SqliteRun(std::shared_ptr<SqliteStatement> statement, const QVariantList &values)
        : m_kept(std::move(statement)), m_statement(*m_kept)
    {
        m_statement.start(values);
    }
    ~SqliteRun() { m_statement.finish(); }
    SqliteRun(const SqliteRun &) = delete;
    SqliteRun &operator=(const SqliteRun &) = delete;
    bool next() { return m_statement.next(); }
    QVariant value(int column) const { return m_statement.value(column); }
    QVariant valueAs(int column, FieldType type, const QString &fieldName) const
    {
        return m_statement.valueAs(column, type, fieldName);
    }

private:
    std::shared_ptr<SqliteStatement> m_kept;
    SqliteStatement &m_statement;
};

} // namespace engine
