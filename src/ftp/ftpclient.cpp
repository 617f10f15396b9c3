/*
 * A blocking FTP client over one control socket. Each command is written by send and answered by
 * readReply, which feeds the socket's bytes into m_replies until a whole reply comes out. A
 * time-out, lost connection or unreadable reply goes through fail, which aborts the socket and
 * empties the reader before throwing, so isConnected() turns false and no half-read reply carries
 * over. A refused command throws directly and leaves the connection as it was. stor listens on the
 * control connection's local address, sends PORT or EPRT and then STOR, accepts the server's data
 * connection, writes the file in chunks and reads the closing reply.
 */
#include "ftp/ftpclient.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <memory>

#include "platform/error.h"

namespace ftp {

namespace {

// A piece of a file written at a time; the data connection's send buffer holds no
// more, so the bytes taken are close to the bytes on their way to the server.
constexpr qint64 chunkSize = 16 * 1024;

// Clamps the time left at 0, so a wait after an expired deadline returns at once and its caller
// reports the failure.
int waitMs(const QDeadlineTimer &deadline)
{
    return int(qMax<qint64>(0, deadline.remainingTime()));
}

} // namespace

FtpClient::FtpClient(int timeoutMs)
    : m_timeoutMs(timeoutMs)
{
}

FtpClient::~FtpClient()
{
    // abort drops the socket without flushing pending bytes, so destruction never waits on the
    // server.
    m_control.abort();
}

bool FtpClient::isConnected() const
{
    return m_control.state() == QAbstractSocket::ConnectedState;
}

void FtpClient::fail(const QString &message)
{
    m_control.abort();
    // Clearing the reader keeps bytes of a broken reply from being read as the start of the next
    // connection's greeting.
    m_replies.clear();
    throw platform::Error(message);
}

void FtpClient::requireConnection() const
{
    if (!isConnected())
        throw platform::Error(QStringLiteral("Not connected to an FTP server"));
}

void FtpClient::connect(const QString &host, quint16 port)
{
    m_control.abort();
    m_replies.clear();
    m_host = host;
    m_control.connectToHost(host, port);
    if (!m_control.waitForConnected(m_timeoutMs)) {
        // Tells silence apart from a refusal; with the default 30000 ms the message reads "within
        // 30 seconds".
        const bool timedOut = m_control.error() == QAbstractSocket::SocketTimeoutError;
        fail(timedOut ? QStringLiteral("The FTP server %1 did not answer within %2 seconds")
                            .arg(host).arg(m_timeoutMs / 1000.0)
                      : QStringLiteral("Cannot connect to the FTP server %1: %2").arg(host, m_control.errorString()));
    }
    Reply greeting = readReply();
    if (greeting.code == 120) // "ready in a few minutes": the real greeting follows
        greeting = readReply();
    if (greeting.code != 220)
        fail(greeting.text);
}

void FtpClient::send(const QString &line)
{
    requireConnection();
    // Commands go out as UTF-8 text ending in CRLF.
    const QByteArray bytes = line.toUtf8() + "\r\n";
    m_control.write(bytes);
    // One deadline covers the whole command, so repeated partial writes cannot stretch the wait
    // past the time-out.
    const QDeadlineTimer deadline(m_timeoutMs);
    while (m_control.bytesToWrite() > 0) {
        if (!m_control.waitForBytesWritten(waitMs(deadline)))
            fail(QStringLiteral("The FTP server %1 did not take the command %2 within %3 seconds")
                     .arg(m_host, line.section(u' ', 0, 0)).arg(m_timeoutMs / 1000.0));
    }
}

// Waits for the next whole reply; bytes that are no reply drop the connection.
FtpClient::Reply FtpClient::readReply()
{
    const QDeadlineTimer deadline(m_timeoutMs);
    for (;;) {
        std::optional<ftp::Reply> reply;
        try {
            // A malformed or overlong reply makes next throw; it is turned into fail so the
            // connection is dropped, and the host is added to the message.
            reply = m_replies.next();
        } catch (const platform::Error &e) {
            fail(QStringLiteral("%1 (%2)").arg(e.message(), m_host));
        }
        // A reply may already sit in the buffer, for example when two replies arrived together, so
        // the buffer is checked before waiting on the socket.
        if (reply) {
            m_lastReply = reply->text();
            return {reply->code, m_lastReply};
        }
        if (!m_control.waitForReadyRead(waitMs(deadline))) {
            // fail never returns, so the time-out message is reached only while the socket is
            // still connected.
            if (m_control.state() != QAbstractSocket::ConnectedState)
                fail(QStringLiteral("The FTP server %1 closed the connection").arg(m_host));
            fail(QStringLiteral("The FTP server %1 did not answer within %2 seconds")
                     .arg(m_host).arg(m_timeoutMs / 1000.0));
        }
        m_replies.append(m_control.readAll());
    }
}

FtpClient::Reply FtpClient::command(const QString &line)
{
    send(line);
    return readReply();
}

void FtpClient::expect(const Reply &reply, int firstDigit)
{
    // Compares only the first digit: 250 / 100 = 2 passes for 2, while 550 throws with the
    // server's text and the connection stays up.
    if (reply.code / 100 != firstDigit)
        throw platform::Error(reply.text);
}

void FtpClient::login(const QString &user, const QString &password)
{
    Reply reply = command(QStringLiteral("USER ") + user);
    // 331 asks for a password; a server that answers USER with 230 or 202 is never sent PASS.
    if (reply.code == 331)
        reply = command(QStringLiteral("PASS ") + password);
    if (reply.code != 230 && reply.code != 202)
        throw platform::Error(reply.text);
}

void FtpClient::binary()
{
    expect(command(QStringLiteral("TYPE I")), 2);
}

QString FtpClient::syst()
{
    const Reply reply = command(QStringLiteral("SYST"));
    expect(reply, 2);
    return reply.text;
}

void FtpClient::cwd(const QString &folder)
{
    expect(command(QStringLiteral("CWD ") + folder), 2);
}

void FtpClient::mkd(const QString &folder)
{
    expect(command(QStringLiteral("MKD ") + folder), 2);
}

QString FtpClient::dataAddressCommand(quint16 port) const
{
    const QHostAddress local = m_control.localAddress();
    bool isV4 = false;
    const quint32 v4 = local.toIPv4Address(&isV4);
    if (isV4) {
        // Address bytes go highest first and the port is split into its high and low bytes: port
        // 50000 is sent as 195,80, because 195 * 256 + 80 = 50000.
        return QStringLiteral("PORT %1,%2,%3,%4,%5,%6")
            .arg(v4 >> 24).arg((v4 >> 16) & 0xFF).arg((v4 >> 8) & 0xFF).arg(v4 & 0xFF)
            .arg(port >> 8).arg(port & 0xFF);
    }
    QHostAddress plain = local;
    // The scope ID is dropped because the EPRT text carries only the address: fe80::1%eth0 becomes
    // fe80::1.
    plain.setScopeId({});
    return QStringLiteral("EPRT |2|%1|%2|").arg(plain.toString()).arg(port);
}

void FtpClient::stor(const QString &localFile, const QString &remoteName, const std::function<void(qint64)> &sent)
{
    requireConnection();
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(QStringLiteral("Cannot open %1: %2").arg(localFile, file.errorString()));

    // Listen first: a server may connect as soon as it has the address, or only after STOR.
    QTcpServer listener;
    // Port 0 lets the system pick a free port, which serverPort() then reports.
    if (!listener.listen(m_control.localAddress(), 0))
        throw platform::Error(QStringLiteral("Cannot open a data connection: %1").arg(listener.errorString()));
    expect(command(dataAddressCommand(listener.serverPort())), 2);

    const Reply start = command(QStringLiteral("STOR ") + remoteName);
    // 125 means the data connection is already open and 150 means it is about to open. Any other
    // code throws without fail, so the control connection stays usable.
    if (start.code != 125 && start.code != 150)
        throw platform::Error(start.text);

    // One deadline covers all accept attempts, so rejected connections cannot extend the wait.
    const QDeadlineTimer acceptDeadline(m_timeoutMs);
    std::unique_ptr<QTcpSocket> data;
    while (!data) {
        if (!listener.hasPendingConnections() && !listener.waitForNewConnection(waitMs(acceptDeadline)))
            fail(QStringLiteral("The FTP server %1 did not open the data connection within %2 seconds")
                     .arg(m_host).arg(m_timeoutMs / 1000.0));
        std::unique_ptr<QTcpSocket> candidate(listener.nextPendingConnection());
        // A connection from any other address is deleted by its unique_ptr and the loop keeps
        // waiting. TolerantConversion makes an IPv4-mapped IPv6 address equal its IPv4 form.
        if (candidate && candidate->peerAddress().isEqual(m_control.peerAddress(), QHostAddress::TolerantConversion))
            data = std::move(candidate);
    }
    listener.close();
    data->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, int(chunkSize));

    qint64 taken = 0;
    for (;;) {
        // read returns empty both at the end of the file and on an error; the check after the loop
        // tells the two apart.
        const QByteArray chunk = file.read(chunkSize);
        if (chunk.isEmpty())
            break;
        data->write(chunk);
        const QDeadlineTimer deadline(m_timeoutMs);
        // Each chunk must leave the socket before the next one is read, and each gets its own
        // deadline, so only a stalled chunk fails, not a long transfer.
        while (data->bytesToWrite() > 0) {
            if (!data->waitForBytesWritten(waitMs(deadline)))
                fail(QStringLiteral("Sending %1 to the FTP server %2 stopped: %3")
                         .arg(remoteName, m_host, data->errorString()));
        }
        // For a 40000-byte file, sent is told 16384, 32768 and then 40000.
        taken += chunk.size();
        if (sent)
            sent(taken);
    }
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("Cannot read %1: %2").arg(localFile, file.errorString()));
    // Closing the data connection marks the end of the file for the server.
    data->disconnectFromHost();
    if (data->state() != QAbstractSocket::UnconnectedState && !data->waitForDisconnected(m_timeoutMs))
        data->abort();

    // The server's closing reply comes only after the data connection is closed, and it must start
    // with 2.
    expect(readReply(), 2);
}

void FtpClient::quit()
{
    if (!isConnected())
        return;
    // The reply is checked only after the socket is closed and the reader cleared, so a refused
    // QUIT still ends the connection.
    const Reply reply = command(QStringLiteral("QUIT"));
    m_control.disconnectFromHost();
    if (m_control.state() != QAbstractSocket::UnconnectedState && !m_control.waitForDisconnected(m_timeoutMs))
        m_control.abort();
    m_replies.clear();
    expect(reply, 2);
}

} // namespace ftp
