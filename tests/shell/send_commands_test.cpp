// The send commands: in the full edition "ส่ง" shows the window made at start-up,
// with the dates typed last, while "ส่งข้อมูลลง A:" makes and destroys its own; in
// the basic edition both make their own.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include "data/installer.h"
#include "edition/edition.h"
#include "recording_messages.h"
#include "shell/startup.h"
#include "shell/tmain.h"
#include "temp_stores.h"
#include "transfer/windows/tseldate2.h"
#include "widgets/maskededit.h"

namespace {

// A QPointer, so a window deleted after closing reads as null while a kept window stays reachable.
struct Shown {
    QPointer<TSelDate2> window;
    QString title;
    QString code;
    QString from;
};

// Chooses the entry; while its window is up, records it and types a from-date into it.
Shown choose(TMain &main, const QString &entry, const QString &typeFrom)
{
    Shown shown;
    // With no context object the timer fires inside the modal loop runCommand starts; if the modal
    // widget is not a TSelDate2, every field stays empty.
    QTimer::singleShot(0, [&] {
        shown.window = qobject_cast<TSelDate2 *>(QApplication::activeModalWidget());
        if (!shown.window)
            return;
        shown.title = shown.window->windowTitle();
        shown.code = main.ReportCode;
        // The from-date is read before typing, so a window that was kept shows the date typed on
        // its previous run.
        shown.from = shown.window->MaskEdit1->maskedText();
        shown.window->MaskEdit1->setMaskedText(typeFrom);
        shown.window->close();
    });
    main.runCommand(entry);
    return shown;
}

} // namespace

TEST(SendCommands, TheFullEditionReusesItsStartUpWindowAndTheDiskCommandMakesItsOwn)
{
    // Each edition gets its own stores, installed data and start-up; the edition is set before any
    // of them are built.
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full" : "basic");
        edition::set(full ? edition::Edition::Full : edition::Edition::Basic);
        TempStores stores;
        RecordingMessages messages;
        data::Installer({}).run();
        shell::Startup startup;
        ASSERT_TRUE(startup.start()) << messages.last().toStdString();
        TMain &main = *startup.mainWindow();
        // Only the full edition makes a send window at start-up, and it stays hidden until chosen.
        EXPECT_EQ(main.sendWindow() != nullptr, full);
        if (full) {
            EXPECT_FALSE(main.sendWindow()->isVisible());
        }

        // N15, then N33, then N15 again: the second N15 shows whether the first window, and its
        // typed date, survived the disk command in between.
        const Shown first = choose(main, QStringLiteral("N15"), QStringLiteral("30/01/2552"));
        const Shown disk = choose(main, QStringLiteral("N33"), QStringLiteral("01/02/2552"));
        const Shown again = choose(main, QStringLiteral("N15"), QStringLiteral("02/02/2552"));

        EXPECT_EQ(first.title, QStringLiteral("ส่งข้อมูล->บ.ควาลฯ."));
        EXPECT_EQ(first.code, QStringLiteral("8"));
        EXPECT_EQ(disk.title, QStringLiteral("Export ข้อมูล->Disk A:"));
        EXPECT_EQ(disk.code, QStringLiteral("9"));
        // The text a newly made window shows before anything is typed.
        EXPECT_EQ(disk.from, QStringLiteral("  /  /25  "));
        EXPECT_TRUE(disk.window.isNull()) << "the disk command's window is destroyed";
        EXPECT_EQ(again.code, QStringLiteral("8"));
        if (full) {
            // The full edition shows the same object again, still holding the date typed on the
            // first run.
            EXPECT_EQ(again.window.data(), main.sendWindow());
            EXPECT_EQ(again.from, QStringLiteral("30/01/2552"));
        } else {
            // The basic edition made a new window and destroyed it on close, so it shows the fresh
            // text.
            EXPECT_TRUE(again.window.isNull());
            EXPECT_EQ(again.from, QStringLiteral("  /  /25  "));
        }
        // "รับข้อมูลจาก A:" opens the receive window and leaves the code alone.
        QString importClass;
        QTimer::singleShot(0, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                importClass = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        main.runCommand(QStringLiteral("A1"));
        EXPECT_EQ(importClass, QStringLiteral("TImport"));
        // A1 leaves the code where the last N15 set it.
        EXPECT_EQ(main.ReportCode, QStringLiteral("8"));
        EXPECT_TRUE(messages.shown().isEmpty()) << messages.last().toStdString();
    }
    // No scope object here, so Full is put back by hand for later tests.
    edition::set(edition::Edition::Full);
}
