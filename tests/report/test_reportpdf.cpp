// One PDF per report form read back by poppler's pdftotext -bbox: every text of the
// first page where the layout put it, and no two texts of a line running into each
// other with a long Thai name and an amount of 9,999,999.99.
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "pdftext.h"
#include "report_fixture.h"
#include "reportwriter/painter.h"

namespace {

using namespace Qt::StringLiterals;

// Spaces are removed before comparing, because the words pdftotext reports carry no spaces.
QString withoutSpaces(QString s)
{
    return s.remove(u' ');
}
using reportwriter::Align;
using reportwriter::DisplayItem;
using reportwriter::DisplayList;

// The tolerance for edge positions: 0.01 inch.
constexpr double kTolerance = 0.01; // inch

// Saves page 1 as a picture into QALMOTOR_SCREENSHOTS when it is set.
void picture(const DisplayList &list, const QString &name)
{
    const QString folder = qEnvironmentVariable("QALMOTOR_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // Page size is in inches, so multiplying by dpi gives pixels; for example, a 12-inch length
    // becomes 1320 pixels.
    constexpr double dpi = 110;
    const QSizeF size = list.pages.at(0).size * dpi;
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    reportwriter::paintPage(painter, list.pages.at(0), dpi);
    painter.end();
    image.save(folder + u'/' + name + u".png"_s);
}

// Checks only text items that are not empty, are not wrapped, and are more than blanks. Each is
// looked up inside its own rectangle on page 0. A left edge is compared unless the text starts
// with a blank, and a right edge only for right-aligned items. More than 30 items must be checked,
// so a form that prints almost nothing cannot pass.
void expectPdfMatches(const DisplayList &list, const QString &name)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(name + u".pdf"_s);
    reportwriter::writePdf(list, file);
    EXPECT_EQ(pdfPageCount(file), list.pages.size());
    const QList<PdfWord> words = readPdfWords(file);
    int checked = 0;
    for (const DisplayItem &item : list.pages.at(0).items) {
        if (item.kind != DisplayItem::Kind::Text || withoutSpaces(item.text).isEmpty() || item.wrap)
            continue;
        SCOPED_TRACE(item.name.toStdString());
        const PdfText f = textInBox(words, 0, item.rect);
        EXPECT_EQ(f.text, normaliseThai(withoutSpaces(item.text)));
        if (!item.text.startsWith(u' ')) // a name without a title starts with its blank
            EXPECT_NEAR(f.box.left(), item.rect.left(), kTolerance);
        if (item.align == Align::Right)
            EXPECT_NEAR(f.box.right(), item.rect.right(), kTolerance);
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

// Texts that share a line never overlap (a clipped name ends before its neighbour).
void expectNoOverlap(const DisplayList &list)
{
    // Compares every pair of text items once (i < j), which grows with the square of the item
    // count.
    const auto &items = list.pages.at(0).items;
    for (qsizetype i = 0; i < items.size(); ++i)
        for (qsizetype j = i + 1; j < items.size(); ++j) {
            const DisplayItem &a = items.at(i), &b = items.at(j);
            if (a.kind != DisplayItem::Kind::Text || b.kind != DisplayItem::Kind::Text || a.text.isEmpty()
                || b.text.isEmpty())
                continue;
            // Both rectangles shrink by 0.01 inch on each side, so items whose edges merely touch
            // do not count as overlapping.
            const QRectF overlap = a.rect.adjusted(0.01, 0.01, -0.01, -0.01).intersected(b.rect.adjusted(0.01, 0.01, -0.01, -0.01));
            EXPECT_TRUE(overlap.isEmpty()) << a.name.toStdString() << " '" << a.text.toStdString() << "' overlaps "
                                           << b.name.toStdString() << " '" << b.text.toStdString() << "'";
        }
}

class ReportPdf : public ReportFixture
{
protected:
    // The first agent and the first sale carry long texts and the largest amounts, to push
    // neighbouring columns together; the second sale has a zero premium.
    void fill()
    {
        agent(u"1001"_s, u"บริษัท ศรีสวัสดิ์ประกันภัยและการเงินรุ่งเรืองมั่นคง จำกัด"_s);
        agent(u"1002"_s, u"ตัวแทน ข"_s);
        sale(u"00000001"_s, u"1001"_s, QDate(2550, 5, 27),
             {{u"FNAME"_s, u"ประเสริฐศักดิ์"_s}, {u"LNAME"_s, u"ศรีสุวรรณวัฒนากุลชัยมงคล"_s}, {u"NETPREM"_s, 9999354.78},
              {u"COMMISS"_s, 999999.99}, {u"MOTCOM"_s, 999999.99}, {u"CHASSI"_s, u"MR053REH105123456"_s},
              {u"BRAND"_s, u"MITSUBISHI"_s}, {u"REGNO"_s, u"1กข 9999"_s}, {u"ADDR1"_s, u"999/99 หมู่บ้านสวนหลวงพัฒนา ถนนพัฒนาการ"_s},
              {u"ADDR2"_s, u"แขวงประเวศ เขตประเวศ"_s}},
             Compulsory{}); // 9,999,999.99 in all, the greatest amount a column holds
        sale(u"00000002"_s, u"1002"_s, QDate(2550, 5, 27), {{u"NETPREM"_s, 0.0}});
    }
};

TEST_F(ReportPdf, ManagementFormPrintsWhereItsLayoutSays)
{
    fill();
    const DisplayList list = run(report::Dialog::SelDate, u"1"_s, range(QDate(2550, 5, 27), QDate(2550, 5, 27)),
                                 {{u"from"_s, u"27/05/2550"_s}, {u"to"_s, u"27/05/2550"_s}, {u"branch"_s, u"สำนักงานใหญ่"_s}});
    picture(list, u"TReport1-QuickRep2"_s);
    expectPdfMatches(list, u"dailylist"_s);
    expectNoOverlap(list);
    const DisplayList renewal = run(report::Dialog::SelMonth, QString(), range(QDate(2551, 5, 1), QDate(2551, 5, 31)),
                                    {{u"month"_s, u"05/2551"_s}});
    picture(renewal, u"TReport1-QuickRep4"_s);
    expectNoOverlap(renewal);
}

TEST_F(ReportPdf, SalesFormPrintsWhereItsLayoutSays)
{
    fill();
    const DisplayList list = run(report::Dialog::SelDate, u"4"_s, range(QDate(2550, 5, 27), QDate(2550, 5, 27)),
                                 {{u"from"_s, u"27/05/2550"_s}, {u"to"_s, u"27/05/2550"_s}});
    picture(list, u"TReport3-QuickRep1"_s);
    expectPdfMatches(list, u"salesbyagent"_s);
    expectNoOverlap(list);
    // the other layouts of the form with the same rows
    using D = report::Dialog;
    // Each entry gives a dialog, a layout code and a picture name. These layouts are checked for
    // overlap only, not against the PDF.
    const std::tuple<D, const char *, const char *> others[] = {
        {D::SelDate, "5", "TReport3-QuickRep2"}, {D::SelDate, "7", "TReport3-QuickRep3"}, {D::SelDate3, "", "TReport3-QuickRep4"},
        {D::SelPolno, "3", "TReport3-QuickRep5"}, {D::SelAgent, "2", "TReport3-QuickRep6"}};
    for (const auto &[dialog, code, name] : others) {
        // MotorQ gets its statement and is reopened before every run, so each layout starts from
        // the same rows ordered by agent, then policy number.
        dm->MotorQ->setSql({u"select * from motor"_s, u"order by agent, polno"_s});
        dm->MotorQ->open();
        const DisplayList l = run(dialog, QLatin1String(code),
                                  {{u"fromDate"_s, QDate(2550, 5, 1)}, {u"toDate"_s, QDate(2550, 5, 31)}, {u"first"_s, u"0"_s},
                                   {u"last"_s, u"99999999"_s}},
                                  {{u"from"_s, u"01/05/2550"_s}, {u"to"_s, u"31/05/2550"_s}, {u"first"_s, u"00000001"_s},
                                   {u"last"_s, u"99999999"_s}, {u"comment1"_s, u"กรุณาชำระภายในวันที่ 5"_s},
                                   {u"comment2"_s, u"โอนเข้าบัญชีบริษัท"_s}, {u"date"_s, u"27/05/2550"_s}});
        SCOPED_TRACE(name);
        picture(l, QLatin1String(name));
        expectNoOverlap(l);
    }
}

// The summary by package on both servers: Firebird names the three sums of its
// statement alike ("SUM"), SQLite after their expressions; each prints in its column.
class SummaryPdf : public ReportFixture, public testing::WithParamInterface<Server>
{
protected:
    // Selects the server from the test parameter, so the fixture runs once against each server.
    Server server() const override { return GetParam(); }
};

// The lines of page 1 as pdftotext reads them: the words of each line, left to right.
QStringList pdfLines(const QList<PdfWord> &words)
{
    // The outer key is a word's bottom edge times 20, rounded, which groups bottoms on a 1/20-inch
    // grid: 3.01 and 3.02 both give 60, so those words share a line. The inner map is keyed by
    // left edge, so each line joins its words left to right.
    QMap<int, QMap<double, QString>> byLine;
    for (const PdfWord &w : words)
        if (w.page == 0)
            byLine[qRound(w.box.bottom() * 20)].insert(w.box.left(), normaliseThai(w.text));
    QStringList lines;
    for (const auto &line : std::as_const(byLine))
        lines << QStringList(line.values()).join(u' ');
    return lines;
}

TEST_P(SummaryPdf, PrintsEachPackagesSumsAndTheirTotals)
{
    // The two default sales share package 110 and the third is package 120. The totals are sums of
    // these rows: 2,000.00 + 1,200.00 = 3,200.00, 2,148.56 + 1,289.35 = 3,437.91, and 360.00 +
    // 216.00 = 576.00.
    const QDate day(2550, 5, 27);
    sale(u"00000001"_s, u"1001"_s, day);
    sale(u"00000002"_s, u"1001"_s, day);
    sale(u"00000003"_s, u"1001"_s, day, {{u"CODE"_s, u"120"_s}, {u"PREM"_s, 1200.0}, {u"NETPREM"_s, 1289.35}, {u"COMMISS"_s, 216.0}});
    const DisplayList list = run(report::Dialog::SelDate, u"2"_s, range(day, day),
                                 {{u"from"_s, u"27/05/2550"_s}, {u"to"_s, u"27/05/2550"_s}, {u"branch"_s, QString()}});
    QTemporaryDir dir;
    const QString file = dir.filePath(u"summary.pdf"_s);
    reportwriter::writePdf(list, file);
    const QList<PdfWord> words = readPdfWords(file);
    // Each heading must be found in the PDF inside the rectangle of the item that holds it.
    for (const QString &heading : {u"เบี้ยหักภาษีอากร"_s, u"คอมมิชชั่น"_s}) {
        const auto &items = list.pages.at(0).items;
        const auto item = std::find_if(items.cbegin(), items.cend(), [&](const DisplayItem &i) { return i.text == heading; });
        ASSERT_NE(item, items.cend()) << heading.toStdString();
        EXPECT_EQ(textInBox(words, 0, item->rect).text, normaliseThai(heading));
    }
    const QStringList lines = pdfLines(words);
    for (const QString &row : {u"110 2 2,000.00 2,148.56 360.00"_s, u"120 1 1,200.00 1,289.35 216.00"_s}) {
        EXPECT_TRUE(lines.contains(row)) << row.toStdString() << " in\n" << lines.join(u'\n').toStdString();
    }
    const QString total = u"3 3,200.00 3,437.91 576.00"_s;
    // The total is matched with endsWith, because other words may come before the sums on that
    // line.
    EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [&](const QString &l) { return l.endsWith(total); }))
        << total.toStdString() << " in\n" << lines.join(u'\n').toStdString();
}

// serverName turns each Server value into the name of its test instance.
INSTANTIATE_TEST_SUITE_P(Servers, SummaryPdf, testing::Values(Server::Sqlite, Server::Firebird), serverName);

} // namespace
