// The periods of the report dialogs, from the texts of their boxes.
#include <gtest/gtest.h>

#include "platform/dateformat.h"
#include "report/periods.h"
#include "report/registry.h"

namespace {

using namespace Qt::StringLiterals;

// The year in the text is used as the QDate year itself. So 02/2551 ends on the 28th, while
// 02/2552 ends on the 29th, because the Gregorian calendar counts 2552 as a leap year (divisible
// by 4, not by 100).
TEST(Periods, MonthsEndOnTheirRealLastDay)
{
    struct Case {
        QString text;
        QDate from, to;
    };
    const Case cases[] = {
        {u"04/2551"_s, QDate(2551, 4, 1), QDate(2551, 4, 30)},
        {u"02/2551"_s, QDate(2551, 2, 1), QDate(2551, 2, 28)},
        {u"02/2552"_s, QDate(2552, 2, 1), QDate(2552, 2, 29)},
        {u"12/2550"_s, QDate(2550, 12, 1), QDate(2550, 12, 31)},
        {u"01/2550"_s, QDate(2550, 1, 1), QDate(2550, 1, 31)},
    };
    for (const Case &c : cases) {
        const report::Period p = report::monthPeriod(c.text);
        EXPECT_TRUE(p.ok()) << c.text.toStdString();
        EXPECT_EQ(p.from, c.from) << c.text.toStdString();
        EXPECT_EQ(p.to, c.to) << c.text.toStdString();
    }
}

// A year text gives a period from the first of January to the last of December of that QDate year.
TEST(Periods, YearRunsFromFirstOfJanuaryToLastOfDecember)
{
    const report::Period p = report::yearPeriod(u"2550"_s);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.from, QDate(2550, 1, 1));
    EXPECT_EQ(p.to, QDate(2550, 12, 31));
}

// Every refusal names the box it came from. Index 0 means kFromBox, which is also the only box of
// yearPeriod and monthPeriod; index 1 means kToBox. The message is invalidDateMessage of the box
// text exactly as typed, blanks included.
TEST(Periods, TextsThatFormNoDateAreRefusedWithTheirBox)
{
    struct Case {
        const char *what;
        report::Period period;
        int badField;
        QString text;
    };
    const Case cases[] = {
        {"empty from-date", report::dateRange(u"  /  /25  "_s, u"27/05/2550"_s), 0, u"  /  /25  "_s},
        {"impossible to-date", report::dateRange(u"27/05/2550"_s, u"31/04/2550"_s), 1, u"31/04/2550"_s},
        {"year not typed out", report::dateRange(u"27/05/25  "_s, u"27/05/2550"_s), 0, u"27/05/25  "_s},
        {"29 February of a common year", report::dateRange(u"29/02/2551"_s, u"01/03/2551"_s), 0, u"29/02/2551"_s},
        {"empty year", report::yearPeriod(u"25  "_s), 0, u"25  "_s},
        {"half a year", report::yearPeriod(u"255 "_s), 0, u"255 "_s},
        {"month 13", report::monthPeriod(u"13/2550"_s), 0, u"13/2550"_s},
        {"month 00", report::monthPeriod(u"00/2550"_s), 0, u"00/2550"_s},
        {"empty month", report::monthPeriod(u"  /25  "_s), 0, u"  /25  "_s},
        {"month without year", report::monthPeriod(u"05/25  "_s), 0, u"05/25  "_s},
    };
    for (const Case &c : cases) {
        ASSERT_FALSE(c.period.ok()) << c.what;
        EXPECT_EQ(c.period.refusal->field, QString::fromLatin1(c.badField == 0 ? report::kFromBox : report::kToBox)) << c.what;
        EXPECT_EQ(c.period.refusal->text(), platform::DateFormat::invalidDateMessage(c.text)) << c.what;
    }
    // The counterpart of the 29/02/2551 refusal: the same day in the leap year 2552 forms a valid
    // period.
    const report::Period good = report::dateRange(u"29/02/2552"_s, u"01/03/2552"_s);
    EXPECT_TRUE(good.ok()) << "2552 has a 29 February in the stored calendar";
}

// titleText fills each {name} from the hash, and a placeholder with no entry becomes empty. In
// "{to}{branch}", a given branch is added after a single blank; without a branch the result is the
// date alone, with no trailing blank.
TEST(TitleTexts, PlaceholdersFilledAndTheBranchOnlyWhenGiven)
{
    const struct {
        const char *pattern;
        QHash<QString, QString> texts;
        QString expected;
    } cases[] = {
        {"{to}{branch}", {{u"to"_s, u"28/05/2550"_s}}, u"28/05/2550"_s},
        {"{to}{branch}", {{u"to"_s, u"28/05/2550"_s}, {u"branch"_s, u"สาขาหนึ่ง"_s}}, u"28/05/2550 สาขาหนึ่ง"_s},
        {"วันที่คุ้มครอง   {from}   ถึงวันที่  {to}", {{u"from"_s, u"01/05/2550"_s}, {u"to"_s, u"31/05/2550"_s}},
         u"วันที่คุ้มครอง   01/05/2550   ถึงวันที่  31/05/2550"_s},
        {"{comment1}", {}, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(report::titleText(QString::fromUtf8(c.pattern), c.texts), c.expected) << c.pattern;
}

} // namespace
