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
    QString opened;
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
    EXPECT_TRUE(main.action(u"N2"_s)->isEnabled());
    EXPECT_EQ(openedBy(main, u"N2"_s), u"TEnquiry"_s);
}
