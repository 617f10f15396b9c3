/*
 * Runs one SQLite prepared statement many times. The constructor prepares the text once. start()
 * resets the statement and binds a new list of values, next() steps through the rows, value() and
 * valueAs() read columns of the current row, and finish() resets it again. Every failure becomes a
 * DbError through fail(), which reads SQLite's message and extended code from the connection
 * handle. SqliteStatements keeps statements by their text and evicts the one used longest ago when
 * a new text arrives and it is full.
 */
#include "sqlitestatement.h"

#include <QDateTime>
#include <QSqlError>
#include <QTime>
#include <sqlite3.h>

#include "dialect.h"

namespace engine {

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql)
    : m_db(db)
{
    const QByteArray text = sql.toUtf8();
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused many times.
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The constructor throws here, so the destructor never runs: the handle, possibly null, is
        // released now.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        fail(QStringLiteral("Unable to execute statement"));
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::fail(const QString &driverText) const
{
    // sqlite3_errmsg and the extended code describe the connection's most recent call, so fail
    // must come straight after the failing call.
    const QSqlError error(driverText, QString::fromUtf8(sqlite3_errmsg(m_db)), QSqlError::StatementError,
                          QString::number(sqlite3_extended_errcode(m_db)));
    throw Dialect::sqlite().toError(error);
}

void SqliteStatement::start(const QVariantList &values)
{
    // A statement stepped before must be reset before it can be bound again.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    // For "a = ? and b = ?", two values pass; three raise before anything is bound.
    if (values.size() != sqlite3_bind_parameter_count(m_stmt))
        throw DbError(DbErrorKind::Other, QStringLiteral("Parameter count mismatch: %1 values for %2 placeholders")
                                              .arg(values.size())
                                              .arg(sqlite3_bind_parameter_count(m_stmt)));
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        // SQLite numbers its parameter slots from 1.
        const int slot = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_stmt, slot);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::Bool:
            case QMetaType::Short:
                rc = sqlite3_bind_int(m_stmt, slot, v.toInt());
                break;
            // An unsigned value above INT_MAX would not fit sqlite3_bind_int, so it takes the
            // 64-bit bind.
            case QMetaType::UInt:
            case QMetaType::LongLong:
                rc = sqlite3_bind_int64(m_stmt, slot, v.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(m_stmt, slot, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, since `bytes` is freed when the
                // case ends.
                rc = sqlite3_bind_blob(m_stmt, slot, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                QString text;
                // A QTime of 9:05:03.007 binds as "09:05:03.007".
                if (v.typeId() == QMetaType::QDateTime)
                    text = v.toDateTime().toString(Qt::ISODateWithMs);
                else if (v.typeId() == QMetaType::QTime)
                    text = v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
                else
                    text = v.toString(); // a date as yyyy-MM-dd
                const QByteArray utf8 = text.toUtf8();
                rc = sqlite3_bind_text(m_stmt, slot, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(QStringLiteral("Unable to bind parameters"));
    }
}

bool SqliteStatement::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // fail never returns, so no value follows it.
    fail(QStringLiteral("Unable to fetch row"));
}

QVariant SqliteStatement::value(int column) const
{
    // The storage class of this row's value is checked, not the declared column type, and it can
    // differ from row to row.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_NULL:
        return {};
    case SQLITE_BLOB: {
        const void *data = sqlite3_column_blob(m_stmt, column);
        return QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(m_stmt, column));
    }
    default: {
        // Called after sqlite3_column_text, sqlite3_column_bytes gives the UTF-8 length in bytes.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
    }
    }
}

QVariant SqliteStatement::valueAs(int column, FieldType type, const QString &fieldName) const
{
    const int stored = sqlite3_column_type(m_stmt, column);
    if (stored == SQLITE_NULL)
        return {};
    switch (type) {
    case FieldType::String:
    case FieldType::FixedString:
        if (stored == SQLITE_TEXT)
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)),
                                     sqlite3_column_bytes(m_stmt, column));
        break;
    case FieldType::SmallInt:
    case FieldType::Integer:
        if (stored == SQLITE_INTEGER)
            return int(sqlite3_column_int64(m_stmt, column));
        break;
    case FieldType::Float:
        // A real stored as an integer is widened to double.
        if (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)
            return sqlite3_column_double(m_stmt, column);
        break;
    case FieldType::Date:
        if (stored == SQLITE_TEXT) {
            const QDate date = storedDate(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)),
                                          sqlite3_column_bytes(m_stmt, column));
            // Text that is not a valid date falls through to Field::convert.
            if (date.isValid())
                return date;
        }
        break;
    default:
        break;
    }
    // Other types, and stored forms that do not match the field, go through the generic value.
    return Field::convert(value(column), type, 0, fieldName);
}

void SqliteStatement::finish()
{
    sqlite3_reset(m_stmt);
}

std::shared_ptr<SqliteStatement> SqliteStatements::get(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        auto statement = std::make_shared<SqliteStatement>(m_db, sql);
        // The new statement is prepared before any eviction, so a failed prepare leaves the kept
        // set unchanged.
        if (m_statements.size() >= m_capacity) {
            // A scan only on a miss: the kept statements are few.
            auto oldest = m_statements.begin();
            for (auto k = m_statements.begin(); k != m_statements.end(); ++k)
                if (k->lastUse < oldest->lastUse)
                    oldest = k;
            // Only the cache's reference is dropped; a SqliteRun still holding the statement keeps
            // it alive.
            m_statements.erase(oldest);
        }
        it = m_statements.insert(sql, Kept{std::move(statement), 0});
    }
    // With capacity 2, gets of A (use 1), B (2), A (3) and then C evict B, which has the smallest
    // lastUse.
    it->lastUse = ++m_uses;
    return it->statement;
}

} // namespace engine
