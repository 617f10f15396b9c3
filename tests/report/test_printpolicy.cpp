// Printing the policy on screen, as the sale and the amendment windows do: the row
// as stored, the coverage labels, the basic edition's stored margins and fixed
// dates, and the caller's policy back in edit mode afterwards.
#include <gtest/gtest.h>

#include "engine/dberror.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/marginstore.h"
#include "policies.h"
#include "preview_catcher.h"
#include "report/printpolicy.h"
#include "window_test.h"

using platform::MarginStore;
using report::PolicyPrint;
using reportwriter::DisplayList;
using E = edition::Edition;

namespace {

// The top-left corner of an item on the first page.
QPointF corner(const DisplayList &list, const char *name)
{
    // pages.value(0) gives a default page when the list has none, so a missing page and a missing
    // item both produce (-1,-1) instead of failing.
    const auto *item = list.pages.value(0).find(QString::fromLatin1(name));
    return item ? item->rect.topLeft() : QPointF(-1, -1);
}

// The caller's side: the policy open in MotorT, as the policy windows hold it.
void holdPolicy(const QString &polno)
{
    // These ASSERTs sit in a void helper, so a failure returns only from holdPolicy; the calling
    // test goes on running.
    Dm->MotorT->open();
    ASSERT_TRUE(Dm->MotorT->locate(QStringLiteral("POLNO"), polno));
    ASSERT_EQ(Dm->MotorT->state(), engine::Dataset::State::Browse);
}

} // namespace

// The full edition ignores the store: 0.9 is stored as the top margin of both forms, yet each item
// still sits at the design margin plus its offset. After printing, MotorT is in edit mode.
TEST(PrintPolicy, FullEditionPrintsOnePolicyWithTheDesignValues)
{
    windowtest::DemoInstallation db(true);
    policies::addTwo(db.motor());
    MarginStore().write({{MarginStore::Margintop, QStringLiteral("0.9")},
                         {MarginStore::Margintop2, QStringLiteral("0.9")}});
    holdPolicy(QStringLiteral("50000002"));

    PreviewCatcher previews;
    const DisplayList schedule = report::printPolicy(nullptr, QStringLiteral("50000002"), PolicyPrint::Schedule, true);
    ASSERT_EQ(previews.count(), 1);
    EXPECT_EQ(previews.last().pages.size(), 1);
    ASSERT_EQ(schedule.pages.size(), 1);
    EXPECT_EQ(schedule.pages.at(0).find(QStringLiteral("QRDBText8"))->text, QStringLiteral("50000002"));
    // An item's corner is the form's margin plus the item's offset on the page; for example, x is
    // the left margin 0.25 plus 1.237.
    EXPECT_EQ(corner(schedule, "QRDBText8"), QPointF(0.25 + 1.237, 0.25 + 1.523)); // stored margins not read
    EXPECT_EQ(schedule.pages.at(0).find(QStringLiteral("QRLabel37"))->text, QStringLiteral("-"));
    EXPECT_EQ(schedule.pages.at(0).find(QStringLiteral("QRLabel36"))->text, QStringLiteral("-"));
    EXPECT_EQ(Dm->MotorT->state(), engine::Dataset::State::Edit);

    // cancel takes MotorT out of edit mode before the second print, so the check below shows that
    // printPolicy itself puts the policy back into edit mode.
    Dm->MotorT->cancel();
    const DisplayList sticker = report::printPolicy(nullptr, QStringLiteral("50000001"), PolicyPrint::Sticker, false);
    EXPECT_EQ(sticker.pages.at(0).texts(), (QStringList{QStringLiteral("50000001"), QStringLiteral("28/05/2551"),
                                                         QStringLiteral("กข1234")}));
    EXPECT_EQ(corner(sticker, "QRDBText1"), QPointF(0.25 + 1.745, 0.25 + 0.781));
    EXPECT_EQ(Dm->MotorT->state(), engine::Dataset::State::Edit);
    EXPECT_EQ(previews.count(), 2);
}

// In the basic edition, the first print creates the store with its defaults but prints with the
// design top margin of 0.05. Later prints read the stored values.
TEST(PrintPolicy, BasicEditionAppliesTheStoredMarginsOrCreatesThem)
{
    windowtest::DemoInstallation db(false);
    policies::addTwo(db.motor());
    PreviewCatcher previews;

    // first print: the store is made with its defaults, the design values print
    const DisplayList first = report::printPolicy(nullptr, QStringLiteral("50000001"), PolicyPrint::Schedule, true);
    EXPECT_TRUE(MarginStore().keyExists());
    EXPECT_EQ(MarginStore().value(MarginStore::Length2), QStringLiteral("5"));
    EXPECT_EQ(corner(first, "QRDBText8"), QPointF(0.25 + 1.237, 0.05 + 1.523));
    EXPECT_EQ(first.pages.at(0).find(QStringLiteral("QRLabel37"))->text, QStringLiteral("3")); // no old premium here

    // then the stored values print, the schedule's and the sticker's
    const DisplayList schedule = report::printPolicy(nullptr, QStringLiteral("50000001"), PolicyPrint::Schedule, false);
    EXPECT_EQ(corner(schedule, "QRDBText8"), QPointF(0.28 + 1.237, 0.17 + 1.523));
    // The page height follows the stored length: Length is 12, and Length2 is 6 once rewritten.
    EXPECT_DOUBLE_EQ(schedule.pages.at(0).size.height(), 12);
    MarginStore().write({{MarginStore::Margintop2, QStringLiteral("0.5")}, {MarginStore::Length2, QStringLiteral("6")}});
    const DisplayList sticker = report::printPolicy(nullptr, QStringLiteral("50000001"), PolicyPrint::Sticker, false);
    EXPECT_EQ(corner(sticker, "QRDBText1"), QPointF(0.25 + 1.745, 0.5 + 0.781));
    EXPECT_DOUBLE_EQ(sticker.pages.at(0).size.height(), 6);

    // the fixed dates of February 2009
    platform::Clock::setFixed(QDateTime(QDate(2009, 2, 27), QTime(9, 0)));
    // With the clock fixed, QRLabelTemp2 shows a set text and QRDBText52 is left out of the page.
    const DisplayList fixed = report::printPolicy(nullptr, QStringLiteral("50000001"), PolicyPrint::Schedule, false);
    EXPECT_EQ(fixed.pages.at(0).find(QStringLiteral("QRLabelTemp2"))->text, QStringLiteral("11/02/2552"));
    EXPECT_EQ(fixed.pages.at(0).find(QStringLiteral("QRDBText52")), nullptr);
    // Each of the four printPolicy calls opened one preview.
    EXPECT_EQ(previews.count(), 4);
}

TEST(PrintPolicy, AnErrorShowsNothingAndLeavesThePolicyEditable)
{
    windowtest::DemoInstallation db(false);
    policies::addTwo(db.motor());
    // createReg runs first so that a key exists; the unreadable Margintop is then read and
    // refused, instead of the defaults being created. The error must come before any preview
    // opens.
    MarginStore().createReg();
    MarginStore().write({{MarginStore::Margintop, QStringLiteral("abc")}});
    holdPolicy(QStringLiteral("50000001"));
    PreviewCatcher previews;
    EXPECT_THROW(report::printPolicy(nullptr, QStringLiteral("50000001"), PolicyPrint::Schedule, false),
                 platform::Error);
    EXPECT_EQ(previews.count(), 0);
    EXPECT_EQ(Dm->MotorT->state(), engine::Dataset::State::Edit);
}

// The policy number is text containing quotes. The result is one page with no items, meaning no
// policy matched that exact text.
TEST(PrintPolicy, ThePolicyNumberIsBound)
{
    windowtest::DemoInstallation db(true);
    policies::addTwo(db.motor());
    PreviewCatcher previews;
    const DisplayList list = report::printPolicy(nullptr, QStringLiteral("1' or '1'='1"), PolicyPrint::Sticker, false);
    ASSERT_EQ(list.pages.size(), 1);
    EXPECT_TRUE(list.pages.at(0).items.isEmpty());
}
