// The sales, register and billing reports laid out over MotorQ on a real SQLite
// installation: column order and alignment, agent groups, row and line numbers,
// the billing document's pages and amount due, and the empty report.
#include <gtest/gtest.h>

#include "report/treport3.h"
#include "report_fixture.h"

namespace {

using namespace Qt::StringLiterals;
using reportwriter::Band;
using reportwriter::DisplayItem;
using reportwriter::DisplayPage;

const QDate kDay(2550, 5, 27);

// Heading texts of the page's column-heading band, left to right (one line).
QStringList headingsLeftToRight(const DisplayPage &page, Band::Kind kind = Band::Kind::ColumnHeader)
{
    QList<const DisplayItem *> headings;
    for (const DisplayItem &i : page.items)
        if (i.band == kind && i.name.startsWith(u"Heading"_s) && !i.name.contains(u'_'))
            headings << &i;
    std::sort(headings.begin(), headings.end(), [](auto *a, auto *b) { return a->rect.center().x() < b->rect.center().x(); });
    QStringList out;
    for (auto *h : headings)
        out << h->text;
    return out;
}

const DisplayItem *first(const DisplayPage &page, const QString &name)
{
    const DisplayItem *item = page.find(name);
    EXPECT_NE(item, nullptr) << name.toStdString();
    return item;
}

class SalesReports : public ReportFixture
{
};

// On both servers: the bound date range, the derived fields and the agent groups.
class DailySales : public ReportFixture, public testing::WithParamInterface<Server>
{
protected:
    Server server() const override { return GetParam(); }
};

TEST_P(DailySales, NumbersRowsOnAndSumsEachAgent)
{
    agent(u"1001"_s, u"ตัวแทน ก"_s);
    agent(u"1002"_s, u"ตัวแทน ข"_s);
    sale(u"00000001"_s, u"1001"_s, kDay, {{u"NETPREM"_s, 1000.0}, {u"PAID"_s, 1645.21}}, Compulsory{});
    sale(u"00000002"_s, u"1001"_s, kDay, {{u"NETPREM"_s, 2000.0}, {u"CASH"_s, u"2"_s}, {u"PAID"_s, 2000.0}});
    sale(u"00000003"_s, u"1002"_s, kDay, {{u"NETPREM"_s, 500.0}, {u"OUTSTANDING"_s, 1145.21}, {u"CASH"_s, u"0"_s}},
         Compulsory{});
    sale(u"00000004"_s, u"1002"_s, kDay.addDays(1), {{u"NETPREM"_s, 9.0}}); // after the range

    const auto list = run(report::Dialog::SelDate, u"4"_s, range(kDay, kDay), {{u"from"_s, u"27/05/2550"_s}, {u"to"_s, u"27/05/2550"_s}});
    ASSERT_EQ(list.pages.size(), 1);
    const DisplayPage &page = list.pages.at(0);
    EXPECT_EQ(headingsLeftToRight(page),
              QStringList({u"ลำดับ"_s, u"เลขกรมธรรม์"_s, u"เลข พรบ."_s, u"ชื่อลูกค้า"_s, u"ทะเบียน"_s, u"วันคุ้มครอง"_s, u"ปภ.3"_s,
                           u"พรบ."_s, u"รวมเงิน"_s, u"เงินสด"_s, u"VISA"_s, u"ค้างชำระ"_s, u"ปภ.3"_s, u"พรบ."_s}));
    EXPECT_EQ(textsNamed(page, u"RowNumber"_s), QStringList({u"1"_s, u"2"_s, u"3"_s})) << "row numbers run on across agents";
    EXPECT_EQ(textsNamed(page, u"GroupAgentName"_s), QStringList({u"ตัวแทน ก"_s, u"ตัวแทน ข"_s}));
    EXPECT_EQ(textsNamed(page, u"GroupAgentCode"_s), QStringList({u"(1001)"_s, u"(1002)"_s}));
    EXPECT_EQ(textsNamed(page, u"GroupSum_NETPREM"_s), QStringList({u"3,000.00"_s, u"500.00"_s}));
    EXPECT_EQ(textsNamed(page, u"GroupSum_prbnetprem"_s), QStringList({u"645.21"_s, u"645.21"_s}));
    EXPECT_EQ(textsNamed(page, u"GroupSum_pvisa"_s), QStringList({u"2,000.00"_s, u"0.00"_s}));
    EXPECT_EQ(textsNamed(page, u"Sum_NETPREM"_s), QStringList{u"3,500.00"_s});
    EXPECT_EQ(textsNamed(page, u"Sum_totalprem"_s), QStringList{u"4,790.42"_s});
    EXPECT_EQ(textsNamed(page, u"Sum_OUTSTANDING"_s), QStringList{u"1,145.21"_s});
    EXPECT_EQ(textsNamed(page, u"EFFDATE"_s).value(0), u"27/05/2550"_s) << "data dates keep the stored year";
    EXPECT_EQ(first(page, u"PrintDate"_s)->text, u"วันที่พิมพ์ : 27/05/2007"_s) << "the print date has the calendar year";
    EXPECT_EQ(first(page, u"PageNumber"_s)->text, u"หน้าที่ : 1"_s);
    EXPECT_EQ(first(page, u"QRLabel30"_s)->text, u"27/05/2550"_s);

    // Money is right-aligned under its column, the total too; names start at the left.
    for (const QString &field : {u"NETPREM"_s, u"totalprem"_s, u"PRBCOM"_s})
        EXPECT_NEAR(first(page, field)->rect.right(), first(page, u"Sum_"_s + field)->rect.right(), 1e-6) << field.toStdString();
    EXPECT_LT(first(page, u"name2"_s)->rect.left(), first(page, u"Heading4"_s)->rect.left());
    // group sums are plain, the grand sums bold
    EXPECT_FALSE(first(page, u"GroupSum_NETPREM"_s)->font.bold);
    EXPECT_TRUE(first(page, u"Sum_NETPREM"_s)->font.bold);
}

INSTANTIATE_TEST_SUITE_P(Servers, DailySales, testing::Values(Server::Sqlite, Server::Firebird), serverName);

TEST_F(SalesReports, BillingNumbersLinesPerAgentOnItsOwnPageAndRoundsTheAmountDue)
{
    agent(u"1001"_s, u"ตัวแทน ก"_s);
    agent(u"1002"_s, u"ตัวแทน ข"_s);
    // Agent 1001 owes 600.00 + (300.00 + 334.50) + 0.00 = 1,234.50; agent 1002 owes 1,234.49.
    sale(u"00000001"_s, u"1001"_s, kDay, {{u"NETPREM"_s, 600.0}, {u"MOTCOM"_s, 0.0}});
    sale(u"00000002"_s, u"1001"_s, kDay, {{u"NETPREM"_s, 300.0}, {u"MOTCOM"_s, 0.0}},
         Compulsory{320, 1.5, 334.50});
    sale(u"00000003"_s, u"1001"_s, kDay, {{u"NETPREM"_s, 0.0}, {u"MOTCOM"_s, 0.0}});
    sale(u"00000004"_s, u"1002"_s, kDay, {{u"NETPREM"_s, 1334.49}, {u"MOTCOM"_s, 100.0}});

    const auto list = runOnAllPolicies(report::Dialog::SelDate3, QString(), u"agent,polno"_s,
                                       {{u"comment1"_s, u"ชำระภายในสิ้นเดือน"_s}, {u"comment2"_s, u"โอนเข้าบัญชี"_s}, {u"date"_s, u"27/05/2550"_s}});
    ASSERT_EQ(list.pages.size(), 2) << "each agent starts a new page";
    const DisplayPage &p1 = list.pages.at(0), &p2 = list.pages.at(1);
    EXPECT_EQ(textsNamed(p1, u"A"_s), QStringList({u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(textsNamed(p2, u"A"_s), QStringList{u"1"_s});
    EXPECT_EQ(textsNamed(p1, u"AmountDue"_s), QStringList{u"1,235.00"_s});
    EXPECT_EQ(textsNamed(p1, u"AmountDue2"_s), QStringList{u"1,235.00"_s});
    EXPECT_EQ(textsNamed(p2, u"AmountDue"_s), QStringList{u"1,234.00"_s});
    EXPECT_EQ(textsNamed(p1, u"GroupNetprem"_s), QStringList{u"1,234.50"_s});
    EXPECT_EQ(textsNamed(p1, u"GroupStamp"_s), QStringList{u"13.50"_s}) << "4.00 × 3 + 1.50";
    EXPECT_EQ(textsNamed(p1, u"AgentName"_s), QStringList{u"ตัวแทน ก"_s});
    EXPECT_EQ(textsNamed(p1, u"Invno"_s), QStringList{u"5005271001"_s});
    EXPECT_EQ(textsNamed(p2, u"Comment1"_s), QStringList{u"ชำระภายในสิ้นเดือน"_s});
    EXPECT_EQ(textsNamed(p2, u"QRLabel90"_s), QStringList{u"27/05/2550"_s});
    // A sale without compulsory values: empty compulsory fields, zero amounts.
    EXPECT_EQ(textsNamed(p1, u"prbpolno2"_s).value(0), QString());
    EXPECT_EQ(textsNamed(p1, u"prbeffdate"_s).value(0), QString());
    EXPECT_EQ(textsNamed(p1, u"prbprem"_s).value(0), u"0.00"_s);
    EXPECT_EQ(textsNamed(p1, u"prbtotal"_s).value(0), u"0.00"_s);
    EXPECT_EQ(textsNamed(p1, u"prbpolno2"_s).value(1), u"P0000002"_s);
    // headings and signature lines on every page
    for (const DisplayPage &p : list.pages) {
        EXPECT_EQ(first(p, u"DocumentTitle"_s)->text, u"ใบวางบิลกรมธรรม์/รับเงิน"_s);
        EXPECT_NE(p.find(u"SignCashier"_s), nullptr);
        EXPECT_EQ(headingsLeftToRight(p, Band::Kind::GroupHeader).value(9), u"จำนวนเงิน"_s);
    }
}

TEST_F(SalesReports, RegisterOfAnEmptyRangeCountsNothing)
{
    sale(u"00000001"_s, u"1001"_s, kDay);
    const auto list = run(report::Dialog::SelPolno, u"3"_s, {{u"first"_s, u"90000000"_s}, {u"last"_s, u"90000099"_s}},
                          {{u"first"_s, u"90000000"_s}, {u"last"_s, u"90000099"_s}});
    ASSERT_EQ(list.pages.size(), 1);
    const DisplayPage &page = list.pages.at(0);
    EXPECT_EQ(bandTexts(page, Band::Kind::Detail), QStringList());
    EXPECT_EQ(bandTexts(page, Band::Kind::Summary),
              QStringList({u"รวมทั้งหมด"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0"_s, u"รายการ"_s}));
    EXPECT_EQ(first(page, u"QRLabel117"_s)->text, u"90000000"_s);
    EXPECT_EQ(first(page, u"QRLabel119"_s)->text, u"90000099"_s);
}

TEST_F(SalesReports, PaidListDetailsGrowDownwards)
{
    agent(u"1001"_s, u"ตัวแทน ก"_s);
    sale(u"00000001"_s, u"1001"_s, kDay);
    sale(u"00000002"_s, u"1001"_s, kDay);
    for (int seq = 1; seq <= 4; ++seq)
        insert(dm->Database2, u"PAY"_s,
               {{u"PTYPE"_s, u"เงินสด"_s}, {u"AMOUNT"_s, 100.0}, {u"AMOUNT2"_s, 100.0 * seq}, {u"PDATE"_s, QDate(2007, 5, seq)},
                {u"POLNO"_s, u"00000001"_s}, {u"SEQ"_s, seq}, {u"DOCNO"_s, u"D%1"_s.arg(seq)},
                {u"PAYDETAIL"_s, u"รับชำระงวดที่ %1 ที่สาขาสำนักงานใหญ่"_s.arg(seq)}});
    const auto list = runOnAllPolicies(report::Dialog::SelAgent, u"2"_s, u"agent,polno"_s,
                                       {{u"from"_s, u"01/05/2550"_s}, {u"to"_s, u"31/05/2550"_s}});
    const DisplayPage &page = list.pages.at(0);
    QList<double> detailHeights;
    for (const auto &b : page.bands)
        if (b.kind == Band::Kind::Detail)
            detailHeights << b.height;
    ASSERT_EQ(detailHeights.size(), 2);
    EXPECT_GT(detailHeights.at(0), 2 * detailHeights.at(1)) << "four payment lines need more than one line";
    EXPECT_TRUE(textsNamed(page, u"detail"_s).value(0).contains(u"D4"_s));
    EXPECT_EQ(first(page, u"QRLabel136"_s)->text, u"วันที่คุ้มครอง   01/05/2550   ถึงวันที่  31/05/2550"_s);
    EXPECT_EQ(first(page, u"Title"_s)->text, u"รายการรับชำระเบี้ยประกันภัย (แคมเปญ)"_s);

    // The outstanding list prints nothing under its details heading.
    const auto outstanding = runOnAllPolicies(report::Dialog::SelAgent, u"1"_s, u"agent,polno"_s);
    EXPECT_EQ(outstanding.pages.at(0).find(u"detail"_s), nullptr);
    EXPECT_EQ(headingsLeftToRight(outstanding.pages.at(0)).last(), u"รายละเอียด"_s);
}

TEST_F(SalesReports, BasicEditionHasTheRegisterOnly)
{
    edition::set(edition::Edition::Basic);
    EXPECT_EQ(report::TReport3().layoutNames(), QStringList{u"QuickRep5"_s});
    EXPECT_NE(report::findReport(report::Dialog::SelPolno, u"3"_s), nullptr);
    EXPECT_EQ(report::findReport(report::Dialog::SelDate, u"4"_s), nullptr);
    EXPECT_EQ(report::findReport(report::Dialog::SelDate3, QString()), nullptr);
    edition::set(edition::Edition::Full);
    EXPECT_EQ(report::TReport3().layoutNames().size(), 7);
}

} // namespace
