#pragma once
// One connection to a database, opened by alias with the user and password given
// (there is never a login prompt). An alias names its driver: "INTRBASE" connects to
// Firebird with SERVER NAME host:path; "SQLITE" opens the embedded file PATH.
#include <QSqlDatabase>
#include <QString>
#include <QHash>
#include <QVariantList>
#include <functional>
#include <future>
#include <map>
#include <memory>

#include "dialect.h"

class QObject;
class QSqlDriver;
class QSqlQuery;

namespace platform {
class AliasRegistry;
}

namespace engine {

class SqliteStatements;

class Connection
{
public:
    // `name` is the database name the datasets use ("QalMotor", "QalPrb").
    explicit Connection(const QString &name);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the database of an alias. Raises DbError naming the database on failure.
    void openAlias(const platform::AliasRegistry &aliases, const QString &aliasName, const QString &user,
                   const QString &password);
    void openSqlite(const QString &file);
    void openFirebird(const QString &serverName, const QString &user, const QString &password);
    void close();

    bool isOpen() const;
    const QString &name() const { return m_name; }
    const Dialect &dialect() const { return *m_dialect; }
    QSqlDatabase database() const;
    // The statements read through SQLite's own interface on this connection's handle;
    // nullptr for Firebird or a closed connection.
    SqliteStatements *sqliteStatements();

    // Every statement run through this connection and its datasets counts here.
    quint64 statementCount() const { return m_statements; }
    void countStatement() { ++m_statements; }

    // Runs a statement that returns no rows, with bound values in order of the "?"
    // placeholders; returns the number of rows changed. Raises DbError on failure.
    int exec(const QString &sql, const QVariantList &values = {});
    // The first column of the first row of a query, or an invalid QVariant when none.
    QVariant scalar(const QString &sql, const QVariantList &values = {});

    void beginTransaction();
    void commit();
    void rollback();

    // Derived fields read other tables for every row a dataset reads. holdRead() opens
    // one read transaction that stays until the event loop runs again (on Firebird
    // inside a ReadPass: until the pass ends), endHeldReads() is called (a dataset
    // finished reading its rows, outside a pass), or a statement or transaction is
    // started through exec(), beginTransaction() or close(). Every read in it sees
    // one state of the store:
    // - on SQLite (rollback journal) no other connection can commit to the file while
    //   it is held, and a statement outside it would take and drop the file's lock and
    //   check for a hot journal every time;
    // - on Firebird it is one snapshot: rows another connection commits meanwhile show
    //   only in the next read, and its statements are prepared once (heldQuery()).
    // Writes must go through exec() or Transaction so that they end the held read
    // first. Nothing is held in WAL mode, inside a transaction or without an
    // application object.
    void holdRead();
    void endRead();
    bool holdsRead() const { return m_readHeld; }
    bool canHoldRead() const { return m_canHoldRead; }
    static void endHeldReads();
    // Counts the ends of held reads and the statements and transactions that may have
    // written: rows read while a read is held stay what the store holds as long as this
    // number has not changed.
    quint64 readEpoch() const { return m_readEpoch; }

    // Firebird, while a read is held: the statement of this text, prepared once for
    // the rest of the read; nullptr otherwise. Run it to its end before it is asked for
    // again.
    QSqlQuery *heldQuery(const QString &sql);
    // Firebird: a select kept open so that a walk reads on from where it stopped, in
    // the held read or else in a read of its own. It is closed at the next turn of the
    // event loop or any write through this connection; cursor() then gives nullptr.
    quint64 openCursor(const QString &sql, const QVariantList &values);
    QSqlQuery *cursor(quint64 id) const;
    void closeCursor(quint64 id);

    // Firebird, while a read is held: work on this connection that runs on a thread of
    // its own while the caller goes on (the rows of a report's coming batch). Pieces of
    // such work run one after another in the order given, and every other use of the
    // connection first waits until all of them are done (settle()), so the connection is
    // used by one thread at a time. `work` reads through backgroundQuery() and must not
    // throw. Returns what to wait on for this piece alone.
    std::shared_future<void> runInBackground(std::function<void()> work);
    void settle() const;
    // In background work: the statement of this text kept for such work for the rest of
    // the held read, prepared on first use; nullptr when it cannot be prepared.
    QSqlQuery *backgroundQuery(const QString &sql);

    // Splits "host:path" at its first colon ("localhost:C:\...\QALPRB" gives localhost
    // and C:\...\QALPRB; ":C:\..." gives no host).
    static void splitServerName(const QString &serverName, QString *host, QString *path);

private:
    void run(QSqlQuery &query, const QString &sql, const QVariantList &values);
    void releaseLater();
    bool keepsReadForPass() const;
    void closeCursors();
    friend class ReadPass;
    void openWith(const Dialect &dialect, const QString &host, const QString &path, const QString &user,
                  const QString &password);
    QString m_name;
    QString m_qtName;
    const Dialect *m_dialect = &Dialect::sqlite();
    bool m_inTransaction = false;
    bool m_canHoldRead = false; // SQLite with a rollback journal, or Firebird
    bool m_readHeld = false;
    quint64 m_readEpoch = 0;
    quint64 m_statements = 0;
    std::unique_ptr<QObject> m_releaser; // context of the queued release
    bool m_releaseQueued = false;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_heldQueries;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_backgroundQueries;
    QSqlDriver *m_driver = nullptr; // of the open database, for statements made in background work
    mutable std::shared_future<void> m_background; // the last piece of background work
    std::map<quint64, std::unique_ptr<QSqlQuery>> m_cursors;
    quint64 m_lastCursor = 0;
    std::unique_ptr<SqliteStatements> m_sqliteStatements;
};

// The reads of one pass over many rows (a report) share one held read on Firebird,
// also where the pass lets the event loop run to show its progress: while a ReadPass
// lives, a Firebird connection's held read ends only by a write or when the last pass
// ends. (On SQLite it still ends at each turn of the event loop: see holdRead().)
class ReadPass
{
public:
    ReadPass();
    ~ReadPass();
    ReadPass(const ReadPass &) = delete;
    ReadPass &operator=(const ReadPass &) = delete;
    static bool active();
};

// Begins a transaction and rolls it back unless commit() is called: multi-row work
// is stored whole or not at all.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    void commit();

private:
    Connection &m_connection;
    bool m_done = false;
};

} // namespace engine
