#include "exchangedisk.h"

#include <QFile>
#include <QSaveFile>

#include "feedback.h"
#include "platform/paths.h"

namespace transfer {

QString exchangeDataFile(const QString &path)
{
    return platform::Paths::join(path, QStringLiteral("MOTOR.DB"));
}

namespace {

// Copies through a temporary file beside the target, so an interrupted copy never
// leaves half a table under the table's name.
bool copyWhole(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError || target.write(bytes) != bytes.size())
        return false;
    return target.commit();
}

} // namespace

bool copyWithDiskPrompt(const QString &from, const QString &to, const QString &path, Feedback &feedback)
{
    while (!copyWhole(platform::Paths::resolve(from), platform::Paths::resolve(to))) {
        if (!feedback.retry(QStringLiteral("Please insert a disk into ") + path))
            return false;
    }
    return true;
}

} // namespace transfer
