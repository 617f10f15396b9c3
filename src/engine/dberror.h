#pragma once
// An error raised by the database engine: the engine's own text (with the name of
// the database where it matters) and what kind of failure it was. The text is for
// the program's log; refusalOf turns the error into what a person is told.
#include "platform/error.h"
#include "platform/refusal.h"

#include <QStringList>

namespace engine {

enum class DbErrorKind {
    Connection,   // the connection to the server or the file is lost or cannot be made
    KeyViolation, // a row with the same key exists
    MissingValue, // a column that needs a value got none
    Refused,      // a trigger or a check of the database refused the change
    LockConflict, // another counter holds or changed the same row
    FileBusy,     // another program holds the database file
    DiskFull,     // the disk has no room left
    ReadOnly,     // the database cannot be written here
    ChangedMeanwhile, // the row was changed or removed by someone else since it was read
    Other
};

class DbError : public platform::Error
{
public:
    DbError(DbErrorKind kind, const QString &message, const QString &nativeCode = {})
        : platform::Error(message), m_kind(kind), m_nativeCode(nativeCode)
    {
    }
    DbErrorKind kind() const { return m_kind; }
    const QString &nativeCode() const { return m_nativeCode; }

    // A connection error of a database server: the server's host and the database's
    // path on it, so that the person is told which server does not answer.
    const QString &server() const { return m_server; }
    const QString &database() const { return m_database; }
    DbError &onServer(const QString &server, const QString &database)
    {
        m_server = server;
        m_database = database;
        return *this;
    }
    // A row changed meanwhile: what changed (the fields' names, which a window turns
    // into the labels of its boxes before it is shown), empty when the row is gone.
    const QStringList &changed() const { return m_changed; }
    DbError &withChanged(const QStringList &changed)
    {
        m_changed = changed;
        return *this;
    }

private:
    DbErrorKind m_kind;
    QString m_nativeCode;
    QString m_server;
    QString m_database;
    QStringList m_changed;
};

// Why, in Thai, a database error of this kind stopped the work, and what to do.
QString reasonText(DbErrorKind kind);

// The refusal a person meets for a database error: what could not be done (the
// caller's words), why and what to do, the box to focus, and the driver's text
// with its code for the log.
platform::Refusal refusalOf(const DbError &error, const QString &action, const QString &field = {});

} // namespace engine
