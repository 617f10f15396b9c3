/*
 * Gives tests the shared Firebird server named by QALMOTOR_FB_HOST and QALMOTOR_FB_DIR, and makes
 * databases on it. createDatabase feeds a CREATE DATABASE script to isql-fb on standard input,
 * while newInstallation only reserves two names. Both register their paths in one static list,
 * whose destructor deletes the files when the program ends.
 */
#include "firebird_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUuid>
#include <gtest/gtest.h>

namespace firebird_server {

namespace {
// Static lifetime: its destructor runs at program exit and removes each path, and a failed removal
// is ignored.
struct CreatedDatabases
{
    QStringList paths;
    ~CreatedDatabases()
    {
        for (const QString &path : paths)
            QFile::remove(path);
    }
};
CreatedDatabases &created()
{
    static CreatedDatabases databases;
    return databases;
}
} // namespace

void removeAtExit(const QString &path)
{
    created().paths << path;
}

bool available()
{
    return !qEnvironmentVariableIsEmpty("QALMOTOR_FB_HOST") && !qEnvironmentVariableIsEmpty("QALMOTOR_FB_DIR");
}

QString host()
{
    return qEnvironmentVariable("QALMOTOR_FB_HOST");
}

QString password()
{
    return QStringLiteral("zovuroruv");
}

QString createDatabase(const QString &baseName)
{
    // A unique name: for baseName "sales" it is <dir>/sales_ followed by the first 12 hex digits
    // of a new UUID and .fdb.
    const QString path = qEnvironmentVariable("QALMOTOR_FB_DIR") + QLatin1Char('/') + baseName + QLatin1Char('_')
        + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".fdb");
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    if (!isql.waitForStarted(10000)) {
        ADD_FAILURE() << "isql-fb does not start";
        return {};
    }
    const QString sql = QStringLiteral("CREATE DATABASE '%1:%2' USER 'SYSDBA' PASSWORD '%3' DEFAULT CHARACTER SET UTF8;\nQUIT;\n")
                            .arg(host(), path, password());
    isql.write(sql.toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(30000);
    if (isql.exitCode() != 0) {
        ADD_FAILURE() << "isql-fb could not create " << path.toStdString() << ": "
                      << isql.readAllStandardError().toStdString();
        return {};
    }
    // Registered only after isql-fb succeeded, so a failed create leaves no entry.
    removeAtExit(path);
    return path;
}

} // namespace firebird_server

namespace firebird_server {

InstallationPaths newInstallation(const QString &prefix)
{
    // One tag for both files, so the pair shares a suffix; the databases themselves are not
    // created here.
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(10);
    const QString dir = qEnvironmentVariable("QALMOTOR_FB_DIR");
    InstallationPaths paths{host(), dir + QStringLiteral("/%1prb_%2.fdb").arg(prefix, tag),
                            dir + QStringLiteral("/%1motor_%2.fdb").arg(prefix, tag)};
    removeAtExit(paths.prbPath);
    removeAtExit(paths.motorPath);
    return paths;
}

} // namespace firebird_server
