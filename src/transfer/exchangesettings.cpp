/*
 * Reads the exchange folder and the head office server from the settings file's "Settings" section
 * and stores the server back. configured falls back to defaultHost and port 21 when the stored
 * values are empty or invalid. parse accepts host, host:port, [host] and [host]:port, and throws
 * on anything else.
 */
#include "exchangesettings.h"

#include "platform/error.h"
#include "platform/inifile.h"
#include "platform/settingsfile.h"

namespace transfer {

namespace {

const QString kSection = QStringLiteral("Settings");

platform::IniFile configFile()
{
    return platform::IniFile(platform::settings::file());
}

bool toPort(const QString &text, quint16 *port)
{
    bool ok = false;
    const uint n = text.trimmed().toUInt(&ok);
    // Only 1 to 65535 is a valid port; 0 or "70000" fail and leave *port unchanged.
    if (!ok || n < 1 || n > 65535)
        return false;
    *port = quint16(n);
    return true;
}

} // namespace

QString exchangePath()
{
    return configFile().readString(kSection, QStringLiteral("Path"));
}

HeadOffice HeadOffice::configured()
{
    const platform::IniFile ini = configFile();
    HeadOffice server;
    server.host = ini.readString(kSection, hostKey).trimmed();
    if (server.host.isEmpty())
        server.host = defaultHost;
    if (!toPort(ini.readString(kSection, portKey), &server.port))
        server.port = 21;
    return server;
}

void HeadOffice::store() const
{
    configFile().writeSection(kSection, {{hostKey, host}, {portKey, QString::number(port)}});
}

HeadOffice HeadOffice::parse(const QString &text)
{
    const QString t = text.trimmed();
    HeadOffice server;
    QString portText;
    bool hasPort = false;
    // Brackets allow a host with colons: "[::1]:2121" gives host ::1 and port 2121. Text after ]
    // that doesn't start with ':' clears the host, so the error below is thrown.
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close > 1) {
            server.host = t.mid(1, close - 1);
            if (t.size() > close + 1) {
                if (t.at(close + 1) != QLatin1Char(':'))
                    server.host.clear();
                portText = t.mid(close + 2);
                hasPort = true;
            }
        }
    } else if (t.count(QLatin1Char(':')) == 1) {
        server.host = t.section(QLatin1Char(':'), 0, 0);
        portText = t.section(QLatin1Char(':'), 1);
        hasPort = true;
    } else {
        // With more than one colon and no brackets, the whole text is kept as the host with no
        // port, for example "fe80::1".
        server.host = t;
    }
    if (server.host.isEmpty() || server.host.contains(QLatin1Char(' ')))
        throw platform::Error(QStringLiteral("\"%1\" names no head office server (host or host:port)").arg(text));
    if (hasPort && !toPort(portText, &server.port))
        throw platform::Error(QStringLiteral("\"%1\": the port must be a number from 1 to 65535").arg(text));
    return server;
}

} // namespace transfer
