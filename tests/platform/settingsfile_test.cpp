// Where myinifile.ini lives: beside the programs in a build tree or where a file is
// there already; in the user's configuration folder for an installed program, made
// from the packaged defaults on first start and never overwritten afterwards.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/inifile.h"
#include "platform/settingsfile.h"
#include "temp_stores.h"

namespace {

// Parent folders are made first; a failed open returns early from this helper through ASSERT_TRUE
// and fails the test.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A missing or unreadable file reads as an empty array, so a comparison with the expected text
// fails.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray kPackaged = "[Settings]\nDrive=A\nHead Office=ho.example\n";

// Each row sets up packaged defaults, a read-only program folder and a file beside the programs,
// then checks which settings file is chosen and whether the first start copies the defaults.
TEST(SettingsFile, BesideTheProgramsOrTheUsersOwn)
{
    enum class Where { Beside, UsersOwn };
    struct Case {
        const char *name;
        bool packaged;        // <prefix>/share/qalmotor/myinifile.ini exists
        bool readOnly;        // the program folder cannot be written
        bool fileBeside;      // a myinifile.ini beside the programs exists
        Where where;
        bool copied;          // the first start copies the packaged defaults
    };
    const Case cases[] = {
        {"build tree", false, false, false, Where::Beside, false},
        {"build tree with its file", false, false, true, Where::Beside, false},
        {"installed package", true, false, false, Where::UsersOwn, true},
        {"installed, read-only folder", true, true, false, Where::UsersOwn, true},
        {"installed, a file beside still wins", true, true, true, Where::Beside, false},
        {"read-only folder without packaged defaults", false, true, false, Where::UsersOwn, false},
    };
    for (const Case &c : cases) {
        // Each case gets its own temporary stores, so no file from the case before is seen.
        TempStores stores;
        const QString beside = stores.programFolder() + QStringLiteral("/myinifile.ini");
        const QString usersOwn = stores.path(QStringLiteral("config/myinifile.ini"));
        if (c.packaged)
            writeFile(stores.path(QStringLiteral("share/qalmotor/myinifile.ini")), kPackaged);
        if (c.fileBeside)
            writeFile(beside, "[Settings]\nDrive=C\n");
        if (c.readOnly) {
            // Write permission is taken from the program folder to stand for an installed program.
            QFile(stores.programFolder()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            // Only the case with neither a packaged file nor a file beside depends on the folder
            // really being read-only; when it is still writable, permissions are restored and the
            // case is skipped.
            if (!c.packaged && !c.fileBeside && QFileInfo(stores.programFolder()).isWritable()) {
                QFile(stores.programFolder()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                continue;   // root writes everywhere: this case is seen by the package check of the test script
            }
        }
        EXPECT_EQ(platform::settings::packagedDefaults(), stores.path(QStringLiteral("share/qalmotor/myinifile.ini"))) << c.name;
        EXPECT_EQ(platform::settings::file(), c.where == Where::Beside ? beside : usersOwn) << c.name;
        // createFromDefaults returns true only when it copied the packaged file into the user's
        // folder, which must then be writable.
        EXPECT_EQ(platform::settings::createFromDefaults(), c.copied) << c.name;
        if (c.copied) {
            EXPECT_EQ(readFile(usersOwn), kPackaged) << c.name;
            EXPECT_TRUE(QFileInfo(usersOwn).isWritable()) << c.name;
        }
        // The configuration folder is made whenever the user's own file is chosen, even when
        // nothing was copied.
        if (c.where == Where::UsersOwn)
            EXPECT_TRUE(QFileInfo(stores.path(QStringLiteral("config"))).isDir()) << c.name << ": folder made for the first write";
        else
            EXPECT_FALSE(QFileInfo::exists(usersOwn)) << c.name;
        EXPECT_EQ(QFileInfo::exists(beside), c.fileBeside) << c.name << ": nothing is written beside the programs";
        // Write permission is restored so the temporary stores can be removed.
        QFile(stores.programFolder()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST(SettingsFile, TheUsersChangesOutliveTheNextStart)
{
    TempStores stores;
    writeFile(stores.path(QStringLiteral("share/qalmotor/myinifile.ini")), kPackaged);
    // The second call sees the user's file already there and returns false, so the changed Drive=C
    // survives.
    ASSERT_TRUE(platform::settings::createFromDefaults());
    platform::IniFile(platform::settings::file()).writeString(QStringLiteral("Settings"), QStringLiteral("Drive"), QStringLiteral("C"));
    EXPECT_FALSE(platform::settings::createFromDefaults());
    EXPECT_EQ(platform::IniFile(platform::settings::file()).readString(QStringLiteral("Settings"), QStringLiteral("Drive")),
              QStringLiteral("C"));
}

} // namespace
