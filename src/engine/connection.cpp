#include "connection.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFileInfo>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlQuery>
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

QSqlDatabase Connection::database() const
{
    settle();
    return QSqlDatabase::database(m_qtName, false);
}

std::shared_future<void> Connection::runInBackground(std::function<void()> work)
{
    // Each piece waits for the one before it and then lets it go, so that the pieces of
    // a long pass do not hold on to each other.
    m_background = std::async(std::launch::async, [before = m_background, work = std::move(work)]() mutable {
                       if (before.valid())
                           std::exchange(before, {}).wait();
                       work();
                   }).share();
    return m_background;
}

void Connection::settle() const
{
    if (m_background.valid())
        std::exchange(m_background, {}).wait();
}

QSqlQuery *Connection::backgroundQuery(const QString &sql)
{
    auto it = m_backgroundQueries.constFind(sql);
    if (it != m_backgroundQueries.constEnd())
        return it->get();
    if (!m_driver || !m_readHeld)
        return nullptr;
    auto query = std::make_shared<QSqlQuery>(m_driver->createResult());
    query->setForwardOnly(true);
    if (!query->prepare(sql))
        return nullptr;
    m_backgroundQueries.insert(sql, query);
    return query.get();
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
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_qtName);
            throw DbError(DbErrorKind::Connection, error.message(), error.nativeCode());
        }
        if (dialect.kind() == DriverKind::Firebird)
            m_driver = db.driver();
    }
}

void Connection::close()
{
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

// Prepares the statement, binds the values in order and runs it; a failure is raised
// as the database's error.
void Connection::run(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        throw m_dialect->toError(query.lastError());
    for (const QVariant &v : values)
        query.addBindValue(v);
    ++m_statements;
    if (!query.exec())
        throw m_dialect->toError(query.lastError());
}

int Connection::exec(const QString &sql, const QVariantList &values)
{
    endRead();
    closeCursors();
    ++m_readEpoch;
    QSqlQuery query(database());
    run(query, sql, values);
    // Firebird has no row count for DDL and warns when asked for one.
    const QString verb = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    if (verb == QLatin1String("CREATE") || verb == QLatin1String("ALTER") || verb == QLatin1String("DROP"))
        return 0;
    return query.numRowsAffected();
}

QVariant Connection::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(database());
    query.setForwardOnly(true);
    run(query, sql, values);
    return query.next() ? query.value(0) : QVariant();
}

void Connection::beginTransaction()
{
    endRead();
    closeCursors();
    ++m_readEpoch;
    QSqlDatabase db = database();
    if (!db.transaction())
        throw m_dialect->toError(db.lastError());
    m_inTransaction = true;
}

void Connection::commit()
{
    QSqlDatabase db = database();
    if (!db.commit())
        throw m_dialect->toError(db.lastError());
    m_inTransaction = false;
}

void Connection::rollback()
{
    QSqlDatabase db = database();
    db.rollback();
    m_inTransaction = false;
}

void Connection::holdRead()
{
    if (m_readHeld || m_inTransaction || !m_canHoldRead || !QCoreApplication::instance() || !isOpen())
        return;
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

QSqlQuery *Connection::heldQuery(const QString &sql)
{
    settle();
    if (!m_readHeld || m_dialect->kind() != DriverKind::Firebird)
        return nullptr;
    auto it = m_heldQueries.constFind(sql);
    if (it != m_heldQueries.constEnd())
        return it->get();
    auto query = std::make_shared<QSqlQuery>(database());
    query->setForwardOnly(true);
    if (!query->prepare(sql))
        throw m_dialect->toError(query->lastError());
    m_heldQueries.insert(sql, query);
    return query.get();
}

quint64 Connection::openCursor(const QString &sql, const QVariantList &values)
{
    auto query = std::make_unique<QSqlQuery>(database());
    query->setForwardOnly(true);
    run(*query, sql, values);
    const quint64 id = ++m_lastCursor;
    m_cursors.emplace(id, std::move(query));
    if (QCoreApplication::instance())
        releaseLater();
    return id;
}

QSqlQuery *Connection::cursor(quint64 id) const
{
    settle();
    const auto it = m_cursors.find(id);
    return it == m_cursors.end() ? nullptr : it->second.get();
}

void Connection::closeCursor(quint64 id)
{
    settle();
    m_cursors.erase(id);
}

void Connection::closeCursors()
{
    settle();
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
