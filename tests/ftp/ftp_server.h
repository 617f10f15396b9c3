#pragma once
// The head office FTP server for tests: pyftpdlib running ftp_server.py on a free
// port of 127.0.0.1, with its own folder and a log of the commands it received.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// pyftpdlib running our server script, with its own folder and command log.
class FtpServer
{
public:
    explicit FtpServer(const QStringList &options = {})
    {
        QDir(m_dir.path()).mkpath(u"root"_qs);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(u"/usr/bin/python3"_qs,
                        QStringList{QStringLiteral(FTP_SERVER_SCRIPT), u"--root"_qs, root(), u"--log"_qs, logPath()}
                            + options);
        QByteArray out;
        while (!out.contains('\n') && m_process.waitForReadyRead(10000))
            out += m_process.readAllStandardOutput();
        const auto m = QRegularExpression(u"PORT (\\d+)"_qs).match(QString::fromLatin1(out));
        if (m.hasMatch())
            m_port = quint16(m.captured(1).toUInt());
        else
            ADD_FAILURE() << "FTP server did not start: " << m_process.readAllStandardError().toStdString();
    }
    ~FtpServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    quint16 port() const { return m_port; }
    QString root() const { return m_dir.filePath(u"root"_qs); }
    QString logPath() const { return m_dir.filePath(u"commands.log"_qs); }
    // The server's file at an FTP path.
    QByteArray file(const QString &ftpPath) const
    {
        QFile f(root() + ftpPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Commands received, with PORT's address reduced to "PORT" and PASS kept.
    QStringList commands() const
    {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (const QByteArray &line : f.readAll().split('\n')) {
            QString l = QString::fromUtf8(line).trimmed();
            if (l.startsWith(u"PORT "_qs)) {
                EXPECT_TRUE(l.startsWith(u"PORT 127,0,0,1,"_qs)) << l.toStdString();
                l = u"PORT"_qs;
            }
            if (!l.isEmpty())
                out.append(l);
        }
        return out;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};
