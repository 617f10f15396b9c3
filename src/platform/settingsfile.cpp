/*
 * Chooses where myinifile.ini is read and written, and for an installed program seeds the user's
 * copy from the packaged defaults.
 */
#include "settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "error.h"
#include "paths.h"

namespace platform::settings {

namespace {

const QString kName = QStringLiteral("myinifile.ini");

QString besidePrograms()
{
    return Paths::programFolder() + QLatin1Char('/') + kName;
}

QString usersOwn()
{
    return Paths::userConfigFolder() + QLatin1Char('/') + kName;
}

bool installed()
{
    return !QFileInfo(Paths::programFolder()).isWritable() || QFileInfo::exists(packagedDefaults());
}

} // namespace

QString file()
{
    // An existing file beside the programs is kept even when the program is installed.
    if (QFileInfo::exists(besidePrograms()) || !installed())
        return besidePrograms();
    return usersOwn();
}

QString packagedDefaults()
{
    return QDir::cleanPath(Paths::programFolder() + QStringLiteral("/../share/qalmotor/") + kName);
}

bool createFromDefaults()
{
    const QString target = file();
    // Does nothing when the choice is the file beside the programs or the user's copy already
    // exists.
    if (target != usersOwn() || QFileInfo::exists(target))
        return false;
    if (!QDir().mkpath(Paths::userConfigFolder()))
        throw Error(QStringLiteral("Unable to write to %1").arg(target));
    // The configuration folder is made even when no defaults ship; in that case false is returned
    // and no file is written.
    if (!QFileInfo::exists(packagedDefaults()))
        return false;
    QFile copy(packagedDefaults());
    if (!copy.copy(target))
        throw Error(QStringLiteral("Unable to write to %1").arg(target));
    // The packaged file is read-only for the user; the copy is theirs to change.
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                 | QFileDevice::ReadOther);
    return true;
}

} // namespace platform::settings
