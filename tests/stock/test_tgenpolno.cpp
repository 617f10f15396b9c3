// The number-issue window driven as a person uses it, against a demo database that
// holds one batch: 50000001 to 50000020, received 20/05/2550.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "stock/windows/tgenpolno.h"
#include "widgets/maskededit.h"
#include "window_test.h"

using namespace windowtest;

namespace {

class GenPolnoTest : public ::testing::Test
{
protected:
    // Creates a fresh demo installation and the window, then finds its three boxes by label.
    void open(bool full = true)
    {
        db = std::make_unique<DemoInstallation>(full);
        window = std::make_unique<TGenPolno>();
        showWindow(window.get());
        number = field<QLineEdit>(window.get(), QStringLiteral("เลขกรมธรรม์"));
        count = field<QLineEdit>(window.get(), QStringLiteral("จำนวนกรมธรรม์"));
        date = field<widgets::DateEdit>(window.get(), QStringLiteral("วันที่เบิก"));
        ASSERT_TRUE(number && count && date);
    }
    // A null dateDigits leaves the date box as it stands. Otherwise the box is emptied and the
    // digits are typed.
    void enter(const QString &first, const QString &n, const QString &dateDigits)
    {
        number->clear();
        count->clear();
        typeInto(number, first);
        typeInto(count, n);
        if (!dateDigits.isNull()) {
            // clearEntry empties the mask before typing, so the new digits do not mix with the old
            // date.
            date->clearEntry();
            typeInto(date, dateDigits);
        }
    }
    int stockCount() { return db->scalar(QStringLiteral("select count(*) from polmotor")).toInt(); }
    int batchCount() { return db->scalar(QStringLiteral("select count(*) from sticker2")).toInt(); }

    std::unique_ptr<DemoInstallation> db;
    std::unique_ptr<TGenPolno> window;
    QLineEdit *number = nullptr;
    QLineEdit *count = nullptr;
    widgets::DateEdit *date = nullptr;
};

} // namespace

TEST_F(GenPolnoTest, OnShowTheDateIsTodayAndTheNumberBoxHasTheFocus)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("สร้างเลขกรมธรรม์"));
    // The demo's today shows as 27/05/2550.
    EXPECT_EQ(date->maskedText(), QStringLiteral("27/05/2550"));
    EXPECT_TRUE(number->text().isEmpty());
    EXPECT_TRUE(count->text().isEmpty());
    EXPECT_TRUE(number->hasFocus());
    screenshot(window.get(), QStringLiteral("TGenPolno"));
}

TEST_F(GenPolnoTest, IssuesTheRangeAndRecordsTheBatch)
{
    open();
    // First number 12345678 with count 3 covers 12345678 to 12345680, received 01/06/2550.
    enter(QStringLiteral("12345678"), QStringLiteral("3"), QStringLiteral("010650"));
    clickButton(window.get(), QStringLiteral("สร้าง"));
    EXPECT_EQ(db->messages.texts(), QStringList{QStringLiteral("Process Complete")});
    EXPECT_EQ(db->messages.shown().last().kind, widgets::MessageKind::Information);

    engine::Connection &m = db->motor();
    for (const char *polno : {"12345678", "12345679", "12345680"}) {
        EXPECT_EQ(m.scalar(QStringLiteral("select status from polmotor where polno = ? and recdate = ?"),
                           {QString::fromLatin1(polno), QDate(2550, 6, 1)})
                      .toString(),
                  QStringLiteral("0"))
            << polno;
    }
    // 20 demo numbers plus 3 new ones gives 23.
    EXPECT_EQ(stockCount(), 23);
    // A single sticker2 row records the range's first and last numbers and the count 3, with both
    // sticker numbers left null.
    EXPECT_EQ(m.scalar(QStringLiteral("select count(*) from sticker2 where poltyp = '2' and polno = '12345678' "
                                      "and polno2 = '12345680' and stickcount = 3 and recdate = ? "
                                      "and stickno is null and stickno2 is null"),
                       {QDate(2550, 6, 1)})
                  .toInt(),
              1);
    // The boxes keep what was typed.
    EXPECT_EQ(number->text(), QStringLiteral("12345678"));
    EXPECT_EQ(count->text(), QStringLiteral("3"));
}

TEST_F(GenPolnoTest, LeadingZerosAreKept)
{
    open();
    // Numbers are handled as eight-character text, so 01234567 plus one gives 01234568, not
    // 1234568.
    enter(QStringLiteral("01234567"), QStringLiteral("2"), QStringLiteral("010650"));
    clickButton(window.get(), QStringLiteral("สร้าง"));
    EXPECT_EQ(db->messages.last(), QStringLiteral("Process Complete"));
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from polmotor where polno in ('01234567', '01234568')")).toInt(), 2);
    EXPECT_EQ(db->scalar(QStringLiteral("select polno2 from sticker2 where polno = '01234567'")).toString(),
              QStringLiteral("01234568"));
}

TEST_F(GenPolnoTest, ANumberAlreadyInStockStopsTheIssueAndNothingIsStored)
{
    open();
    enter(QStringLiteral("12345678"), QStringLiteral("3"), QStringLiteral("010650"));
    clickButton(window.get(), QStringLiteral("สร้าง"));
    db->messages.clear();
    // The same entry again clashes at its first number. Nothing more is stored: still 23 numbers
    // and two batches.
    clickButton(window.get(), QStringLiteral("สร้าง"));
    ASSERT_EQ(db->messages.shown().size(), 1);
    EXPECT_EQ(db->messages.shown().first().kind, widgets::MessageKind::Error);
    EXPECT_TRUE(db->messages.last().contains(QStringLiteral("12345678")));
    EXPECT_EQ(stockCount(), 23);
    EXPECT_EQ(batchCount(), 2);

    // A range running into the demo batch: the numbers before the clash are not kept either.
    db->messages.clear();
    // 49999998 with count 5 covers 49999998 to 50000002, and 50000001 is already in stock. The
    // null date keeps the earlier date. The numbers before the clash must not be stored.
    enter(QStringLiteral("49999998"), QStringLiteral("5"), QString());
    clickButton(window.get(), QStringLiteral("สร้าง"));
    EXPECT_TRUE(db->messages.last().contains(QStringLiteral("50000001")));
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from polmotor where polno like '4999999%'")).toInt(), 0);
    EXPECT_EQ(batchCount(), 2);
}

TEST_F(GenPolnoTest, WrongEntriesAreRefusedWithOneMessageAndNothingIsStored)
{
    open();
    // Each case gives the three entries, the one message expected, and the box that must get the
    // focus, or null where focus is not checked. In the range case, 99999990 + 20 − 1 = 100000009,
    // which has nine digits.
    const struct {
        const char *first, *count, *dateDigits;
        const char16_t *message;
        const char *focus; // the box given the focus
    } cases[] = {
        {"", "", "010650", u"กรุณาป้อนเลขกรมธรรม์", "number"},
        {"1234567", "3", "010650", u"เลขกรมธรรม์ต้องมี 8 ตัว", "number"},
        {"12345678", "abc", "010650", u"'abc' is not a valid integer value", nullptr},
        {"12345678", "0", "010650", u"จำนวนกรมธรรม์ต้องมากกว่า 0", "count"},
        {"99999990", "20", "010650", u"เลขกรมธรรม์สุดท้ายของช่วงนี้เกิน 8 หลัก (100000009)", "number"},
        {"1234567x", "2", "010650", u"'1234567x' is not a valid integer value", "number"},
        {"12345678", "2", "311350", u"'31/13/2550' is not a valid date", nullptr},
    };
    for (const auto &c : cases) {
        db->messages.clear();
        enter(QString::fromLatin1(c.first), QString::fromLatin1(c.count), QString::fromLatin1(c.dateDigits));
        clickButton(window.get(), QStringLiteral("สร้าง"));
        EXPECT_EQ(db->messages.texts(), QStringList{QString::fromUtf16(c.message)}) << c.first << " " << c.count;
        if (c.focus) {
            EXPECT_TRUE((QLatin1String(c.focus) == QLatin1String("number") ? number : count)->hasFocus()) << c.first;
        }
    }
    // No case stored anything: still 20 numbers and one batch.
    EXPECT_EQ(stockCount(), 20);
    EXPECT_EQ(batchCount(), 1);
}

TEST_F(GenPolnoTest, EnterMovesThroughTheBoxesInTheFullEdition)
{
    open(true);
    number->setFocus();
    pressEnter(number);
    // In the full edition, Enter moves from the number box to the count box, then to the date box,
    // without any message.
    EXPECT_TRUE(count->hasFocus());
    pressEnter(count);
    EXPECT_TRUE(date->hasFocus());
    EXPECT_TRUE(db->messages.shown().isEmpty());
}

TEST_F(GenPolnoTest, EnterStaysInTheBoxInTheBasicEdition)
{
    open(false);
    number->setFocus();
    pressEnter(number);
    // In the basic edition, Enter leaves the focus in the box.
    EXPECT_TRUE(number->hasFocus());
    EXPECT_TRUE(db->messages.shown().isEmpty()); // and it does not press "สร้าง"
}

// 29 February 2008 is 29/02/2551, a day the stored calendar does not have: the box
// still shows today's text, and "สร้าง" refuses it with the standard message.
TEST_F(GenPolnoTest, OnA29FebruaryMissingFromTheStoredCalendarTheBoxShowsItAndIsRefused)
{
    open();
    // 2008 + 543 = 2551, so the date box is expected to show 29/02/2551.
    platform::Clock::setFixed(QDateTime(QDate(2008, 2, 29), QTime(9, 0)));
    // Hiding and showing again makes the window fill the date box from the changed clock.
    window->hide();
    showWindow(window.get());
    EXPECT_EQ(date->maskedText(), QStringLiteral("29/02/2551"));
    typeInto(number, QStringLiteral("60000001"));
    typeInto(count, QStringLiteral("2"));
    clickButton(window.get(), QStringLiteral("สร้าง"));
    EXPECT_EQ(db->messages.texts(), QStringList{QStringLiteral("'29/02/2551' is not a valid date")});
    // The refused date box gets the focus, and nothing is stored.
    EXPECT_EQ(window->focusWidget(), date);
    EXPECT_EQ(stockCount(), 20);
    // Puts the clock back to the demo's fixed day. fixedToday is in Buddhist-era years, so 543 are
    // subtracted.
    platform::Clock::setFixed(QDateTime(fixedToday().addYears(-543), QTime(10, 0)));
}
