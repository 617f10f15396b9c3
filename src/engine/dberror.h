#pragma once
// An error raised by the database engine: the engine's own text (with the name of
// the database where it matters) and what kind of failure it was. The text is for
// the program's log; refusalOf turns the error into what a person is told.
#include "platform/error.h"
#include "platform/refusal.h"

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

private:
    DbErrorKind m_kind;
    QString m_nativeCode;
};

// Why, in Thai, a database error of this kind stopped the work, and what to do.
QString reasonText(DbErrorKind kind);

// The refusal a person meets for a database error: what could not be done (the
// caller's words), why and what to do, the box to focus, and the driver's text
// with its code for the log.
platform::Refusal refusalOf(const DbError &error, const QString &action, const QString &field = {});

} // namespace engine
