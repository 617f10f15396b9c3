// The head office server as myinifile.ini and qalmotor-setup give it.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "temp_stores.h"
#include "transfer/exchangesettings.h"

using transfer::HeadOffice;

TEST(HeadOfficeServer, HostAndPortAreParsedOrRefusedWithAMessage)
{
    // Each case pairs the text with the host and port parse must give; a null host means parse
    // must throw. Across the cases, a bare host gets port 21 and surrounding spaces are trimmed. A
    // bracketed IPv6 address may carry a port, while a bare "::1" is taken whole as the host with
    // port 21. Port 0, a port over 65535, an empty port, a non-numeric port, empty text, an empty
    // host and text with a space are all refused.
    const struct {
        const char *text;
        const char *host; // nullptr: refused
        quint16 port;
    } cases[] = {
        {"ftp.example.co.th", "ftp.example.co.th", 21},
        {" 127.0.0.1:2121 ", "127.0.0.1", 2121},
        {"[::1]:2100", "::1", 2100},
        {"::1", "::1", 21},
        {"host:0", nullptr, 0},
        {"host:70000", nullptr, 0},
        {"host:", nullptr, 0},
        {"host:ftp", nullptr, 0},
        {"", nullptr, 0},
        {":21", nullptr, 0},
        {"two words", nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        if (!c.host) {
            // A refused text must throw platform::Error rather than fall back to a default server.
            EXPECT_THROW(HeadOffice::parse(text), platform::Error);
            continue;
        }
        const HeadOffice server = HeadOffice::parse(text);
        EXPECT_EQ(server.host, QString::fromLatin1(c.host));
        EXPECT_EQ(server.port, c.port);
    }
}

TEST(HeadOfficeServer, TheConfigurationKeepsItBesideTheOtherSettings)
{
    TempStores stores;
    // The server is kept in the same myinifile.ini as the other Settings entries, so Path is
    // written first to show later that store() leaves it alone.
    const QString file = platform::Paths::programFolder() + QStringLiteral("/myinifile.ini");
    platform::IniFile(file).writeString(QStringLiteral("Settings"), QStringLiteral("Path"), QStringLiteral("A:\\"));

    // Nothing is stored yet, so configured() gives defaultHost on port 21.
    EXPECT_EQ(HeadOffice::configured().host, HeadOffice::defaultHost);
    EXPECT_EQ(HeadOffice::configured().port, 21);

    HeadOffice::parse(QStringLiteral("10.1.2.3:2121")).store();
    EXPECT_EQ(HeadOffice::configured().host, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(HeadOffice::configured().port, 2121);
    // Storing the server must not disturb other keys in the Settings section.
    EXPECT_EQ(platform::IniFile(file).readString(QStringLiteral("Settings"), QStringLiteral("Path")), QStringLiteral("A:\\"));

    // A port that is no port is the standard one.
    platform::IniFile(file).writeString(QStringLiteral("Settings"), HeadOffice::portKey, QStringLiteral("x"));
    EXPECT_EQ(HeadOffice::configured().port, 21);
}
