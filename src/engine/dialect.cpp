/*
 * Holds what differs between the SQLite and Firebird backends. Each Dialect is one of two shared
 * static instances chosen by kind, and it supplies the Qt driver name, SQL for the server's time,
 * and the mapping of a QSqlError onto a DbErrorKind. classify tests native codes before the
 * driver's and database's texts, and the first match wins. toError combines the texts and the kind
 * into a DbError, and lostServer tells whether a Firebird connection must be made again.
 */
#include "dialect.h"

namespace engine {

const Dialect &Dialect::sqlite()
{
    // A function-local static is built once, on the first call, and lives for the whole program,
    // so the returned reference stays valid.
    static const Dialect d(DriverKind::Sqlite);
    return d;
}

const Dialect &Dialect::firebird()
{
    static const Dialect d(DriverKind::Firebird);
    return d;
}

const Dialect &Dialect::forKind(DriverKind kind)
{
    // Any kind other than Sqlite yields the Firebird dialect.
    return kind == DriverKind::Sqlite ? sqlite() : firebird();
}

QString Dialect::qtDriver() const
{
    return m_kind == DriverKind::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QIBASE");
}

QString Dialect::currentTimestamp() const
{
    // The SQLite expression gives local time as ISO 8601 text without a zone, while
    // CURRENT_TIMESTAMP is Firebird's own timestamp value.
    return m_kind == DriverKind::Sqlite ? QStringLiteral("strftime('%Y-%m-%dT%H:%M:%S','now','localtime')")
                                        : QStringLiteral("CURRENT_TIMESTAMP");
}

QString Dialect::selectWithoutTable(const QString &expression) const
{
    return m_kind == DriverKind::Sqlite ? QStringLiteral("select %1").arg(expression)
                                        : QStringLiteral("select %1 from rdb$database").arg(expression);
}

namespace {

bool containsAny(const QString &text, std::initializer_list<const char *> parts)
{
    for (const char *p : parts)
        if (text.contains(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

// SQLite's extended result codes (the driver's native code): the primary code is
// the low byte.
DbErrorKind classifySqlite(int code, const QString &text)
{
    // These extended codes are tested before the low byte because they share the constraint
    // primary code (1555 & 0xFF is 19, as are 2067 and 1299 masked), and the switch would
    // otherwise report them as Refused.
    if (code == 1555 || code == 2067 || text.contains(QLatin1String("UNIQUE constraint failed")))
        return DbErrorKind::KeyViolation;
    if (code == 1299 || text.contains(QLatin1String("NOT NULL constraint failed")))
        return DbErrorKind::MissingValue;
    switch (code & 0xFF) {
    case 19: // SQLITE_CONSTRAINT: a trigger's raise(), a check, a foreign key
        return DbErrorKind::Refused;
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
        return DbErrorKind::FileBusy;
    case 13: // SQLITE_FULL
        return DbErrorKind::DiskFull;
    case 8:  // SQLITE_READONLY
    case 23: // SQLITE_AUTH
        return DbErrorKind::ReadOnly;
    case 14: // SQLITE_CANTOPEN
        return DbErrorKind::Connection;
    default:
        break;
    }
    // The text checks run only when the low byte matched no case, for instance when the native
    // code is missing and toInt gave 0.
    if (containsAny(text, {"database is locked", "database table is locked"}))
        return DbErrorKind::FileBusy;
    if (containsAny(text, {"database or disk is full"}))
        return DbErrorKind::DiskFull;
    if (containsAny(text, {"constraint failed"}))
        return DbErrorKind::Refused;
    return DbErrorKind::Other;
}

// Firebird's SQL codes (the driver's native code) and its texts.
DbErrorKind classifyFirebird(const QString &code, const QString &text, bool connectionError)
{
    if (code == QLatin1String("-803") || text.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY")))
        return DbErrorKind::KeyViolation;
    if (code == QLatin1String("-625") || text.contains(QLatin1String("validation error for column")))
        return DbErrorKind::MissingValue;
    if (containsAny(text, {"No space left", "disk full", "insufficient disk space"}))
        return DbErrorKind::DiskFull;
    if (code == QLatin1String("-913") || code == QLatin1String("-615")
        || containsAny(text, {"lock conflict", "deadlock", "update conflicts with concurrent update",
                              "concurrent transaction", "lock time-out"}))
        return DbErrorKind::LockConflict;
    // A user exception raised by a trigger, a check constraint, a foreign key.
    if (code == QLatin1String("-836") || code == QLatin1String("-297") || code == QLatin1String("-530")
        || containsAny(text, {"exception ", "CHECK constraint", "FOREIGN KEY constraint"}))
        return DbErrorKind::Refused;
    if (code == QLatin1String("-551") || containsAny(text, {"read-only database", "no permission for"}))
        return DbErrorKind::ReadOnly;
    // Connection comes last, so a connection-type error whose code or text matched an earlier test
    // keeps that kind.
    if (code == QLatin1String("-902") || connectionError)
        return DbErrorKind::Connection;
    return DbErrorKind::Other;
}

} // namespace

DbErrorKind Dialect::classify(const QSqlError &error) const
{
    const QString text = error.databaseText() + QLatin1Char(' ') + error.driverText();
    // SQLite reports failed statements as connection errors too: its codes decide.
    if (m_kind == DriverKind::Sqlite)
        return classifySqlite(error.nativeErrorCode().toInt(), text);
    return classifyFirebird(error.nativeErrorCode(), text, error.type() == QSqlError::ConnectionError);
}

bool Dialect::lostServer(const QSqlError &error) const
{
    // Only Firebird is checked; a SQLite error is never reported as a lost server.
    if (m_kind != DriverKind::Firebird)
        return false;
    const QString text = error.databaseText() + QLatin1Char(' ') + error.driverText();
    return containsAny(text, {"Unable to complete network request", "Error reading data from the connection",
                              "Error writing data to the connection", "connection shutdown", "connection lost",
                              "Connection lost", "lost connection", "shutdown", "Failed to establish a connection",
                              "connection refused"});
}

DbError Dialect::toError(const QSqlError &error, const QString &context) const
{
    QString text = error.databaseText().trimmed();
    // The database text is preferred, and the driver's text is put in front only when the database
    // text does not already contain it. For example, driver "Unable to execute" and database "lock
    // conflict" give "Unable to execute: lock conflict", with any context placed in front of that.
    if (text.isEmpty())
        text = error.driverText().trimmed();
    else if (!error.driverText().isEmpty() && !text.contains(error.driverText()))
        text = error.driverText().trimmed() + QStringLiteral(": ") + text;
    if (!context.isEmpty())
        text = context + QStringLiteral(": ") + text;
    return DbError(classify(error), text, error.nativeErrorCode());
}

QString trimFixedText(const QString &text)
{
    // Only spaces at the end are dropped; tabs and leading spaces stay.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace engine
