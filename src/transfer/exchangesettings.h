#pragma once
// The values of myinifile.ini (section "Settings", platform/settingsfile.h) that the send
// and receive windows read each time they run: the exchange folder and the head
// office FTP server.
#include <QString>

namespace transfer {

// "Path": the exchange folder, a logical path such as "A:\"; empty when missing.
QString exchangePath();

// The head office FTP server. The account and the folder layout are fixed; the host
// and the port come from the keys "Head Office" and "Head Office Port", so that a
// branch (or a test) can point the program at another server.
struct HeadOffice
{
    QString host;
    quint16 port = 21;

    static inline const QString user = QStringLiteral("vry");
    static inline const QString password = QStringLiteral("kqz");
    static inline const QString baseFolder = QStringLiteral("/home/qalmotor/vry");
    static inline const QString defaultHost = QStringLiteral("ftp.qalmotor.co.th");
    static inline const QString hostKey = QStringLiteral("Head Office");
    static inline const QString portKey = QStringLiteral("Head Office Port");

    // The configured server; a missing host is the default, a missing or unreadable
    // port is 21.
    static HeadOffice configured();
    // Writes both keys (the file is made when it does not exist). Raises
    // platform::Error naming the file when it cannot be written.
    void store() const;
    // "host" or "host:port" (IPv6 hosts in brackets); raises platform::Error with a
    // message for a text that names no host or a port outside 1..65535.
    static HeadOffice parse(const QString &text);
};

} // namespace transfer
