/*
 * Parses typed text as a whole number after trimming surrounding blanks; when Qt's conversion
 * fails, out-of-range values included, it throws the shared error quoting the untrimmed text.
 */
#include "numbertext.h"

#include "platform/error.h"

namespace platform {

namespace {
platform::Error invalidInteger(const QString &text)
{
    return platform::Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
}
} // namespace

qint64 toInteger64(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw invalidInteger(text);
    return value;
}

int toInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw invalidInteger(text);
    return value;
}

} // namespace platform
