#include "connection.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFileInfo>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlIndex>
#include <QSqlQuery>
#include <chrono>
#include <system_error>
#include <utility>

#include "platform/aliasregistry.h"
#include "sqlitestatement.h"

namespace engine {

namespace {
QString uniqueQtName(const QString &name)
{
    static QAtomicInt counter;
    return QStringLiteral("%1#%2").arg(name).arg(counter.fetchAndAddRelaxed(1));
}

// Connections holding a read transaction (one thread: the user interface's).
QSet<Connection *> &heldReads()
{
    static QSet<Connection *> held;
    return held;
}

int s_passDepth = 0;

// Connections whose release was put off until the running pass ends.
QSet<Connection *> &releasedAfterPass()
{
    static QSet<Connection *> waiting;
    return waiting;
}
} // namespace

Connection::Connection(const QString &name)
    : m_name(name), m_qtName(uniqueQtName(name))
{
}

Connection::~Connection()
{
    close();
}

// The Qt connection, for this class's own use: every caller has waited for background
// work and is inside (see Inside).
QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_qtName, false);
}

QStringList Connection::tables()
{
    const Inside inside(*this);
    return database().tables(QSql::Tables);
}

QSqlRecord Connection::tableColumns(const QString &table)
{
    const Inside inside(*this);
    return database().record(table);
}

QStringList Connection::primaryKey(const QString &table)
{
    const Inside inside(*this);
    const QSqlIndex primary = database().primaryIndex(table);
    QStringList fields;
    for (int i = 0; i < primary.count(); ++i)
        fields << primary.fieldName(i);
    return fields;
}

Rows::Rows(Connection &connection, std::shared_ptr<QSqlQuery> query, bool finishAtEnd)
    : m_connection(&connection), m_query(std::move(query)), m_finishAtEnd(finishAtEnd)
{
}

Rows::Rows(Connection &connection, std::shared_ptr<SqliteStatement> statement, const QVariantList &values)
    : m_connection(&connection), m_sqlite(std::make_unique<SqliteRun>(std::move(statement), values))
{
}

Rows::~Rows()
{
    if (m_finishAtEnd && m_query) {
        const Connection::Inside inside(*m_connection);
        m_query->finish();
    }
}

bool Rows::next()
{
    const Connection::Inside inside(*m_connection);
    if (m_sqlite)
        return m_sqlite->next();
    if (!m_query)
        return false;
    if (m_query->next())
        return true;
    if (m_query->lastError().isValid())
        throw m_connection->failure(m_query->lastError());
    return false;
}

QVariant Rows::value(int column) const
{
    m_connection->settle();
    return m_sqlite ? m_sqlite->value(column) : m_query->value(column);
}

QVariant Rows::valueAs(int column, FieldType type, const QString &fieldName) const
{
    m_connection->settle();
    return m_sqlite ? m_sqlite->valueAs(column, type, fieldName)
                    : Field::convert(m_query->value(column), type, 0, fieldName);
}

QSqlRecord Rows::columns() const
{
    m_connection->settle();
    return m_query ? m_query->record() : QSqlRecord();
}

QVariant BackgroundRow::value(int column) const
{
    return m_query.value(column);
}

Connection::Inside::Inside(const Connection &connection, Waits waits)
    : m_connection(connection)
{
    if (waits == Waits::ForBackground)
        connection.settle();
    const std::thread::id me = std::this_thread::get_id();
    std::thread::id inside;
    if (connection.m_inside.compare_exchange_strong(inside, me)) {
        m_entered = true;
        return;
    }
    if (inside == me)
        return; // inside already, further up this thread's calls
    connection.m_overlaps.fetch_add(1);
    Q_ASSERT_X(false, "engine::Connection", "two threads inside one connection at once");
}

Connection::Inside::~Inside()
{
    if (m_entered)
        m_connection.m_inside.store(std::thread::id());
}

// Each read waits for the one before it and then lets it go, so that the reads of a
// long pass do not hold on to each other. The work holds the connection for the whole
// read: any use from another thread meanwhile is found by Inside.
std::shared_future<void> Connection::readInBackground(const QString &sql, const QVariantList &values,
                                                      std::function<void(const BackgroundRow &)> onRow,
                                                      std::function<void()> onEnd)
{
    if (!m_driver || !m_readHeld)
        return {};
    const Dialect *dialect = m_dialect;
    auto work = [this, dialect, sql, values, onRow = std::move(onRow), onEnd = std::move(onEnd)] {
        const Inside inside(*this, Inside::Waits::No);
        QSqlQuery &query = backgroundQuery(sql);
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values.at(i));
        if (!query.exec())
            throw dialect->toError(query.lastError());
        while (query.next())
            onRow(BackgroundRow(query));
        if (query.lastError().isValid())
            throw dialect->toError(query.lastError());
        onEnd();
    };
    try {
        m_background = std::async(std::launch::async, [before = m_background, work = std::move(work)]() mutable {
                           if (before.valid())
                               std::exchange(before, {}).wait();
                           work();
                       }).share();
    } catch (const std::system_error &) {
        return {}; // no thread to read on
    }
    return m_background;
}

void Connection::settleBackground() const
{
    std::exchange(m_background, {}).wait();
}

// In background work: the statement of this text kept for such work for the rest of
// the held read, prepared on first use. Raises DbError when it does not prepare.
QSqlQuery &Connection::backgroundQuery(const QString &sql)
{
    auto it = m_backgroundQueries.constFind(sql);
    if (it != m_backgroundQueries.constEnd())
        return **it;
    auto query = std::make_shared<QSqlQuery>(m_driver->createResult());
    query->setForwardOnly(true);
    if (!query->prepare(sql))
        throw m_dialect->toError(query->lastError());
    m_backgroundQueries.insert(sql, query);
    return *query;
}

SqliteStatements *Connection::sqliteStatements()
{
    if (m_sqliteStatements)
        return m_sqliteStatements.get();
    if (m_dialect->kind() != DriverKind::Sqlite || !isOpen())
        return nullptr;
    const QVariant handle = database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    if (!db)
        return nullptr;
    m_sqliteStatements = std::make_unique<SqliteStatements>(db);
    return m_sqliteStatements.get();
}

bool Connection::isOpen() const
{
    // Not through database(): asking whether the database is open uses no statement, so
    // it need not wait for background work.
    return QSqlDatabase::contains(m_qtName) && QSqlDatabase::database(m_qtName, false).isOpen();
}

void Connection::splitServerName(const QString &serverName, QString *host, QString *path)
{
    const qsizetype colon = serverName.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        *host = QString();
        *path = serverName;
        return;
    }
    *host = serverName.left(colon);
    *path = serverName.mid(colon + 1);
}

void Connection::openAlias(const platform::AliasRegistry &aliases, const QString &aliasName, const QString &user,
                           const QString &password)
{
    const auto alias = aliases.find(aliasName);
    if (!alias)
        throw DbError(DbErrorKind::Connection, QStringLiteral("Unknown database: %1. Alias %2 does not exist.")
                                                   .arg(m_name, aliasName.toUpper()));
    const QString driver = alias->driver.toUpper();
    if (driver == QLatin1String("INTRBASE")) {
        openFirebird(alias->param(QStringLiteral("SERVER NAME")), user, password);
    } else if (driver == QLatin1String("SQLITE")) {
        openSqlite(alias->param(QStringLiteral("PATH")));
    } else {
        throw DbError(DbErrorKind::Connection,
                      QStringLiteral("Cannot connect to database %1: alias %2 has the driver %3, which holds no SQL database.")
                          .arg(m_name, aliasName.toUpper(), alias->driver));
    }
}

void Connection::openSqlite(const QString &file)
{
    m_lost = false;
    if (file.isEmpty() || !QFileInfo::exists(file))
        throw DbError(DbErrorKind::Connection,
                      QStringLiteral("Cannot connect to database %1: the file \"%2\" does not exist.").arg(m_name, file));
    openWith(Dialect::sqlite(), {}, file, {}, {});
    exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    m_canHoldRead = scalar(QStringLiteral("PRAGMA journal_mode")).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0;
}

void Connection::openFirebird(const QString &serverName, const QString &user, const QString &password)
{
    QString host, path;
    splitServerName(serverName, &host, &path);
    openWith(Dialect::firebird(), host, path, user, password);
    m_canHoldRead = true;
}

void Connection::openWith(const Dialect &dialect, const QString &host, const QString &path, const QString &user,
                          const QString &password)
{
    close();
    m_dialect = &dialect;
    m_host = host;
    m_path = path;
    m_user = user;
    m_password = password;
    m_lost = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect.qtDriver(), m_qtName);
        if (!db.isValid())
            throw DbError(DbErrorKind::Connection,
                          QStringLiteral("Cannot connect to database %1: the driver %2 is not installed.")
                              .arg(m_name, dialect.qtDriver()));
        db.setHostName(host);
        db.setDatabaseName(path);
        db.setUserName(user);
        db.setPassword(password);
        if (dialect.kind() == DriverKind::Firebird)
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        else
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            const DbError error = dialect.toError(db.lastError(), QStringLiteral("Cannot connect to database %1").arg(m_name));
            const bool serverSilent = dialect.lostServer(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_qtName);
            DbError failed(DbErrorKind::Connection, error.message(), error.nativeCode());
            if (serverSilent)
                failed.onServer(host, path);
            throw failed;
        }
        if (dialect.kind() == DriverKind::Firebird)
            m_driver = db.driver();
    }
}

void Connection::close()
{
    const Inside inside(*this);
    releasedAfterPass().remove(this);
    endRead();
    closeCursors();
    m_sqliteStatements.reset();
    m_releaser.reset();
    m_releaseQueued = false;
    m_inTransaction = false;
    m_canHoldRead = false;
    m_driver = nullptr;
    if (!QSqlDatabase::contains(m_qtName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_qtName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_qtName);
}

DbError Connection::failure(const QSqlError &error, const QString &context)
{
    DbError raised = m_dialect->toError(error, context);
    if (m_dialect->lostServer(error)) {
        m_lost = true;
        raised.onServer(m_host, QString());
    }
    return raised;
}

// Opens the connection again when the server was lost, unless a transaction is under
// way (it fails whole; the next one reconnects). Raises the connection's error, naming
// the server, while it still does not answer.
void Connection::reconnectIfLost()
{
    if (!m_lost || m_inTransaction)
        return;
    const QString host = m_host, path = m_path, user = m_user, password = m_password;
    if (m_dialect->kind() == DriverKind::Sqlite) {
        openSqlite(path);
        return;
    }
    try {
        openFirebird(host.isEmpty() ? path : host + QLatin1Char(':') + path, user, password);
    } catch (...) {
        // Still lost: what it was opened with stays for the next try.
        m_host = host, m_path = path, m_user = user, m_password = password;
        m_lost = true;
        throw;
    }
}

namespace {
constexpr int kConflictTries = 4;

// The wait before the next try: longer each time, and a little different on each
// counter, so that two counters that met do not meet again at once.
void waitBeforeRetry(int attempt)
{
    static std::atomic<unsigned> spread{0};
    const unsigned jitter = (spread.fetch_add(37) + unsigned(std::hash<std::thread::id>()(std::this_thread::get_id()))) % 50;
    std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt + jitter));
}

bool conflict(const DbError &e)
{
    return e.kind() == DbErrorKind::LockConflict;
}
} // namespace

void Connection::runRetried(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    for (int attempt = 1;; ++attempt) {
        try {
            run(query, sql, values);
            return;
        } catch (const DbError &e) {
            if (!conflict(e) || m_inTransaction || attempt == kConflictTries)
                throw;
        }
        waitBeforeRetry(attempt);
    }
}

void retryingConflicts(Connection &connection, const std::function<void()> &work, const std::function<bool()> &mayRetry)
{
    if (connection.inTransaction()) {
        work();
        return;
    }
    for (int attempt = 1;; ++attempt) {
        try {
            work();
            return;
        } catch (const DbError &e) {
            if (!conflict(e) || connection.inTransaction() || attempt == kConflictTries || (mayRetry && !mayRetry()))
                throw;
        }
        waitBeforeRetry(attempt);
    }
}

// Prepares the statement, binds the values in order and runs it; a failure is raised
// as the database's error.
void Connection::run(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        throw failure(query.lastError());
    for (const QVariant &v : values)
        query.addBindValue(v);
    ++m_statements;
    if (!query.exec())
        throw failure(query.lastError());
}

int Connection::exec(const QString &sql, const QVariantList &values)
{
    const Inside inside(*this);
    reconnectIfLost();
    endRead();
    closeCursors();
    ++m_readEpoch;
    QSqlQuery query(database());
    runRetried(query, sql, values);
    // Firebird has no row count for DDL and warns when asked for one.
    const QString verb = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    if (verb == QLatin1String("CREATE") || verb == QLatin1String("ALTER") || verb == QLatin1String("DROP"))
        return 0;
    return query.numRowsAffected();
}

void Connection::execEach(const QString &sql, const QList<QVariantList> &rows)
{
    const Inside inside(*this);
    reconnectIfLost();
    endRead();
    closeCursors();
    ++m_readEpoch;
    QSqlQuery query(database());
    if (!query.prepare(sql))
        throw failure(query.lastError());
    for (const QVariantList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            query.bindValue(int(i), row.at(i));
        ++m_statements;
        if (!query.exec())
            throw failure(query.lastError());
    }
}

// A query read forward only, run with the values bound.
std::shared_ptr<QSqlQuery> Connection::started(const QString &sql, const QVariantList &values)
{
    auto query = std::make_shared<QSqlQuery>(database());
    query->setForwardOnly(true);
    run(*query, sql, values);
    return query;
}

QVariant Connection::scalar(const QString &sql, const QVariantList &values)
{
    const Inside inside(*this);
    reconnectIfLost();
    const std::shared_ptr<QSqlQuery> query = started(sql, values);
    return query->next() ? query->value(0) : QVariant();
}

Rows Connection::select(const QString &sql, const QVariantList &values)
{
    const Inside inside(*this);
    reconnectIfLost();
    return Rows(*this, started(sql, values), true);
}

Rows Connection::selectKept(const QString &sql, const QVariantList &values)
{
    const Inside inside(*this);
    reconnectIfLost();
    if (SqliteStatements *statements = sqliteStatements()) {
        ++m_statements;
        return Rows(*this, statements->get(sql), values);
    }
    if (!m_readHeld || m_dialect->kind() != DriverKind::Firebird)
        return select(sql, values);
    auto it = m_heldQueries.constFind(sql);
    if (it == m_heldQueries.constEnd()) {
        auto query = std::make_shared<QSqlQuery>(database());
        query->setForwardOnly(true);
        if (!query->prepare(sql))
            throw failure(query->lastError());
        it = m_heldQueries.insert(sql, query);
    }
    QSqlQuery &query = **it;
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values.at(i));
    ++m_statements;
    if (!query.exec())
        throw failure(query.lastError());
    return Rows(*this, *it, false);
}

void Connection::beginTransaction()
{
    const Inside inside(*this);
    reconnectIfLost();
    endRead();
    closeCursors();
    ++m_readEpoch;
    QSqlDatabase db = database();
    if (m_dialect->kind() == DriverKind::Sqlite) {
        // The write lock is taken at the start, waiting for another program's write
        // to end: a transaction that read first and then wanted to write while
        // another held the file would be refused at once, without waiting.
        QSqlQuery begin(db);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw failure(begin.lastError());
    } else if (!db.transaction()) {
        throw failure(db.lastError());
    }
    m_inTransaction = true;
}

void Connection::commit()
{
    const Inside inside(*this);
    QSqlDatabase db = database();
    if (!db.commit())
        throw failure(db.lastError());
    m_inTransaction = false;
}

void Connection::rollback()
{
    const Inside inside(*this);
    QSqlDatabase db = database();
    db.rollback();
    m_inTransaction = false;
}

void Connection::holdRead()
{
    if (m_readHeld || m_inTransaction || m_lost || !m_canHoldRead || !QCoreApplication::instance() || !isOpen())
        return;
    const Inside inside(*this);
    QSqlDatabase db = database();
    if (!db.transaction())
        return; // reads go on statement by statement
    m_readHeld = true;
    heldReads().insert(this);
    releaseLater();
}

// At the next turn of the event loop the held read and the open cursors end, unless a
// pass is running (it ends them when it is done).
void Connection::releaseLater()
{
    if (m_releaseQueued)
        return;
    if (!m_releaser)
        m_releaser = std::make_unique<QObject>();
    m_releaseQueued = true;
    QTimer::singleShot(0, m_releaser.get(), [this] {
        m_releaseQueued = false;
        if (keepsReadForPass()) {
            releasedAfterPass().insert(this);
            return;
        }
        endRead();
        closeCursors();
    });
}

// A held read stays for a whole pass on Firebird, where a snapshot holds up nobody. On
// SQLite it keeps every other connection from committing to the file, so there it
// still ends whenever the event loop runs.
bool Connection::keepsReadForPass() const
{
    return ReadPass::active() && m_dialect->kind() == DriverKind::Firebird;
}

void Connection::endRead()
{
    settle(); // also for close(), exec() and beginTransaction(), which end the read first
    if (!m_readHeld)
        return;
    const Inside inside(*this);
    m_readHeld = false;
    ++m_readEpoch;
    heldReads().remove(this);
    // The statements prepared in the read and the cursors read in it go first: they
    // belong to its transaction.
    m_heldQueries.clear();
    m_backgroundQueries.clear();
    closeCursors();
    QSqlDatabase db = database();
    if (!db.commit())
        db.rollback();
}

void Connection::endHeldReads()
{
    const QSet<Connection *> held = heldReads();
    for (Connection *c : held)
        if (!c->keepsReadForPass())
            c->endRead();
}

quint64 Connection::openCursor(const QString &sql, const QVariantList &values)
{
    const Inside inside(*this);
    reconnectIfLost();
    const quint64 id = ++m_lastCursor;
    m_cursors.emplace(id, started(sql, values));
    if (QCoreApplication::instance())
        releaseLater();
    return id;
}

bool Connection::hasCursor(quint64 id) const
{
    return m_cursors.find(id) != m_cursors.end();
}

Rows Connection::cursor(quint64 id)
{
    settle();
    const auto it = m_cursors.find(id);
    return Rows(*this, it == m_cursors.end() ? nullptr : it->second, false);
}

void Connection::closeCursor(quint64 id)
{
    const Inside inside(*this);
    m_cursors.erase(id);
}

void Connection::closeCursors()
{
    const Inside inside(*this);
    m_cursors.clear();
}

ReadPass::ReadPass()
{
    ++s_passDepth;
}

ReadPass::~ReadPass()
{
    if (--s_passDepth > 0)
        return;
    const QSet<Connection *> waiting = std::exchange(releasedAfterPass(), {});
    for (Connection *c : waiting) {
        c->endRead();
        c->closeCursors();
    }
    Connection::endHeldReads();
}

bool ReadPass::active()
{
    return s_passDepth > 0;
}

Transaction::Transaction(Connection &connection)
    : m_connection(connection)
{
    m_connection.beginTransaction();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_connection.rollback();
}

void Transaction::commit()
{
    m_connection.commit();
    m_done = true;
}

} // namespace engine
