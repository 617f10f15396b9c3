/*
 * Runs a Firebird server of one test's own, which needs root. start() checks the shared server
 * settings, the installed program, the security database and the user. It then fills a temporary
 * folder with links to the installed server's files, a copied security database, a new
 * firebird.conf with a free port, and lock and db folders, all owned by firebird. run() launches
 * the server there under setpriv and polls until it answers. stop() kills it, and run() may start
 * it again on the same port.
 */
#include "own_firebird_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

#include "firebird_server.h"

namespace {

// The installed server's own folder (its message file, plugins, character sets).
const char *const kServerRoot = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
const char *const kServerProgram = "/usr/sbin/firebird";
const char *const kSecurityDatabase = "/var/lib/firebird/3.0/system/security3.fdb";

// Lets the system pick a free local port and returns it, or 0 when listening fails; the probe
// closes on return so the server can bind that port.
int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// True only when the program starts within 10 s, ends within 30 s, exits normally and returns 0;
// closing the write channel gives it end of input.
bool run(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForStarted(10000))
        return false;
    p.write(input);
    p.closeWriteChannel();
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

std::unique_ptr<OwnFirebirdServer> OwnFirebirdServer::start(QString *whyNot)
{
    if (!firebird_server::available()) {
        *whyNot = QStringLiteral("no Firebird test server (QALMOTOR_FB_HOST is not set)");
        return nullptr;
    }
    if (!QFileInfo::exists(QString::fromLatin1(kServerProgram)) || !QFileInfo(QString::fromLatin1(kSecurityDatabase)).isReadable()
        || geteuid() != 0) {
        *whyNot = QStringLiteral("a Firebird server of the test's own needs root and an installed server");
        return nullptr;
    }
    // new rather than make_unique, because the constructor is private.
    std::unique_ptr<OwnFirebirdServer> server(new OwnFirebirdServer);
    const QDir dir(server->m_dir.path());
    server->m_port = freePort();
    const QDir root(QString::fromLatin1(kServerRoot));
    // Everything of the installed server except its two configuration files is linked in; those
    // two are written fresh below.
    for (const QString &entry : root.entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
        if (entry != QLatin1String("firebird.conf") && entry != QLatin1String("databases.conf"))
            QFile::link(root.filePath(entry), dir.filePath(entry));
    QFile::copy(QString::fromLatin1(kSecurityDatabase), dir.filePath(QStringLiteral("security3.fdb")));
    QFile conf(dir.filePath(QStringLiteral("firebird.conf")));
    if (!conf.open(QIODevice::WriteOnly)) {
        *whyNot = QStringLiteral("the server's folder cannot be written");
        return nullptr;
    }
    conf.write(QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nUdfAccess = None\n"
                              "SecurityDatabase = %2\n")
                   .arg(server->m_port)
                   .arg(dir.filePath(QStringLiteral("security3.fdb")))
                   .toUtf8());
    conf.close();
    // Opening for writing leaves an empty databases.conf.
    QFile(dir.filePath(QStringLiteral("databases.conf"))).open(QIODevice::WriteOnly);
    dir.mkpath(QStringLiteral("lock"));
    dir.mkpath(QStringLiteral("db"));
    // The server runs as the firebird user, as the installed one does.
    ::run(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("firebird:firebird"), dir.path()});
    ::run(QStringLiteral("chmod"), {QStringLiteral("755"), dir.path()});
    if (!server->run()) {
        *whyNot = QStringLiteral("the test's own Firebird server did not answer");
        return nullptr;
    }
    return server;
}

OwnFirebirdServer::~OwnFirebirdServer()
{
    stop();
}

QString OwnFirebirdServer::host() const
{
    return QStringLiteral("127.0.0.1/%1").arg(m_port);
}

bool OwnFirebirdServer::answers() const
{
    // Exit 0 from fbsvcmgr's version query means the server accepts SYSDBA with the shared test
    // password.
    return ::run(QStringLiteral("fbsvcmgr"), {host() + QStringLiteral(":service_mgr"), QStringLiteral("user"),
                                              QStringLiteral("SYSDBA"), QStringLiteral("password"),
                                              firebird_server::password(), QStringLiteral("info_server_version")});
}

bool OwnFirebirdServer::run()
{
    const QString dir = m_dir.path();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // FIREBIRD points the server at this folder, so it reads the firebird.conf written by start();
    // lock and temporary files stay here too.
    env.insert(QStringLiteral("FIREBIRD"), dir);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), dir);
    m_server.setProcessEnvironment(env);
    m_server.setWorkingDirectory(dir);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // setpriv drops root to the firebird user and its groups, who own the folder after start()'s
    // chown.
    m_server.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=firebird"), QStringLiteral("--regid=firebird"),
                                               QStringLiteral("--init-groups"), QString::fromLatin1(kServerProgram)});
    if (!m_server.waitForStarted(10000))
        return false;
    // Up to 100 tries 100 ms apart, about 10 s plus the time of each query; a server that has
    // already exited ends the wait with false.
    for (int i = 0; i < 100; ++i) {
        if (answers())
            return true;
        if (m_server.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(100);
    }
    return false;
}

void OwnFirebirdServer::stop()
{
    // Nothing to do when it is not running, so the destructor after an explicit stop() does
    // nothing.
    if (m_server.state() == QProcess::NotRunning)
        return;
    // Gone at once, as a server that loses its power or its network: an orderly
    // shutdown would wait for the connections to end first.
    m_server.kill();
    m_server.waitForFinished(10000);
}

QString OwnFirebirdServer::createDatabase(const QString &baseName)
{
    // A fixed name in the folder's db subfolder; it goes away with the temporary directory, so it
    // is not registered for removal.
    const QString path = m_dir.filePath(QStringLiteral("db/") + baseName + QStringLiteral(".fdb"));
    const QString sql = QStringLiteral("CREATE DATABASE '%1:%2' USER 'SYSDBA' PASSWORD '%3' DEFAULT CHARACTER SET UTF8;\nQUIT;\n")
                            .arg(host(), path, firebird_server::password());
    if (!::run(QStringLiteral("isql-fb"), {QStringLiteral("-q")}, sql.toUtf8())) {
        ADD_FAILURE() << "isql-fb could not create " << path.toStdString();
        return {};
    }
    return path;
}
