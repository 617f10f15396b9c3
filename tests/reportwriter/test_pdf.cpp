// Reports printed to PDF and read back by poppler (an independent reader):
// every text sits where the layout put it, Thai text survives shaping.
#include "fixtures.h"
#include "pdftext.h"

#include "reportwriter/painter.h"
#include "reportwriter/renderer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reportwriter;
using K = Band::Kind;

namespace {

// 0.01 in is 0.72 pt, tight enough that an item drawn a point out of place fails.
constexpr double kTolerance = 0.01; // inch

// Every band kind with Thai text in it (tone marks, sara am, marks above vowels).
Layout everyBand()
{
    // The sales list with extra Thai texts. The group header now holds a label and the agent's
    // name, each detail a word with a tone mark and sara am, and the page footer a bold
    // right-aligned label.
    Layout l = fixture::salesList();
    l.groups[0].header.height = 0.3;
    l.groups[0].header.items = {Item::label(QStringLiteral("Dear"), 0, 0.6, QStringLiteral("เรียน :"), fixture::angsana(14)),
                                Item::data(QStringLiteral("DearName"), 0, 1.5, QStringLiteral("agentname"), fixture::angsana(14))};
    l.detail.items.append(Item::label(QStringLiteral("Weight"), 0, 4.0, QStringLiteral("น้ำหนัก"), fixture::angsana(14)));
    l.pageFooter.items.append(Item::label(QStringLiteral("Receiver"), 0, 7.5, QStringLiteral("ผู้รับเงิน"),
                                          fixture::angsana(14, true), Align::Right));
    return l;
}

// The expected text drops its spaces because pdftotext -bbox splits words at spaces, and textInBox
// joins the pieces back without them.
QString withoutSpaces(QString s)
{
    return s.remove(u' ');
}

} // namespace

// One test per band kind, so a failure names the band whose texts moved.
class BandPdf : public ::testing::TestWithParam<K>
{
};

TEST_P(BandPdf, TextsSitWhereTheLayoutPutsThem)
{
    QTemporaryDir dir;
    // Two groups of 30 and 25 rows, enough for at least two pages, so the per-page bands appear
    // more than once.
    auto rows = fixture::sales({30, 25});
    const DisplayList list = render(everyBand(), rows);
    ASSERT_GE(list.pages.size(), 2);
    // Each band writes its own file, named after the band.
    const QString file = dir.filePath(QStringLiteral("%1.pdf").arg(bandKindName(GetParam())));
    writePdf(list, file);
    EXPECT_EQ(pdfPageCount(file), list.pages.size());
    const QList<PdfWord> words = readPdfWords(file);

    int checked = 0;
    for (int p = 0; p < list.pages.size(); ++p) {
        for (const DisplayItem &item : list.pages.at(p).items) {
            // Only the text items of the band under test with something to print; lines and empty
            // texts leave no words to find.
            if (item.band != GetParam() || item.kind != DisplayItem::Kind::Text || item.text.isEmpty())
                continue;
            // The words inside the item's box on the same page, in reading order. Their box is
            // compared with the item's rect on its left, top and, for right alignment, right edge.
            const PdfText f = textInBox(words, p, item.rect);
            SCOPED_TRACE(item.name.toStdString() + " on page " + std::to_string(p + 1));
            EXPECT_EQ(f.text, normaliseThai(withoutSpaces(item.text)));
            EXPECT_NEAR(f.box.left(), item.rect.left(), kTolerance);
            EXPECT_NEAR(f.box.top(), item.rect.top(), kTolerance);
            // A right-aligned text must also end on the item's right edge, not merely start near
            // its left.
            if (item.align == Align::Right) {
                EXPECT_NEAR(f.box.right(), item.rect.right(), kTolerance);
            }
            ++checked;
        }
    }
    // Guards against a band with no text items passing without a single check.
    EXPECT_GT(checked, 0);
}

// The name generator turns each kind into the test's name, for example EveryKind/BandPdf.Detail.
INSTANTIATE_TEST_SUITE_P(EveryKind, BandPdf,
                         ::testing::Values(K::Title, K::PageHeader, K::ColumnHeader, K::GroupHeader, K::Detail,
                                           K::GroupFooter, K::Summary, K::PageFooter),
                         [](const auto &info) { return bandKindName(info.param).toStdString(); });

TEST(ReportPdf, PaperAndPositionsFollowThePageSetup)
{
    QTemporaryDir dir;
    Layout l;
    // 14 × 11 in is 14 × 72 = 1008 by 11 × 72 = 792 points, which pdfinfo must report.
    l.page = PageSetup::customInches(14, 11);
    // The checks below read 0.5 as the top margin and 0.15 as the left.
    l.page.setMargins(0.5, 0.3, 0.15, 0.15);
    // 0.482 in, a single short band, so the page holds the one row.
    l.detail.height = 15.482 - 15; // one short detail band
    l.detail.items = {Item::data(QStringLiteral("Polno"), 0.2, 1.237, QStringLiteral("POLNO"), fixture::angsana(16)),
                      Item::data(QStringLiteral("Prem"), 0.2, 7.435, QStringLiteral("PREM"), fixture::angsana(16),
                                 Align::Right)};
    MemorySource rows;
    rows.addField(QStringLiteral("POLNO"));
    // PREM is given "#,###.00", so 12345.5 must print as "12,345.50".
    rows.addField(QStringLiteral("PREM"), QStringLiteral("#,###.00"));
    rows.addRow({QStringLiteral("50000001"), 12345.5});
    const QString file = dir.filePath(QStringLiteral("wide.pdf"));
    writePdf(render(l, rows), file);

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("1008 x 792 pts")));

    const QList<PdfWord> words = readPdfWords(file);
    const auto polno = findWords(words, QStringLiteral("50000001"));
    const auto prem = findWords(words, QStringLiteral("12,345.50"));
    ASSERT_EQ(polno.size(), 1);
    ASSERT_EQ(prem.size(), 1);
    // The left margin plus the item's left: 0.15 + 1.237 = 1.387 in. The top margin plus the
    // item's top: 0.5 + 0.2 = 0.7 in.
    EXPECT_NEAR(polno[0].box.left(), 0.15 + 1.237, kTolerance);
    EXPECT_NEAR(polno[0].box.top(), 0.5 + 0.2, kTolerance);
    // For a right-aligned item the position ends the text: 0.15 + 7.435 = 7.585 in from the
    // paper's left.
    EXPECT_NEAR(prem[0].box.right(), 0.15 + 7.435, kTolerance);
}

TEST(ReportPdf, ThaiNormalisationOfTheReader)
{
    // what pdftotext gives for the shaped forms, and what was printed
    EXPECT_EQ(normaliseThai(QStringLiteral("จ\u0E4D\u0E32กัด")), QStringLiteral("จำกัด"));
    EXPECT_EQ(normaliseThai(QStringLiteral("น\u0E4D\u0E49\u0E32หนัก")), QStringLiteral("น้ำหนัก"));
    EXPECT_EQ(normaliseThai(QStringLiteral("หน\uF70Bาที่")), QStringLiteral("หน้าที่"));
    EXPECT_EQ(normaliseThai(QStringLiteral("ผ\uF70B\u0E39")), QStringLiteral("ผู้"));
}

TEST(ReportPdf, LandscapeAndMillimetrePaper)
{
    QTemporaryDir dir;
    Layout l;
    // A4 turned on its side: 297 mm wide, 210 mm high.
    l.page = PageSetup::a4();
    l.page.orientation = PageSetup::Orientation::Landscape;
    // The checks read 20 mm as the top margin and 10 mm as the right.
    l.page.setMarginsMillimetres(20, 10, 15, 10);
    l.title.height = 0.5;
    // The label spans the whole printable width and is right-aligned, so "END" must end on the
    // right margin.
    l.title.items = {Item::label(QStringLiteral("Right"), 0, l.page.printableWidth(), QStringLiteral("END"),
                                 fixture::angsana(14), Align::Right)};
    MemorySource rows({QStringLiteral("X")});
    const QString file = dir.filePath(QStringLiteral("landscape.pdf"));
    writePdf(render(l, rows), file);

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished();
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const auto m = size.match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(m.hasMatch());
    // 297 / 25.4 × 72 ≈ 841.9 pt and 210 / 25.4 × 72 ≈ 595.3 pt; one point of slack allows for
    // rounding in the page size.
    EXPECT_NEAR(m.captured(1).toDouble(), 297 / 25.4 * 72, 1);
    EXPECT_NEAR(m.captured(2).toDouble(), 210 / 25.4 * 72, 1);
    const auto end = findWords(readPdfWords(file), QStringLiteral("END"));
    ASSERT_EQ(end.size(), 1);
    // (297 − 10) / 25.4 ≈ 11.30 in from the paper's left.
    EXPECT_NEAR(end[0].box.right(), (297 - 10) / 25.4, kTolerance); // against the right margin
    EXPECT_NEAR(end[0].box.top(), 20 / 25.4, kTolerance);
}
