// The titles of the finished windows as the window system shows them, read back from
// a real X server (Xvfb) with xprop: exactly the window's own title, with no program
// name added.
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "platform/aliasregistry.h"
#include "refdata/windows/tagent.h"
#include "refdata/windows/tbrand.h"
#include "refdata/windows/tfagent.h"
#include "shell/startup.h"
#include "shell/tdiskf.h"
#include "shell/tmain.h"
#include "stock/windows/tdelpolno.h"
#include "stock/windows/tgenpolno.h"
#include "stock/windows/tmotordel2.h"
#include "stock/windows/tmotordel3.h"
#include "window_test.h"

namespace {

// The title the X server holds for a window (_NET_WM_NAME, UTF-8).
QString shownTitle(QWidget *window)
{
    // Runs xprop on the window's X id and asks for _NET_WM_NAME only.
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                          QStringLiteral("_NET_WM_NAME")});
    // Waits up to ten seconds. If xprop hangs, a marker text is returned, so the comparison fails
    // instead of the test blocking.
    if (!xprop.waitForFinished(10000))
        return QStringLiteral("<xprop did not answer>");
    // _NET_WM_NAME(UTF8_STRING) = "title"
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype open = out.indexOf(QLatin1Char('"'));
    // Takes the text between the first and the last double quote, so quotes inside a title stay.
    // Output with no quote, such as an xprop error line, is returned whole.
    return open < 0 ? out : out.mid(open + 1, out.lastIndexOf(QLatin1Char('"')) - open - 1);
}

TEST(WindowTitles, ReadExactlyAsTheWindowsGiveThem)
{
    // The test needs X window ids, so it skips on any other platform.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
    for (const auto e : {edition::Edition::Full, edition::Edition::Basic}) {
        windowtest::DemoInstallation db(e == edition::Edition::Full);
        // Sets the application name for the edition. The title checks then show that this name is
        // not added to any title.
        shell::nameApplication(e);
        platform::AliasRegistry aliases;
        // Each pair makes one window and gives its expected title. Only TMain uses the alias
        // registry, and only its title differs by edition.
        const std::pair<std::function<QWidget *()>, QString> windows[] = {
            {[&] { return new TMain(aliases); },
             e == edition::Edition::Full ? QStringLiteral("บริษัท ควาลประกันภัย จำกัด  แก้ไขเมื่อ 27/05/50")
                                         : QStringLiteral("บริษัท ควาลประกันภัย จำกัด  แก้ไขเมื่อ 18/02/52")},
            {[] { return new TGenPolno; }, QStringLiteral("สร้างเลขกรมธรรม์")},
            {[] { return new TDelPolno; }, QStringLiteral("ลบเลขกรมธรรม์")},
            {[] { return new TMotorDel2; }, QStringLiteral("ยกเลิกการ lock กรมธรรม์")},
            {[] { return new TMotorDel3; }, QStringLiteral("ยกเลิกเลขกรมธรรม์ (ไม่ใช้)")},
            {[] { return new TAgent; }, QStringLiteral("ข้อมูล Agent")},
            {[] { return new TFAgent; }, QStringLiteral("ค้นหา Agent")},
            {[] { return new TBrand; }, QStringLiteral("เพิ่มรุ่นรถ")},
            {[] { return new TDiskF; }, QStringLiteral("ระบุ Disk")},
        };
        for (const auto &[make, title] : windows) {
            // unique_ptr deletes each window before the next one is made.
            std::unique_ptr<QWidget> window(make());
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get())) << qPrintable(title);
            // A short pause after the window is exposed, before its title property is read.
            QTest::qWait(50);
            EXPECT_EQ(shownTitle(window.get()), title);
        }
    }
}

} // namespace
