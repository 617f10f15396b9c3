#pragma once
// One connection to a database, opened by alias with the user and password given
// (there is never a login prompt). An alias names its driver: "INTRBASE" connects to
// Firebird with SERVER NAME host:path; "SQLITE" opens the embedded file PATH.
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "dialect.h"
#include "field.h"

class QObject;
class QSqlDatabase;
class QSqlDriver;
class QSqlQuery;

namespace platform {
class AliasRegistry;
}

namespace engine {

class Connection;
class SqliteRun;
class SqliteStatement;
class SqliteStatements;

// The rows of a statement run through a Connection. Every call first waits until the
// connection's background work is done, so that the connection is used by one thread
// at a time. Read it on the thread that asked for it, while its connection is open.
class Rows
{
public:
    ~Rows();
    Rows(const Rows &) = delete;
    Rows &operator=(const Rows &) = delete;

    // Steps to the next row; false at the end. Raises DbError when the read fails.
    bool next();
    QVariant value(int column) const;
    // The value as a field of `type` holds it.
    QVariant valueAs(int column, FieldType type, const QString &fieldName) const;
    // The names and types of the result columns.
    QSqlRecord columns() const;

private:
    friend class Connection;
    Rows(Connection &connection, std::shared_ptr<QSqlQuery> query, bool finishAtEnd);
    Rows(Connection &connection, std::shared_ptr<SqliteStatement> statement, const QVariantList &values);
    Connection *m_connection;
    std::shared_ptr<QSqlQuery> m_query; // Qt driver: made for this read, or kept by the connection
    bool m_finishAtEnd = false;
    std::unique_ptr<SqliteRun> m_sqlite; // SQLite's own interface
};

// A row of a statement read in background work (Connection::readInBackground).
class BackgroundRow
{
public:
    QVariant value(int column) const;

private:
    friend class Connection;
    explicit BackgroundRow(const QSqlQuery &query) : m_query(query) {}
    const QSqlQuery &m_query;
};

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

    // A server that stopped answering marks the connection lost: the error raised
    // names the server (DbError::server()), and the next use outside a transaction
    // opens the connection again with what it was opened with, so that the program
    // goes on once the server is back. Work inside a transaction is never resumed on
    // a new connection: it fails whole, and the next transaction reconnects.
    bool lost() const { return m_lost; }
    bool inTransaction() const { return m_inTransaction; }
    // The host of a server connection ("127.0.0.1", "127.0.0.1/3051"); empty for a file.
    const QString &host() const { return m_host; }

    bool isOpen() const;
    const QString &name() const { return m_name; }
    const Dialect &dialect() const { return *m_dialect; }
    // The statements read through SQLite's own interface on this connection's handle;
    // nullptr for Firebird or a closed connection.
    SqliteStatements *sqliteStatements();

    // The tables of the database, the columns of one (empty when it does not exist),
    // and the fields of its primary key.
    QStringList tables();
    QSqlRecord tableColumns(const QString &table);
    QStringList primaryKey(const QString &table);

    // Every statement run through this connection and its datasets counts here.
    quint64 statementCount() const { return m_statements; }
    void countStatement() { ++m_statements; }

    // Runs a statement that returns no rows, with bound values in order of the "?"
    // placeholders; returns the number of rows changed. Raises DbError on failure.
    int exec(const QString &sql, const QVariantList &values = {});
    // Runs a statement that returns no rows once for each list of values, prepared once.
    void execEach(const QString &sql, const QList<QVariantList> &rows);
    // The first column of the first row of a query, or an invalid QVariant when none.
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    // Runs a query, prepared for this run alone through the Qt driver. Raises DbError.
    Rows select(const QString &sql, const QVariantList &values = {});
    // Runs a query whose statement is kept for the next run of the same text: on SQLite
    // among the connection's statements read through SQLite's own interface; on
    // Firebird for the rest of a held read (a prepared select stays in the transaction
    // it first ran in, so outside a held read it is prepared afresh). Run it to its end
    // before the same text is run again. Raises DbError.
    Rows selectKept(const QString &sql, const QVariantList &values = {});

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

    // Firebird: a select kept open so that a walk reads on from where it stopped, in
    // the held read or else in a read of its own. It is closed at the next turn of the
    // event loop or any write through this connection; hasCursor() is then false and
    // cursor() gives no rows.
    quint64 openCursor(const QString &sql, const QVariantList &values);
    bool hasCursor(quint64 id) const;
    Rows cursor(quint64 id);
    void closeCursor(quint64 id);

    // Firebird, while a read is held: reads the rows of a select on a thread of its own
    // while the caller goes on (a report's coming batch). onRow is called there for each
    // row and onEnd after the last; they must touch only values of their own. Such reads
    // run one after another in the order given, and every other use of the connection
    // first waits until all of them are done (settle()), so the connection is used by
    // one thread at a time. The returned future's get() raises the read's DbError. An
    // empty future when the read cannot run so (not Firebird, no held read, no thread).
    std::shared_future<void> readInBackground(const QString &sql, const QVariantList &values,
                                              std::function<void(const BackgroundRow &)> onRow,
                                              std::function<void()> onEnd);
    void settle() const
    {
        if (m_background.valid())
            settleBackground();
    }
    // The times a thread found another inside this connection; a debug build asserts
    // instead. Always 0 while every use goes through the connection.
    int overlaps() const { return m_overlaps.load(); }

    // Splits "host:path" at its first colon ("localhost:C:\...\QALPRB" gives localhost
    // and C:\...\QALPRB; ":C:\..." gives no host).
    static void splitServerName(const QString &serverName, QString *host, QString *path);

private:
    friend class Rows;
    // Marks the calling thread as inside the connection for its life, after waiting for
    // background work (except in that work itself); a second thread found inside is
    // counted, and asserted against in a debug build.
    class Inside
    {
    public:
        enum class Waits { ForBackground, No };
        explicit Inside(const Connection &connection, Waits waits = Waits::ForBackground);
        ~Inside();
        Inside(const Inside &) = delete;
        Inside &operator=(const Inside &) = delete;

    private:
        const Connection &m_connection;
        bool m_entered = false;
    };
    void settleBackground() const;
    QSqlDatabase database() const;
    void run(QSqlQuery &query, const QString &sql, const QVariantList &values);
    std::shared_ptr<QSqlQuery> started(const QString &sql, const QVariantList &values);
    QSqlQuery &backgroundQuery(const QString &sql);
    void releaseLater();
    bool keepsReadForPass() const;
    void closeCursors();
    friend class ReadPass;
    void openWith(const Dialect &dialect, const QString &host, const QString &path, const QString &user,
                  const QString &password);
    // The database's error as raised here: a lost server marks the connection lost
    // and is named in the error.
    DbError failure(const QSqlError &error, const QString &context = {});
    void reconnectIfLost();
    // Runs a statement outside a transaction again after a short wait when another
    // counter held its row (a lock conflict or deadlock), a few times before the
    // conflict is raised.
    void runRetried(QSqlQuery &query, const QString &sql, const QVariantList &values);
    QString m_name;
    QString m_host;
    QString m_path;
    QString m_user;
    QString m_password;
    bool m_lost = false;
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
    // The statements of background reads: used only by the background thread while such
    // reads run, and cleared only after they are done.
    QHash<QString, std::shared_ptr<QSqlQuery>> m_backgroundQueries;
    QSqlDriver *m_driver = nullptr; // of the open database, for statements made in background work
    mutable std::shared_future<void> m_background; // the last piece of background work
    mutable std::atomic<std::thread::id> m_inside{};  // the thread inside the connection
    mutable std::atomic<int> m_overlaps{0};
    std::map<quint64, std::shared_ptr<QSqlQuery>> m_cursors;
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

// Runs `work` (which begins and commits its own transaction) and runs it again after a
// short wait when another counter held the same rows (a lock conflict or a deadlock),
// a few times before the error is raised, as long as `mayRetry` (when given) agrees.
// Inside a transaction begun elsewhere `work` runs once: the outer work is the one to
// run again.
void retryingConflicts(Connection &connection, const std::function<void()> &work,
                       const std::function<bool()> &mayRetry = {});

} // namespace engine
