// The main-menu commands of the policy windows: each opens its window modally after
// its preparations.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/aliasregistry.h"
#include "shell/startup.h"
#include "shell/tmain.h"
#include "window_test.h"

using namespace windowtest;
using namespace Qt::StringLiterals;

namespace {

// Runs a menu entry and reports the class of the modal window it opened (closed at once).
QString openedBy(TMain &main, const QString &entry, const std::function<void()> &whileOpen = {})
{
    // Stays empty when no modal window is active as the timer fires, so such a command yields "".
    QString opened;
    // The zero-delay timer fires from the event loop that the modal window runs inside runCommand.
    // It therefore sees that window, and closing it lets runCommand return.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        opened = QString::fromLatin1(modal->metaObject()->className());
        if (whileOpen)
            whileOpen();
        modal->close();
    });
    main.runCommand(entry);
    return opened;
}

} // namespace

TEST(PolicyMenu, EnquiryOpensTheEnquiryWindow)
{
    DemoInstallation db;
    platform::AliasRegistry aliases;
    TMain main(aliases);
    shell::registerCommands(main);
    // The action must be enabled, or running the command would show nothing.
    EXPECT_TRUE(main.action(u"N2"_s)->isEnabled());
    EXPECT_EQ(openedBy(main, u"N2"_s), u"TEnquiry"_s);
}

TEST(PolicyMenu, AmendmentAndCancellationPrepareThePackagesAndDetachThePolicyFields)
{
    DemoInstallation db;
    platform::AliasRegistry aliases;
    TMain main(aliases);
    shell::registerCommands(main);
    struct Case {
        const char *entry;
        const char *window;
        bool oldPremium;
        QString packages;
    };
    // Only N34 sets OldPremium and loads packet_old; N13 and N14 clear the flag and load packet.
    const Case cases[] = {
        {"N34", "TMotorEdit", true, u"select * from packet_old"_s},
        {"N13", "TMotorEdit", false, u"select * from packet"_s},
        {"N14", "TMotorDel", false, u"select * from packet"_s},
    };
    for (const Case &c : cases) {
        const QString entry = QString::fromLatin1(c.entry);
        EXPECT_TRUE(main.action(entry)->isEnabled()) << c.entry;
        // Re-enabled before each command, so a disabled state seen while the window is open comes
        // from this command alone.
        Dm->MotorTDs->setEnabled(true);
        bool detached = false;
        const QString opened = openedBy(main, entry, [&] { detached = !Dm->MotorTDs->isEnabled(); });
        EXPECT_EQ(opened, QString::fromLatin1(c.window)) << c.entry;
        EXPECT_TRUE(detached) << c.entry;
        EXPECT_EQ(main.OldPremium, c.oldPremium) << c.entry;
        // sql() holds the statement as a list of lines; here it is the single query.
        EXPECT_EQ(Dm->PacketQ->sql(), QStringList{c.packages}) << c.entry;
        EXPECT_TRUE(Dm->PacketQ->isActive()) << c.entry;
    }
}
