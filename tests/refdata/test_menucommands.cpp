// The main-menu items of the number-stock and reference-data windows: enabled, and
// each opens its window; the agent command detaches AgentTDs around its window.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/aliasregistry.h"
#include "refdata/windows/tagent.h"
#include "refdata/windows/tbrand.h"
#include "shell/startup.h"
#include "shell/tmain.h"
#include "stock/windows/tdelpolno.h"
#include "stock/windows/tgenpolno.h"
#include "stock/windows/tmotordel2.h"
#include "stock/windows/tmotordel3.h"
#include "window_test.h"

using namespace windowtest;

// Each menu entry is run in turn, and the window it opens is read from inside that window's own
// modal loop.
TEST(MenuCommands, EachItemOpensItsWindowModally)
{
    DemoInstallation db;
    platform::AliasRegistry aliases;
    TMain main(aliases);
    // The actions looked up below come from the commands registered on this main window.
    shell::registerCommands(main);

    const struct {
        const char *entry;
        const char *windowClass;
    } items[] = {{"N10", "TGenPolno"}, {"N11", "TDelPolno"}, {"lock1", "TMotorDel2"},
                 {"N22", "TMotorDel3"}, {"AGENT1", "TAgent"},  {"N21", "TBrand"}};
    for (const auto &item : items) {
        const QString entry = QString::fromLatin1(item.entry);
        ASSERT_NE(main.action(entry), nullptr) << item.entry;
        EXPECT_TRUE(main.action(entry)->isEnabled()) << item.entry;
        QString opened;
        bool detached = false;
        // A zero-delay timer fires only once an event loop runs, and here that is the loop of the
        // modal window started by runCommand. It records the window's class and whether AgentTDs
        // is disabled, then closes the window so runCommand can return.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            opened = QString::fromLatin1(modal->metaObject()->className());
            detached = !Dm->AgentTDs->isEnabled();
            modal->close();
        });
        main.runCommand(entry);
        EXPECT_EQ(opened, QString::fromLatin1(item.windowClass)) << item.entry;
        // Only AGENT1 detaches AgentTDs while its window is open, and after return it is enabled
        // again for every item.
        EXPECT_EQ(detached, entry == QLatin1String("AGENT1")) << item.entry;
        EXPECT_TRUE(Dm->AgentTDs->isEnabled()) << item.entry;
    }
}
