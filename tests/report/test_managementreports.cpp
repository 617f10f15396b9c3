// The management and number-stock reports laid out over the data module's queries,
// and every report of the registry printing from an empty query.
#include <gtest/gtest.h>

#include "report/treport1.h"
#include "report_fixture.h"

namespace {

using namespace Qt::StringLiterals;
using reportwriter::Band;
using reportwriter::DisplayPage;

// The year is stored in the Thai Buddhist era, so the reports print 27/05/2550 with no conversion.
const QDate kDay(2550, 5, 27);

class ManagementReports : public ReportFixture
{
};

TEST_F(ManagementReports, WideListRepeatsCompanyTitleAndHeadingsOnEveryPage)
{
    // Sixty rows are enough to run past one page. Row 2 alone carries STATUS "C", and the others
    // have an empty status.
    for (int i = 1; i <= 60; ++i)
        sale(u"%1"_s.arg(10000000 + i), u"1001"_s, kDay,
             {{u"NETPREM"_s, 1000.0}, {u"COMMISS"_s, 100.0}, {u"STATUS"_s, i == 2 ? u"C"_s : QString()}});
    const auto list = run(report::Dialog::SelDate, u"1"_s, range(kDay, kDay), {{u"from"_s, u"27/05/2550"_s}, {u"to"_s, u"27/05/2550"_s}});
    ASSERT_GE(list.pages.size(), 2);
    // Every page, not just the first, must repeat the company, the title and the date in its
    // column header band.
    for (const DisplayPage &page : list.pages) {
        const QStringList heading = bandTexts(page, Band::Kind::ColumnHeader);
        EXPECT_TRUE(heading.contains(u"บริษัท ควาลประกันภัย จำกัด"_s));
        EXPECT_TRUE(heading.contains(u"รายงานประจำวันที่"_s));
        EXPECT_TRUE(heading.contains(u"(ปภ.3+พรบ.)"_s));
        EXPECT_EQ(textsNamed(page, u"QRLabel32"_s), QStringList{u"27/05/2550"_s});
        EXPECT_TRUE(std::any_of(page.items.cbegin(), page.items.cend(), [](const reportwriter::DisplayItem &i) {
            return i.band == Band::Kind::Detail && i.kind == reportwriter::DisplayItem::Kind::Line;
        }))
            << "vertical rules between the columns of every row";
    }
    const DisplayPage &first = list.pages.first();
    // value(1) is the second row on the first page, the cancelled policy; value() returns an empty
    // string if that row is missing.
    EXPECT_EQ(textsNamed(first, u"STATUS"_s).value(1), u"C"_s) << "a cancelled policy shows its mark";
    const DisplayPage &last = list.pages.last();
    // The totals appear only on the last page and include the cancelled row: 60 × 1,000.00 =
    // 60,000.00 and 60 × 100.00 = 6,000.00.
    EXPECT_EQ(textsNamed(last, u"RowCount"_s), QStringList{u"60"_s}) << "the cancelled policy is counted";
    EXPECT_EQ(textsNamed(last, u"Sum_NETPREM"_s), QStringList{u"60,000.00"_s});
    EXPECT_EQ(textsNamed(last, u"Sum_COMMISS"_s), QStringList{u"6,000.00"_s});
}

TEST_F(ManagementReports, A4ListsPrintCompanyAndTitleOnTheFirstPageOnly)
{
    for (int i = 1; i <= 80; ++i)
        stockNumber(u"%1"_s.arg(20000000 + i), QDate(2550, 3, 1), u"0"_s);
    // Dated in 2551, outside the selected year, so RowCount stays 80.
    stockNumber(u"30000000"_s, QDate(2551, 1, 1), u"0"_s); // another year
    const auto list = run(report::Dialog::SelYear, u"2"_s, {{u"fromDate"_s, QDate(2550, 1, 1)}, {u"toDate"_s, QDate(2550, 12, 31)}},
                          {{u"year"_s, u"2550"_s}});
    ASSERT_GE(list.pages.size(), 2);
    EXPECT_EQ(textsNamed(list.pages.at(0), u"CompanyLine"_s).size(), 1);
    EXPECT_EQ(textsNamed(list.pages.at(0), u"QRLabel82"_s), QStringList{u"2550"_s});
    // From page 2 on, the company line is gone, but the column heading and a page number counting
    // from 1 remain.
    for (int p = 1; p < list.pages.size(); ++p) {
        EXPECT_TRUE(textsNamed(list.pages.at(p), u"CompanyLine"_s).isEmpty());
        EXPECT_EQ(textsNamed(list.pages.at(p), u"Heading1"_s), QStringList{u"เลขกรมธรรม์"_s});
        EXPECT_EQ(textsNamed(list.pages.at(p), u"PageNumber"_s), QStringList{u"หน้าที่ %1"_s.arg(p + 1)});
    }
    EXPECT_EQ(textsNamed(list.pages.last(), u"RowCount"_s), QStringList{u"80"_s});
}

TEST_F(ManagementReports, RenewalNoticesCountAndSumOnTwoLines)
{
    // The report range is April 2551, yet the sales dated 10 and 30 April 2550 are listed while
    // the one dated 1 May 2550 is not; the sum is 1,500.00 + 2,500.50 = 4,000.50.
    sale(u"00000001"_s, u"1001"_s, QDate(2550, 4, 10), {{u"NETPREM"_s, 1500.0}, {u"CSIZE"_s, 1500.0}, {u"SEAT"_s, 7}});
    sale(u"00000002"_s, u"1001"_s, QDate(2550, 4, 30), {{u"NETPREM"_s, 2500.5}});
    sale(u"00000003"_s, u"1001"_s, QDate(2550, 5, 1), {{u"NETPREM"_s, 9.0}});
    const auto list = run(report::Dialog::SelMonth, QString(), {{u"fromDate"_s, QDate(2551, 4, 1)}, {u"toDate"_s, QDate(2551, 4, 30)}},
                          {{u"month"_s, u"04/2551"_s}});
    const DisplayPage &page = list.pages.at(0);
    EXPECT_EQ(textsNamed(page, u"POLNO"_s), QStringList({u"00000001"_s, u"00000002"_s}));
    EXPECT_EQ(textsNamed(page, u"QRLabel40"_s), QStringList{u"รายงานใบเตือนต่ออายุประจำเดือน"_s});
    EXPECT_EQ(textsNamed(page, u"QRLabel43"_s), QStringList{u"04/2551"_s});
    EXPECT_EQ(textsNamed(page, u"RowCount"_s), QStringList{u"2"_s});
    EXPECT_EQ(textsNamed(page, u"Sum_NETPREM"_s), QStringList{u"4,000.50"_s});
    EXPECT_EQ(textsNamed(page, u"Heading12_2"_s), QStringList{u"(ซีซี.)"_s});
    // The count and the sum sit on two lines, with the sum below the count.
    EXPECT_GT(page.find(u"Sum_NETPREM"_s)->rect.top(), page.find(u"RowCount"_s)->rect.top());
}

// Every report's statement runs on both servers, and every report prints from an
// empty query: its headings, and zero for every total.
class EveryReport : public ReportFixture, public testing::WithParamInterface<Server>
{
protected:
    // The fixture reads the server through this override, so each instantiation runs the same body
    // against SQLite or Firebird.
    Server server() const override { return GetParam(); }
};

// The stock by status counts on both servers (Firebird names the count "COUNT").
TEST_P(EveryReport, StockByStatusShowsWithdrawnNumbersWithoutAStatusText)
{
    // Statuses 0, 1, 1 and 2 give the per-status counts 1, 2 and 1, and a total of 4; status 2
    // prints an empty status text.
    stockNumber(u"00000001"_s, kDay, u"0"_s);
    stockNumber(u"00000002"_s, kDay, u"1"_s);
    stockNumber(u"00000003"_s, kDay, u"1"_s);
    stockNumber(u"00000004"_s, kDay, u"2"_s);
    const auto list = run(report::Dialog::SelYear, u"3"_s, {{u"fromDate"_s, QDate(2550, 1, 1)}, {u"toDate"_s, QDate(2550, 12, 31)}},
                          {{u"year"_s, u"2550"_s}});
    const DisplayPage &page = list.pages.at(0);
    EXPECT_EQ(textsNamed(page, u"status2"_s), QStringList({u"ยังไม่ใช้"_s, u"ใช้แล้ว"_s, QString()}));
    EXPECT_EQ(textsNamed(page, u"COUNT"_s), QStringList({u"1"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(textsNamed(page, u"Sum_COUNT"_s), QStringList{u"4"_s});
    EXPECT_EQ(textsNamed(page, u"QRLabel61"_s), QStringList{u"2550"_s});
}

TEST_P(EveryReport, PrintsHeadingsAndZeroTotalsWithoutRows)
{
    using D = report::Dialog;
    const std::pair<D, const char *> reports[] = {
        {D::SelDate, "1"},  {D::SelDate, "2"},  {D::SelDate, "3"},  {D::SelDate, "4"},  {D::SelDate, "5"},
        {D::SelDate, "6"},  {D::SelDate, "7"},  {D::SelYear, "1"},  {D::SelYear, "2"},  {D::SelYear, "3"},
        {D::SelMonth, ""},  {D::SelDate2, ""},  {D::SelPolno, "3"}, {D::SelAgent, "1"}, {D::SelAgent, "2"},
        {D::SelDate3, ""}};
    for (const auto &[dialog, code] : reports) {
        const QString what = u"dialog %1 code '%2'"_s.arg(int(dialog)).arg(QLatin1String(code));
        const report::ReportDef *def = report::findReport(dialog, QLatin1String(code));
        ASSERT_NE(def, nullptr) << what.toStdString();
        // An empty statement means the report reads MotorQ as it is, so MotorQ is opened on a
        // condition that matches no policy number.
        if (def->sql.isEmpty()) { // the payment dialogs fill MotorQ themselves
            dm->MotorQ->setSql({u"select * from motor"_s, u"where polno = 'none'"_s});
            dm->MotorQ->open();
        }
        const auto list = run(dialog, QLatin1String(code),
                              {{u"fromDate"_s, kDay}, {u"toDate"_s, kDay}, {u"first"_s, u"0"_s}, {u"last"_s, u"1"_s}});
        ASSERT_EQ(list.pages.size(), 1) << what.toStdString();
        const DisplayPage &page = list.pages.at(0);
        // The TReport3 form on layout QuickRep4 heads its page with DocumentTitle; every other
        // report must show CompanyLine.
        EXPECT_NE(page.find(def->layout == u"QuickRep4"_s && def->form == report::FormKind::TReport3 ? u"DocumentTitle"_s
                                                                                                     : u"CompanyLine"_s),
                  nullptr)
            << what.toStdString();
        int totals = 0;
        for (const auto &item : page.items) {
            // With no rows, every item named Sum… and RowCount must read 0 or 0.00, whatever its
            // format.
            if (item.name.startsWith(u"Sum"_s) || item.name == u"RowCount"_s) {
                ++totals;
                EXPECT_TRUE(item.text == u"0"_s || item.text == u"0.00"_s) << what.toStdString() << " " << item.name.toStdString();
            }
        }
        // The totals and heading checks are not applied to the SelDate3 report.
        if (def->dialog != D::SelDate3) { // the billing document has totals per agent only
            EXPECT_GT(totals, 0) << what.toStdString();
            EXPECT_NE(page.find(u"Heading1"_s), nullptr) << what.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, EveryReport, testing::Values(Server::Sqlite, Server::Firebird), serverName);

} // namespace
