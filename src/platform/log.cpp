/*
 * Appends timestamped entries to a log file under the store root.
 */
#include "log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>

#include "paths.h"

namespace platform {

QString logFile()
{
    return QDir(Paths::storeRoot()).filePath(QStringLiteral("qalmotor.log"));
}

void writeLog(const QString &what, const QString &detail)
{
    // The static mutex lets only one thread append at a time.
    static QMutex mutex;
    // The entry is built before the lock is taken, which keeps the locked part short.
    const QString entry = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + what
        + QStringLiteral(": ") + QString(detail).replace(QLatin1Char('\n'), QStringLiteral("\n    ")) + QLatin1Char('\n');
    const QMutexLocker lock(&mutex);
    // The store root is created if it is missing before each append.
    QDir().mkpath(Paths::storeRoot());
    QFile file(logFile());
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(entry.toUtf8());
}

} // namespace platform
