#pragma once
// A Firebird server of a test's own, on a free port of 127.0.0.1 with its own folder
// (configuration, a copy of the installed security database, lock files, databases),
// which the test may stop and start again under a running connection. The shared
// test server is never stopped. start() gives nothing (the test skips) where no
// Firebird server is installed or this user cannot run one.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class OwnFirebirdServer
{
public:
    static std::unique_ptr<OwnFirebirdServer> start(QString *whyNot);
    ~OwnFirebirdServer();
    OwnFirebirdServer(const OwnFirebirdServer &) = delete;
    OwnFirebirdServer &operator=(const OwnFirebirdServer &) = delete;

    // "127.0.0.1/<port>", as a SERVER NAME's host.
    QString host() const;
    // A new, empty UTF8 database on this server; its path. Empty (and a failure
    // added) when it cannot be made.
    QString createDatabase(const QString &baseName);
    // Ends the server: every connection to it is cut.
    void stop();
    // Starts it again on the same port; false when it does not answer.
    bool run();

private:
    OwnFirebirdServer() = default;
    bool answers() const;
    QTemporaryDir m_dir;
    int m_port = 0;
    QProcess m_server;
};
