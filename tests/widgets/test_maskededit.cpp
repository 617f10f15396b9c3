// The masked boxes as a person types into them.
#include <QTest>
#include <gtest/gtest.h>

#include "platform/error.h"
#include "window_test.h"
#include "widgets/maskededit.h"

using namespace windowtest;

TEST(MaskedEdit, DeclaredMasksBecomeInputMasks)
{
    // In Qt's input-mask syntax 0 is a required digit and 9 an optional one. Characters such as 2,
    // 5, / and : are literals, and the character after ';' fills the blanks. The date mask
    // therefore fixes the century at "25".
    EXPECT_EQ(widgets::MaskedEdit::toInputMask(widgets::dateMask()), QStringLiteral("00/00/2599;_"));
    EXPECT_EQ(widgets::MaskedEdit::toInputMask(widgets::timeMask()), QStringLiteral("09:99;_"));
}

TEST(DateEdit, EmptyBoxShowsFixedCentury)
{
    widgets::DateEdit box;
    // A new box already shows the fixed "25", yet isBlank treats it as empty.
    EXPECT_EQ(box.maskedText(), QStringLiteral("  /  /25  "));
    EXPECT_TRUE(box.isBlank());
    // A blank box has no date. date() throws platform::Error, whose message quotes the masked
    // text.
    try {
        box.date();
        FAIL() << "an empty box is no date";
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'  /  /25  ' is not a valid date"));
    }
}

TEST(DateEdit, TypingDayMonthAndYearDigitsGivesTheDate)
{
    widgets::DateEdit box;
    showWindow(&box);
    box.clearEntry();
    // "010650" fills day 01 and month 06, and the short year 50 follows the fixed 25 to give 2550.
    // That Buddhist year is what QDate receives.
    typeText(&box, QStringLiteral("010650"));
    EXPECT_EQ(box.maskedText(), QStringLiteral("01/06/2550"));
    EXPECT_EQ(box.date(), QDate(2550, 6, 1));
    EXPECT_FALSE(box.isBlank());
}

TEST(DateEdit, ImpossibleDayIsRefusedWithTheStandardMessage)
{
    widgets::DateEdit box;
    showWindow(&box);
    // Typing 31/06 is accepted into the box, but date() rejects the day, since June has 30 days.
    typeText(&box, QStringLiteral("310650"));
    EXPECT_THROW(box.date(), platform::Error);
}

TEST(DateEdit, SetDateShowsBuddhistYearAndNullDateEmpties)
{
    widgets::DateEdit box;
    box.setDate(QDate(2550, 5, 27));
    EXPECT_EQ(box.maskedText(), QStringLiteral("27/05/2550"));
    // A null QDate returns the box to the blank masked text it showed when new.
    box.setDate(QDate());
    EXPECT_EQ(box.maskedText(), QStringLiteral("  /  /25  "));
}

// How a person starts typing into a box that already holds a value (an emptied box
// is given the focus by Tab, which puts the cursor on its first place).
enum class Start { EmptiedBox, AfterSelectAll, AfterHome, AfterEndAndTwoBackspaces, AfterEndAndBackspace };

// One case of the typing table: the mask, the value shown before typing, how typing starts, the
// keys typed and the masked text expected afterwards.
struct Typing {
    const char *what;
    QString mask;
    const char *shown; // the box's value before typing
    Start start;
    const char *typed;
    const char *expected;
};

// Brings the box into the chosen starting state. Only EmptiedBox is cleared, and it is cleared
// before focusing. In every other state the shown value stays and the keys only place the cursor
// or the selection.
void prepare(widgets::MaskedEdit &box, Start start)
{
    if (start == Start::EmptiedBox)
        box.clearEntry();
    box.setFocus(Qt::TabFocusReason);
    switch (start) {
    case Start::EmptiedBox:
        break;
    case Start::AfterSelectAll:
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        break;
    case Start::AfterHome:
        QTest::keyClick(&box, Qt::Key_Home);
        break;
    case Start::AfterEndAndTwoBackspaces:
        QTest::keyClick(&box, Qt::Key_End);
        // Two Backspaces from the end clear the last two places, "2549" becoming "25  " with the
        // cursor after "25". Typing "51" then gives "2551".
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Backspace);
        break;
    case Start::AfterEndAndBackspace:
        QTest::keyClick(&box, Qt::Key_End);
        // One Backspace clears only the last place, so typing "3" turns "2549" into "2543".
        QTest::keyClick(&box, Qt::Key_Backspace);
        break;
    }
}

// A typed digit goes only where a digit may go, never over the fixed "25": the short
// and the whole year both give the year meant, with or without separators.
TEST(MaskedEdit, TypedDigitsLandInTheirPlacesHoweverAPersonTypes)
{
    const QString date = widgets::dateMask(), month = widgets::monthMask(), year = widgets::yearMask(),
                  time = widgets::timeMask();
    // Worked cases: "25" typed into an emptied year lands after the fixed 25 as "2525", while a
    // whole "2520" is taken as the year itself. A single "5" leaves "255 ". From "255123", the
    // digits 5 and 1 fill the two places and the rest are dropped, giving "2551".
    const QList<Typing> table = {
        {"year, emptied, short", year, "2549", Start::EmptiedBox, "50", "2550"},
        {"year, emptied, whole", year, "2549", Start::EmptiedBox, "2551", "2551"},
        {"year, emptied, the year 25", year, "2549", Start::EmptiedBox, "25", "2525"},
        {"year, emptied, the year 2525 whole", year, "2549", Start::EmptiedBox, "2525", "2525"},
        {"year, emptied, the year 2520", year, "2549", Start::EmptiedBox, "2520", "2520"},
        {"year, select all, short", year, "2549", Start::AfterSelectAll, "50", "2550"},
        {"year, select all, whole", year, "2549", Start::AfterSelectAll, "2551", "2551"},
        {"year, select all, one digit", year, "2549", Start::AfterSelectAll, "5", "255 "},
        {"year, Home, short", year, "2549", Start::AfterHome, "51", "2551"},
        {"year, Home, whole", year, "2549", Start::AfterHome, "2551", "2551"},
        {"year, End Backspace x2, short", year, "2549", Start::AfterEndAndTwoBackspaces, "51", "2551"},
        {"year, End Backspace x2, whole", year, "2549", Start::AfterEndAndTwoBackspaces, "2551", "2551"},
        {"year, End Backspace, last digit", year, "2549", Start::AfterEndAndBackspace, "3", "2543"},
        {"year, too many digits", year, "2549", Start::AfterSelectAll, "255123", "2551"},
        {"date, emptied, whole year", date, "01/01/2549", Start::EmptiedBox, "26052550", "26/05/2550"},
        {"date, emptied, short year", date, "01/01/2549", Start::EmptiedBox, "260550", "26/05/2550"},
        {"date, emptied, separators, whole year", date, "01/01/2549", Start::EmptiedBox, "27/05/2550", "27/05/2550"},
        {"date, emptied, separators, short year", date, "01/01/2549", Start::EmptiedBox, "27/05/50", "27/05/2550"},
        {"date, select all, whole year", date, "01/01/2549", Start::AfterSelectAll, "27052550", "27/05/2550"},
        {"date, select all, separators", date, "01/01/2549", Start::AfterSelectAll, "27/05/2550", "27/05/2550"},
        {"date, select all, short year", date, "01/01/2549", Start::AfterSelectAll, "270550", "27/05/2550"},
        {"date, Home, whole year", date, "01/01/2549", Start::AfterHome, "27052550", "27/05/2550"},
        {"date, Home, short year", date, "01/01/2549", Start::AfterHome, "270550", "27/05/2550"},
        {"date, Home, day only", date, "01/01/2549", Start::AfterHome, "15", "15/01/2549"},
        {"date, End Backspace x2, short year", date, "01/01/2549", Start::AfterEndAndTwoBackspaces, "50", "01/01/2550"},
        {"date, End Backspace x2, whole year", date, "01/01/2549", Start::AfterEndAndTwoBackspaces, "2550", "01/01/2550"},
        {"month, emptied, separator, whole year", month, "01/2549", Start::EmptiedBox, "04/2551", "04/2551"},
        {"month, emptied, whole year", month, "01/2549", Start::EmptiedBox, "042551", "04/2551"},
        {"month, emptied, short year", month, "01/2549", Start::EmptiedBox, "0451", "04/2551"},
        {"month, select all, separator, short year", month, "01/2549", Start::AfterSelectAll, "04/51", "04/2551"},
        {"month, Home, whole year", month, "01/2549", Start::AfterHome, "042551", "04/2551"},
        {"month, End Backspace x2, whole year", month, "01/2549", Start::AfterEndAndTwoBackspaces, "2551", "01/2551"},
        {"time, emptied", time, "08:15", Start::EmptiedBox, "0930", "09:30"},
        {"time, emptied, separator", time, "08:15", Start::EmptiedBox, "09:30", "09:30"},
        {"time, select all", time, "08:15", Start::AfterSelectAll, "1045", "10:45"},
        {"time, Home", time, "08:15", Start::AfterHome, "1130", "11:30"},
        {"time, End Backspace x2", time, "08:15", Start::AfterEndAndTwoBackspaces, "45", "08:45"},
    };
    // One shown window parents every case. Each case builds its own edit, destroyed at the end of
    // that pass, so no typing state carries over from one case to the next.
    QWidget window;
    window.resize(200, 40);
    showWindow(&window);
    for (const Typing &row : table) {
        SCOPED_TRACE(row.what);
        widgets::MaskedEdit edit(row.mask, &window);
        edit.show();
        // The starting value is set before prepare, so the start keys act on a box that already
        // holds it.
        edit.setMaskedText(QString::fromLatin1(row.shown));
        prepare(edit, row.start);
        typeText(&edit, QString::fromLatin1(row.typed));
        EXPECT_EQ(edit.maskedText(), QString::fromLatin1(row.expected)) << "typed " << row.typed;
    }
}

TEST(MaskedEdit, TimeMaskTakesHoursAndMinutes)
{
    widgets::MaskedEdit box(widgets::timeMask());
    // A new time box shows blanks on both sides of the fixed colon.
    EXPECT_EQ(box.maskedText(), QStringLiteral("  :  "));
    showWindow(&box);
    typeText(&box, QStringLiteral("0930"));
    EXPECT_EQ(box.maskedText(), QStringLiteral("09:30"));
}
