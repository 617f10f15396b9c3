// The alias registry: persistent, names without regard to case, created when
// missing and never changed; and the INI file under it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/aliasregistry.h"
#include "platform/error.h"
#include "platform/inifile.h"
#include "temp_stores.h"

namespace {

// The parameter keys are stored in upper case, and the test reads them back in lower case to show
// that parameter lookup ignores case.
platform::Alias serverAlias(const QString &name, const QString &location)
{
    platform::Alias a;
    a.name = name;
    a.driver = QStringLiteral("INTRBASE");
    a.params.insert(QStringLiteral("SERVER NAME"), location);
    a.params.insert(QStringLiteral("USER NAME"), QStringLiteral("SYSDBA"));
    return a;
}

TEST(AliasRegistry, CreatedWhenMissingFoundWithoutCaseNeverChanged)
{
    TempStores stores;
    platform::AliasRegistry registry;
    EXPECT_FALSE(registry.exists(QStringLiteral("QalMotor")));
    // createIfMissing returns true when it stores a new alias.
    EXPECT_TRUE(registry.createIfMissing(serverAlias(QStringLiteral("QALMOTOR"), QStringLiteral("localhost:C:\\db\\QALMOTOR"))));

    // Another program of the installation sees it, under any spelling.
    platform::AliasRegistry other;
    // A second registry object reads what the first one stored, and finds it under each of the
    // three spellings.
    for (const char *spelling : {"QALMOTOR", "QalMotor", "qalmotor"}) {
        const auto found = other.find(QLatin1String(spelling));
        ASSERT_TRUE(found.has_value()) << spelling;
        EXPECT_EQ(found->param(QStringLiteral("server name")), QStringLiteral("localhost:C:\\db\\QALMOTOR"));
        EXPECT_EQ(found->driver, QStringLiteral("INTRBASE"));
    }

    // A name that differs only in case counts as present: false is returned, and a fresh registry
    // still sees the first location, not the new one.
    EXPECT_FALSE(other.createIfMissing(serverAlias(QStringLiteral("qalMotor"), QStringLiteral("elsewhere:/x"))));
    EXPECT_EQ(platform::AliasRegistry().find(QStringLiteral("QALMOTOR"))->param(QStringLiteral("SERVER NAME")),
              QStringLiteral("localhost:C:\\db\\QALMOTOR"));
}

TEST(AliasRegistry, StoreThatCannotBeWrittenRaisesAnErrorNamingIt)
{
    TempStores stores;
    // A folder where the registry file should be: it can be neither read nor written.
    ASSERT_TRUE(QDir().mkpath(platform::AliasRegistry::defaultFile()));
    platform::AliasRegistry registry;
    try {
        registry.createIfMissing(serverAlias(QStringLiteral("QALPRB"), QStringLiteral(":C:\\x")));
        // Reached only when createIfMissing returns without throwing.
        ADD_FAILURE() << "no error";
    } catch (const platform::Error &e) {
        // The message names the registry file, so a user can see which store failed.
        EXPECT_TRUE(e.message().contains(platform::AliasRegistry::defaultFile())) << e.message().toStdString();
    }
}

TEST(IniFile, KeysWithoutCaseOrderKeptAndMissingKeysEmpty)
{
    TempStores stores;
    const QString path = stores.path(QStringLiteral("my.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Settings]\nDrive=A\nServer Name=host1\nPath=A:\\\n");
    f.close();

    platform::IniFile ini(path);
    // Both the section and the key are found by lower-case names, even though the file spells them
    // differently.
    EXPECT_EQ(ini.readString(QStringLiteral("settings"), QStringLiteral("server name")), QStringLiteral("host1"));
    EXPECT_EQ(ini.readString(QStringLiteral("Settings"), QStringLiteral("DbPath1")), QString());
    // Writing DRIVE updates the existing Drive line in place and keeps its spelling, while the new
    // DbPath1 is added at the end of its section, followed by a blank line.
    ini.writeString(QStringLiteral("Settings"), QStringLiteral("DRIVE"), QStringLiteral("C"));
    ini.writeString(QStringLiteral("Settings"), QStringLiteral("DbPath1"), QStringLiteral(":C:\\x"));

    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("[Settings]\nDrive=C\nServer Name=host1\nPath=A:\\\nDbPath1=:C:\\x\n\n"));
}

// A damaged settings file: the lines that are no section, no key=value inside a
// section and no comment are left out and named; the rest reads as before.
TEST(IniFile, DamagedLinesAreLeftOutAndNamed)
{
    // fromText parses text without any file; CRLF line ends are accepted.
    const platform::IniFile ini = platform::IniFile::fromText(
        QStringLiteral("Drive=C\r\n[Settings]\r\nPath A:\\\r\n; a comment\r\n\x01\x02garbage\r\nServer Name=host1\r\n[broken\r\n"));
    EXPECT_EQ(ini.readString(QStringLiteral("Settings"), QStringLiteral("Server Name")), QStringLiteral("host1"));
    // The malformed Path line is dropped, so the third argument, the default, is returned.
    EXPECT_EQ(ini.readString(QStringLiteral("Settings"), QStringLiteral("Path"), QStringLiteral("A:\\")), QStringLiteral("A:\\"));
    EXPECT_EQ(ini.readString(QStringLiteral("Settings"), QStringLiteral("Drive")), QString()) << "a key before any section";
    const QList<platform::IniFile::IgnoredLine> expected{{1, QStringLiteral("Drive=C")},
                                                         {3, QStringLiteral("Path A:\\")},
                                                         {5, QStringLiteral("\x01\x02garbage")},
                                                         {7, QStringLiteral("[broken")}};
    EXPECT_EQ(ini.ignoredLines(), expected);
}

// A file larger than any settings file is not read, and not replaced by a write.
TEST(IniFile, AFileTooLargeIsNeitherReadNorReplaced)
{
    TempStores stores;
    const QString path = stores.path(QStringLiteral("my.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Settings]\nDrive=A\n");
    // One byte past the limit is enough for the file to be refused.
    ASSERT_TRUE(f.resize(platform::IniFile::maxFileBytes + 1));
    f.close();

    platform::IniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("Settings"), QStringLiteral("Drive")), QString());
    // A single ignored line numbered 0 stands for the whole file.
    ASSERT_EQ(ini.ignoredLines().size(), 1);
    EXPECT_EQ(ini.ignoredLines().first().number, 0);
    EXPECT_THROW(ini.writeString(QStringLiteral("Settings"), QStringLiteral("Drive"), QStringLiteral("C")), platform::Error);
    // The failed write leaves the oversized file at its size.
    EXPECT_EQ(QFileInfo(path).size(), platform::IniFile::maxFileBytes + 1);
}

} // namespace
