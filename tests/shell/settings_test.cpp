// The settings window: defaults written when "Drive" is missing, the labels showing
// the file's values, "บันทึก" writing the five keys in order, and a file that
// cannot be written.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/inifile.h"
#include "platform/paths.h"
#include "recording_messages.h"
#include "shell/configfile.h"
#include "shell/tdiskf.h"
#include "transfer/exchangesettings.h"
#include "widgets/drivefolderlists.h"
#include "temp_stores.h"

namespace {

// The configuration file lives in the temporary program folder that each TempStores provides, so
// every test reads and writes its own copy.
QString iniPath(const TempStores &stores)
{
    return stores.programFolder() + QStringLiteral("/myinifile.ini");
}

// The ASSERT_TRUE returns only from this helper, so the test that called it keeps running after a
// failed open, with the failure already recorded.
void writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

QString readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads back as an empty string, which the tests treat as
    // "nothing written".
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The exact bytes expected when defaults are written: the five keys in this order, then a blank
// line ending the section. Each DbPath begins with a colon, the separator between the server name
// and the path.
const QString kDefaults = QStringLiteral(
    "[Settings]\nDrive=A\nPath=A:\\\nServer Name=localhost\nDbPath1=:C:\\Program Files\\Borland\\InterBase\\bin\\QALPRB\n"
    "DbPath2=:C:\\Program Files\\Borland\\InterBase\\bin\\QALMOTOR\n\n");

// Shows the server name, then the first and second database paths, in that order, as the
// expectations below show.
QStringList labels(const TDiskF &w)
{
    return {w.Label1->text(), w.Label2->text(), w.Label3->text()};
}

TEST(Settings, FileWithoutDriveGetsTheFiveDefaults)
{
    // Each case carries a name that is printed with every failed expectation; an empty "before"
    // means no file is created, so the window starts with nothing to read.
    struct Case {
        const char *name;
        QString before;   // empty: no file
    };
    const Case cases[] = {
        {"no file", {}},
        {"other keys but no Drive", QStringLiteral("[Settings]\nPath=C:\\x\nServer Name=host9\nDbPath1=:p1\nDbPath2=:p2\n")},
    };
    for (const Case &c : cases) {
        TempStores stores;
        RecordingMessages messages;
        // In the second case the file holds every key except "Drive".
        if (!c.before.isEmpty())
            writeFile(iniPath(stores), c.before);
        // Building the window is enough to read the file and write the defaults; show() is not
        // needed.
        TDiskF w;
        // Only a missing file has its exact text checked. In the other case, the checks below show
        // that existing values such as Server Name=host9 are replaced by the defaults too.
        if (c.before.isEmpty()) {
            EXPECT_EQ(readFile(iniPath(stores)), kDefaults) << "written in order";
        }
        const platform::IniFile ini(iniPath(stores));
        // Only three of the five keys are read back here; the two DbPath values are checked
        // through the labels.
        for (const auto &[key, value] : {std::pair{"Drive", "A"}, {"Path", "A:\\"}, {"Server Name", "localhost"}})
            EXPECT_EQ(ini.readString(QStringLiteral("Settings"), QLatin1String(key)), QLatin1String(value)) << c.name << key;
        EXPECT_EQ(labels(w), (QStringList{QStringLiteral("localhost"), QStringLiteral(":C:\\Program Files\\Borland\\InterBase\\bin\\QALPRB"),
                                          QStringLiteral(":C:\\Program Files\\Borland\\InterBase\\bin\\QALMOTOR")}))
            << c.name;
        EXPECT_EQ(w.selectedDrive(), QLatin1Char('A')) << c.name;
        // Writing the defaults shows no message.
        EXPECT_TRUE(messages.shown().isEmpty()) << c.name;
    }
}

TEST(Settings, SaveWritesDriveFolderAndTheLabelsThenCloses)
{
    TempStores stores;
    RecordingMessages messages;
    // "Drive" present, "Server Name" missing: the first label is empty and is written empty.
    writeFile(iniPath(stores), QStringLiteral("[Settings]\nDrive=A\nPath=A:\\\nDbPath1=:p1\nDbPath2=:p2\n"));
    // driveFolder maps the letter C to a real folder. An Exchange subfolder must exist there so
    // that the folder selection below can find it.
    const QString c = platform::Paths::driveFolder(QLatin1Char('C'));
    ASSERT_TRUE(QDir().mkpath(c + QStringLiteral("/Exchange")));

    TDiskF w;
    w.show();
    EXPECT_EQ(labels(w), (QStringList{QString(), QStringLiteral(":p1"), QStringLiteral(":p2")}));
    // The drive list shows lowercase letters with a colon, so "c:" selects drive C.
    w.DriveComboBox1->setCurrentIndex(w.DriveComboBox1->findText(QStringLiteral("c:")));
    // The folder is asked for in lower case. The check below shows the selection takes the
    // folder's own spelling, "C:\Exchange".
    w.selectFolder(QStringLiteral("C:\\exchange"));
    EXPECT_EQ(w.selectedFolder(), QStringLiteral("C:\\Exchange"));
    // BitBtn1 is the save button. The click writes the file and accepts the dialog.
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);

    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Drive and Path take the new choice, and the DbPath keys keep their place. Server Name,
    // missing before, is appended last, written empty from the empty first label.
    EXPECT_EQ(readFile(iniPath(stores)),
              QStringLiteral("[Settings]\nDrive=C\nPath=C:\\Exchange\nDbPath1=:p1\nDbPath2=:p2\nServer Name=\n\n"));
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST(Settings, FileThatCannotBeWrittenIsReportedAndTheWindowStaysOpen)
{
    TempStores stores;
    RecordingMessages messages;
    // A directory at the file's path makes every open for writing fail, both when the constructor
    // writes the defaults and when save is clicked.
    ASSERT_TRUE(QDir().mkpath(iniPath(stores)));    // a folder where the file should be
    TDiskF w;
    // No file means no "Drive", so the constructor tries to write the defaults and reports the
    // failure once.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("Unable to write to %1").arg(iniPath(stores)));
    // Label1 still shows the default server name, although nothing was written.
    EXPECT_EQ(w.Label1->text(), QStringLiteral("localhost")) << "the labels keep their initial texts";

    w.show();
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    // The save click reports a second failure instead of closing the window.
    EXPECT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(w.isVisible()) << "the window stays open";
    EXPECT_NE(w.result(), QDialog::Accepted);
}

// The defaults an installed package copies for each user on first start are the ones
// the program writes itself, so an installed program starts as a built one does.
TEST(Settings, PackagedDefaultsAreTheProgramsOwn)
{
    // QALMOTOR_SOURCE_DIR must point at the source tree, or the packaged file is not found and its
    // reads cannot match.
    const platform::IniFile packaged(qEnvironmentVariable("QALMOTOR_SOURCE_DIR") + QStringLiteral("/packaging/myinifile.ini"));
    // Every entry in the program's own default list must appear in the packaged file with the same
    // value.
    for (const shell::config::Default &d : shell::config::defaults())
        EXPECT_EQ(packaged.readString(shell::config::section(), d.key), d.value) << d.key.toStdString();
    // The packaged file also carries the head-office host and port 21, keys the settings defaults
    // list does not hold.
    EXPECT_EQ(packaged.readString(shell::config::section(), transfer::HeadOffice::hostKey), transfer::HeadOffice::defaultHost);
    EXPECT_EQ(packaged.readString(shell::config::section(), transfer::HeadOffice::portKey), QStringLiteral("21"));
}

} // namespace
