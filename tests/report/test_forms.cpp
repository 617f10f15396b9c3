// The schedule and the sticker printed for a range of policies, checked on the
// display list the preview shows and on a PDF read back by pdftotext: every item of
// the forms' description at its place within 0.01 in, the margins moving all of it,
// one policy per page, the coverage and passenger labels, the basic edition's
// fixed dates.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "dm_fixture.h"
#include "pdftext.h"
#include "platform/clock.h"
#include "policies.h"
#include "preview_catcher.h"
#include "report/printpolicy.h"
#include "reportwriter/painter.h"
#include "window_test.h"

using report::FormMargins;
using report::PolicyPrint;
using reportwriter::DisplayItem;
using reportwriter::DisplayList;
using E = edition::Edition;

namespace {

// Inches allowed between where pdftotext finds a word and where the form description puts it; it
// applies to the top and to the left or right edge, and never to the page height, which is checked
// to 1e-9.
constexpr double kTolerance = 0.01; // inch

// The forms as described: name, top, horizontal position (left edge, or right edge
// for the amounts) and, for fixed texts, what is printed.
struct Place
{
    // Display item name as looked up with DisplayPage::find, and used in the failure trace.
    const char *name;
    // Inches below the top margin; the expected top on paper is margins.top plus this.
    double top;
    // Inches right of the left margin, measured to the left edge of the text unless rightEdge is
    // set.
    double x;
    // Set for right-aligned amounts, whose start moves with the width of the number, so the test
    // compares the right edge of the found box instead.
    bool rightEdge = false;
};

// The 50 items both editions share. With one premium line added, a schedule page must carry
// exactly 54 text items, because the test compares the page's text count to the size of this list.
const Place kSchedule[] = {
    {"QRLabel7", 1.263, 5.651},   {"QRDBText1", 1.263, 6.055},  {"QRDBText8", 1.523, 1.237},
    {"QRDBText9", 1.823, 1.159},  {"QRLabel4", 1.823, 5.651},   {"QRDBText10", 2.083, 1.159},
    {"QRDBText11", 2.331, 1.159}, {"QRDBText12", 2.578, 1.159}, {"QRLabel5", 3.138, 0.729},
    {"QRDBText14", 3.854, 1.628}, {"QRDBText13", 3.854, 4.479}, {"QRLabel6", 4.648, 0.013},
    {"QRDBText15", 4.648, 0.339}, {"QRDBText41", 4.648, 0.820}, {"QRDBText16", 4.648, 2.383},
    {"QRDBText17", 4.648, 3.190}, {"QRDBText37", 4.648, 5.286}, {"QRDBText38", 4.648, 5.729},
    {"QRDBText39", 4.648, 7.148}, {"QRDBText40", 4.857, 7.148}, {"QRLabel32", 5.755, 3.854},
    {"QRLabel28", 6.003, 1.081},  {"QRLabel35", 6.003, 6.927},  {"QRLabel29", 6.250, 0.924},
    {"QRLabel33", 6.250, 3.854},  {"QRLabel37", 6.250, 5.794},  {"QRLabel36", 6.250, 6.927},
    {"QRLabel30", 6.732, 0.990},  {"QRLabel34", 6.732, 3.854},  {"QRLabel38", 6.732, 6.927},
    {"QRLabel40", 6.992, 5.794},  {"QRLabel39", 6.992, 6.927},  {"QRLabel31", 7.240, 1.224},
    {"QRLabel41", 7.240, 6.927},  {"QRLabel42", 7.474, 6.771},  {"QRDBText42", 7.708, 3.542, true},
    {"QRDBText43", 7.708, 7.435, true}, {"QRLabel43", 7.956, 3.281}, {"QRLabel44", 8.424, 1.211},
    {"QRLabel45", 8.424, 2.708},  {"QRDBText44", 8.424, 4.596, true}, {"QRLabel46", 8.424, 6.146},
    {"QRDBText45", 8.424, 7.669, true}, {"QRLabel47", 8.685, 4.271}, {"QRDBText50", 9.714, 0.768},
    {"QRLabel1", 9.948, 1.263},   {"QRLabel2", 9.948, 2.917},   {"QRLabel3", 9.948, 5.872},
    {"QRDBText51", 10.169, 0.964}, {"QRDBText52", 10.169, 5.872},
};
// The premium line: full edition, then basic edition (0.417 in further left).
const Place kPremiumLineFull[] = {{"QRDBText46", 9.271, 1.446, true}, {"QRDBText47", 9.271, 3.386, true},
                                  {"QRDBText48", 9.271, 5.429, true}, {"QRDBText49", 9.271, 7.838, true}};
// Same four names and tops as the full line, so placesOf adds exactly one of the two arrays and
// the item count is the same in both editions.
const Place kPremiumLineBasic[] = {{"QRDBText46", 9.271, 1.029, true}, {"QRDBText47", 9.271, 2.969, true},
                                   {"QRDBText48", 9.271, 5.013, true}, {"QRDBText49", 9.271, 7.422, true}};
// Three items in one column, with no edition-dependent part; placesOf returns these alone for a
// sticker.
const Place kSticker[] = {{"QRDBText1", 0.781, 1.745}, {"QRDBText2", 1.107, 1.745}, {"QRDBText3", 1.432, 1.745}};

// The array size N is deduced from the reference, so any of the fixed tables can be passed without
// a count; entries keep their table order.
template<size_t N>
void add(QList<Place> &out, const Place (&places)[N])
{
    for (const Place &p : places)
        out.append(p);
}

// The basic edition's fixed dates in place of the start date and the policy date.
const Place kFixedDates[] = {{"QRLabelTemp1", 10.182, 0.964}, {"QRLabelTemp2", 10.182, 5.872}};

// Returns early for the sticker, so edition and fixedDates only shape the schedule. For a basic
// schedule in the date window the list is kSchedule (50) + kPremiumLineBasic (4) − QRDBText51/52
// (2) + kFixedDates (2) = 54, the same count as without fixed dates.
QList<Place> placesOf(PolicyPrint form, E edition, bool fixedDates = false)
{
    QList<Place> out;
    if (form == PolicyPrint::Sticker) {
        add(out, kSticker);
        return out;
    }
    add(out, kSchedule);
    if (edition == E::Full)
        add(out, kPremiumLineFull);
    else
        add(out, kPremiumLineBasic);
    if (fixedDates) {
        // qstrcmp compares the characters; comparing the const char pointers directly would depend
        // on literal pooling and could miss the entries.
        out.removeIf([](const Place &p) { return qstrcmp(p.name, "QRDBText51") == 0 || qstrcmp(p.name, "QRDBText52") == 0; });
        add(out, kFixedDates);
    }
    return out;
}

// Takes the QString by value, so remove() edits a copy and the caller's item text is left as it
// is.
QString withoutSpaces(QString s)
{
    return s.remove(u' ');
}

// Throws rather than returning null so a missing item ends the test with a named message instead
// of a null dereference; GoogleTest reports an exception thrown from a test body as a failure.
const DisplayItem &itemOn(const reportwriter::DisplayPage &page, const char *name)
{
    const DisplayItem *item = page.find(QString::fromLatin1(name));
    if (!item)
        throw std::runtime_error(std::string("missing item ") + name);
    return *item;
}

QString textOn(const DisplayList &list, int page, const char *name)
{
    const DisplayItem *item = list.pages.at(page).find(QString::fromLatin1(name));
    return item ? item->text : QStringLiteral("<none>");
}

class Forms
{
public:
    // The bool passed to the installation is true only for the full edition. The two policies
    // added are the ones the default range 50000001 to 50000002 of print() selects, so each print
    // yields two pages.
    explicit Forms(E edition) : db(edition == E::Full) { policies::addTwo(db.motor()); }

    DisplayList print(PolicyPrint form, const FormMargins &margins, bool oldPremium = false,
                      const QString &first = QStringLiteral("50000001"), const QString &last = QStringLiteral("50000002"))
    {
        // Created before printRange so the preview it opens is caught; the catcher lives only for
        // this call, so each print must produce exactly one preview.
        PreviewCatcher previews;
        // The null parent and the margins go straight through; oldPremium selects the coverage and
        // passenger texts checked in the later tests.
        const DisplayList shown = report::printRange(nullptr, form, first, last, margins, oldPremium);
        EXPECT_EQ(previews.count(), 1);
        return shown;
    }

    // Kept as a member so the installation outlives every print; tests add further policies
    // through db.motor().
    windowtest::DemoInstallation db;
};

} // namespace

// ----- positions on paper -------------------------------------------------------

// A text read back from the PDF in the box of an item: page, item, text.
struct OnPaper
{
    // Zero-based page index into both the display list and the PDF; traces print it plus one.
    int page;
    const char *item;
    // The exact text expected from textInBox within that item's rectangle.
    const char *text;
};

struct PdfCase
{
    // Used both as the PDF file name and, through the instantiation's name generator, as the test
    // name.
    const char *name;
    E edition;
    PolicyPrint form;
    // Brace order is top, left, length in inches; length must equal the page height of every
    // printed page.
    FormMargins margins;
    bool oldPremium = false;
    QDate today;                 // calendar date of the print; the installation's when not given
    // Extra checks of what pdftotext reads in chosen items' boxes, on top of the position checks
    // every case runs.
    QList<OnPaper> onPaper = {};
};

class FormPdf : public ::testing::TestWithParam<PdfCase>
{
};

TEST_P(FormPdf, EveryItemSitsInItsBox)
{
    const PdfCase &c = GetParam();
    Forms forms(c.edition);
    // Without a date the clock is left as it is, so the basic edition's fixed-date window is
    // entered only by cases that set a date inside it.
    if (c.today.isValid())
        platform::Clock::setFixed(QDateTime(c.today, QTime(9, 0)));
    const DisplayList list = forms.print(c.form, c.margins, c.oldPremium);
    // Two policies in the range must give two pages, and the PDF must keep that count.
    ASSERT_EQ(list.pages.size(), 2); // one policy per page

    QTemporaryDir dir;
    const QString file = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
    reportwriter::writePdf(list, file);
    ASSERT_EQ(pdfPageCount(file), 2);
    const QList<PdfWord> words = readPdfWords(file);
    // Optional visual aid: when the variable names a directory, page 1 is rendered to PNG at 100
    // dpi into it under the case name. The result is not checked.
    const QString shots = qEnvironmentVariable("QALMOTOR_SCREENSHOTS");
    if (!shots.isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                       QStringLiteral("-W"), QStringLiteral("860"), QStringLiteral("-H"),
                                                       QStringLiteral("1100"),
                                                       QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                       QStringLiteral("1"), file,
                                                       shots + QLatin1Char('/') + QString::fromLatin1(c.name)});

    for (const OnPaper &expected : c.onPaper) {
        SCOPED_TRACE(std::string(expected.item) + " on page " + std::to_string(expected.page + 1));
        // The box is taken from the display list, so this checks that the PDF carries the expected
        // text where the preview placed the item.
        const DisplayItem *item = list.pages.at(expected.page).find(QString::fromLatin1(expected.item));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(textInBox(words, expected.page, item->rect).text, QString::fromLatin1(expected.text));
    }

    // The window is inclusive at both ends and only for the basic edition: 27 Feb 2009
    // (ScheduleBasicFixedDates) gives fixed dates, 28 Feb 2009 (ScheduleBasicRealDates) does not.
    const bool fixedDates = c.edition == E::Basic && c.today >= QDate(2009, 2, 11) && c.today <= QDate(2009, 2, 27);
    const QList<Place> places = placesOf(c.form, c.edition, fixedDates);
    for (int p = 0; p < 2; ++p) {
        const auto &page = list.pages.at(p);
        // The paper length is the configured length, for example 16 in for the schedule and 4.995
        // in for the full sticker.
        EXPECT_NEAR(page.size.height(), c.margins.length, 1e-9);
        int texts = 0;
        for (const DisplayItem &d : page.items)
            texts += d.kind == DisplayItem::Kind::Text ? 1 : 0;
        // Counting every Text item against the description catches items printed beyond it, which
        // the per-name lookups below would not notice.
        EXPECT_EQ(texts, places.size()); // nothing printed that the form does not describe
        for (const Place &place : places) {
            SCOPED_TRACE(std::string(place.name) + " on page " + std::to_string(p + 1));
            const DisplayItem &item = itemOn(page, place.name);
            // An empty item would give an empty PDF match that compares equal, so emptiness is
            // rejected first.
            ASSERT_FALSE(item.text.isEmpty());
            const PdfText found = textInBox(words, p, item.rect);
            // The expected side is the display item's text passed through normaliseThai with its
            // spaces removed, compared to what pdftotext reads in the item's box.
            EXPECT_EQ(found.text, normaliseThai(withoutSpaces(item.text)));
            // For example, ScheduleTopMargin expects QRLabel7's top at 0.5 + 1.263 = 1.763 in on
            // each page.
            EXPECT_NEAR(found.box.top(), c.margins.top + place.top, kTolerance);
            // For example, ScheduleFull expects the right edge of QRDBText49 at 0.25 + 7.838 =
            // 8.088 in.
            if (place.rightEdge)
                EXPECT_NEAR(found.box.right(), c.margins.left + place.x, kTolerance);
            else
                EXPECT_NEAR(found.box.left(), c.margins.left + place.x, kTolerance);
        }
    }
}

// The fixed-dates pair brackets the last day of the window. Dates print in the Thai Buddhist year,
// 543 ahead, so 11/02/2552 is 11 February 2009.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormPdf,
    ::testing::Values(PdfCase{"ScheduleFull", E::Full, PolicyPrint::Schedule, {0.25, 0.25, 16}, false, {},
                              {{0, "QRLabel37", "3"}, {1, "QRLabel37", "6"}, {0, "QRLabel35", "50,000"},
                               {0, "QRDBText51", "28/05/2550"}}},
                      PdfCase{"ScheduleOldPremium", E::Full, PolicyPrint::Schedule, {0.25, 0.25, 16}, true, {},
                              {{0, "QRLabel35", "-"}, {0, "QRLabel36", "-"}, {0, "QRLabel41", "-"},
                               {0, "QRLabel37", "-"}, {1, "QRLabel37", "-"}, {0, "QRLabel42", "50,000"}}},
                      PdfCase{"ScheduleBasicFixedDates", E::Basic, PolicyPrint::Schedule, {0.05, 0.25, 12}, false,
                              QDate(2009, 2, 27), {{0, "QRLabelTemp1", "11/02/2552"}, {0, "QRLabelTemp2", "11/02/2552"}}},
                      PdfCase{"ScheduleBasicRealDates", E::Basic, PolicyPrint::Schedule, {0.05, 0.25, 12}, false,
                              QDate(2009, 2, 28), {{0, "QRDBText51", "28/05/2550"}, {0, "QRDBText52", "27/05/2550"}}},
                      PdfCase{"ScheduleBasic", E::Basic, PolicyPrint::Schedule, {0.05, 0.25, 12}},
                      PdfCase{"ScheduleTopMargin", E::Full, PolicyPrint::Schedule, {0.5, 0.25, 16}},
                      PdfCase{"ScheduleStoredBasic", E::Basic, PolicyPrint::Schedule, {0.17, 0.28, 12}},
                      PdfCase{"StickerFull", E::Full, PolicyPrint::Sticker, {0.25, 0.25, 4.995}},
                      PdfCase{"StickerBasic", E::Basic, PolicyPrint::Sticker, {0.3, 0.4, 5}}),
    [](const auto &info) { return std::string(info.param.name); });

// Only the top margin differs between the two prints, so every item on page 1 must keep its order
// and left position and move down by exactly 0.5 − 0.25 = 0.25 in.
TEST(Forms, ATopMarginOfHalfAnInchMovesEveryItemAQuarterDown)
{
    Forms forms(E::Full);
    const DisplayList design = forms.print(PolicyPrint::Schedule, {0.25, 0.25, 16});
    const DisplayList lowered = forms.print(PolicyPrint::Schedule, {0.5, 0.25, 16});
    ASSERT_EQ(design.pages.size(), lowered.pages.size());
    const auto &a = design.pages.at(0).items, &b = lowered.pages.at(0).items;
    ASSERT_EQ(a.size(), b.size());
    // Guards against a vacuous pass: two empty pages would satisfy every per-item check.
    ASSERT_GT(a.size(), 50);
    for (int i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].name.toStdString());
        EXPECT_EQ(a[i].name, b[i].name);
        EXPECT_NEAR(b[i].rect.top() - a[i].rect.top(), 0.25, 1e-9);
        EXPECT_NEAR(b[i].rect.left() - a[i].rect.left(), 0, 1e-9);
    }
}

// ----- what the labels say ------------------------------------------------------

TEST(Forms, ValuesOfTheSchedule)
{
    Forms forms(E::Full);
    const DisplayList list = forms.print(PolicyPrint::Schedule, {0.25, 0.25, 16});
    const std::pair<const char *, QString> expected[] = {
        {"QRDBText8", QStringLiteral("50000001")},
        {"QRDBText1", QStringLiteral("P0000001")},
        {"QRDBText9", QStringLiteral("นาย สมชาย ใจดี")},
        {"QRDBText12", QStringLiteral("กรุงเทพมหานคร 10110")},
        {"QRDBText14", QStringLiteral("28/05/2550")},
        {"QRDBText13", QStringLiteral("28/05/2551")},
        {"QRDBText41", QStringLiteral("TOYOTA VIOS")},
        {"QRDBText38", QStringLiteral("เก๋ง")},
        {"QRDBText39", QStringLiteral("1500 C.C.")},
        {"QRDBText40", QStringLiteral("4 Seats")},
        {"QRLabel28", QStringLiteral("250,000")},
        {"QRDBText42", QStringLiteral("650.00")},
        {"QRDBText44", QStringLiteral("120.00")},
        {"QRDBText45", QStringLiteral("120.00")},
        {"QRDBText46", QStringLiteral("1,000.00")},
        {"QRDBText49", QStringLiteral("1,074.28")},
        {"QRDBText50", QStringLiteral("ใช้ส่วนบุคคล ไม่ใช้รับจ้างหรือให้เช่า")},
        {"QRLabel2", QStringLiteral("บริษัท ครามเวีย จำกัด")},
        {"QRDBText51", QStringLiteral("28/05/2550")},
        {"QRDBText52", QStringLiteral("27/05/2550")},
    };
    for (const auto &[name, text] : expected)
        EXPECT_EQ(textOn(list, 0, name), text) << name;
    // Page 2 belongs to the second policy of the range, so the name there differs from page 1.
    EXPECT_EQ(textOn(list, 1, "QRDBText9"), QStringLiteral("นาง สมหญิง ใจดี"));

    Forms basic(E::Basic);
    // The same label reads 250,000 in the full edition but 500,000 in the basic one.
    EXPECT_EQ(textOn(basic.print(PolicyPrint::Schedule, {0.05, 0.25, 12}), 0, "QRLabel28"), QStringLiteral("500,000"));
}

TEST(Forms, ValuesOfTheSticker)
{
    Forms forms(E::Full);
    const DisplayList list = forms.print(PolicyPrint::Sticker, {0.25, 0.25, 4.995});
    // The sticker's texts come in item order: the policy number first, then the date and the third
    // field, all taken from the second policy.
    EXPECT_EQ(list.pages.at(1).texts(), (QStringList{QStringLiteral("50000002"), QStringLiteral("01/06/2551"),
                                                      QStringLiteral("1กค5678")}));
    // The first item, the policy number, is bold at 16 pt.
    EXPECT_TRUE(list.pages.at(1).items.at(0).font.bold);
    EXPECT_EQ(list.pages.at(1).items.at(0).font.pointSize, 16);
}

TEST(Forms, CoverageAndPassengersFollowTheOldPremiumSwitch)
{
    // One row per edition and switch setting, checked on both pages of the default range.
    struct Case
    {
        E edition;
        bool oldPremium;
        QString coverage;
        QStringList passengers; // page 1, page 2
    };
    // In the full edition the switch turns the three coverage labels and the passenger count into
    // "-". QRLabel42 reads 50,000 in every row, so it does not follow the switch.
    const Case cases[] = {
        {E::Full, false, QStringLiteral("50,000"), {QStringLiteral("3"), QStringLiteral("6")}},
        {E::Full, true, QStringLiteral("-"), {QStringLiteral("-"), QStringLiteral("-")}},
        // the basic edition has no old premium scale
        {E::Basic, true, QStringLiteral("50,000"), {QStringLiteral("3"), QStringLiteral("6")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.edition == E::Full ? "full" : "basic") + (c.oldPremium ? " old" : " new"));
        Forms forms(c.edition);
        const DisplayList list = forms.print(PolicyPrint::Schedule, {0.25, 0.25, 16}, c.oldPremium);
        ASSERT_EQ(list.pages.size(), 2);
        for (int p = 0; p < 2; ++p) {
            for (const char *name : {"QRLabel35", "QRLabel36", "QRLabel41"})
                EXPECT_EQ(textOn(list, p, name), c.coverage) << name;
            EXPECT_EQ(textOn(list, p, "QRLabel37"), c.passengers.at(p));
            EXPECT_EQ(textOn(list, p, "QRLabel42"), QStringLiteral("50,000"));
        }
    }
}

// A fresh installation with one policy whose SEAT is null; QRLabel37 must show "-" rather than a
// computed count.
TEST(Forms, APolicyWithoutSeatsPrintsNoNegativePassengerCount)
{
    windowtest::DemoInstallation db;
    policies::add(db.motor(), QStringLiteral("50000009"), 0, {{QStringLiteral("SEAT"), QVariant()}});
    PreviewCatcher previews;
    const DisplayList list = report::printRange(nullptr, PolicyPrint::Schedule, QStringLiteral("50000009"),
                                                QStringLiteral("50000009"), {0.25, 0.25, 16}, false);
    EXPECT_EQ(textOn(list, 0, "QRLabel37"), QStringLiteral("-"));
}

TEST(Forms, BasicEditionFixedDatesFrom11To27February2009)
{
    struct Case
    {
        QDate today;
        bool fixed;
    };
    // The two days on each side of both bounds: 10 and 28 February fall outside the window, 11 and
    // 27 fall inside.
    const Case cases[] = {{QDate(2009, 2, 10), false}, {QDate(2009, 2, 11), true},
                          {QDate(2009, 2, 27), true}, {QDate(2009, 2, 28), false}};
    Forms forms(E::Basic);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // Set before every print, because the edition decides fixed or real dates from the clock
        // at print time.
        platform::Clock::setFixed(QDateTime(c.today, QTime(9, 0)));
        const DisplayList list = forms.print(PolicyPrint::Schedule, {0.05, 0.25, 12});
        const auto &page = list.pages.at(0);
        QStringList foot;
        // Collecting the four names in a fixed order lets one list comparison check both which
        // foot items exist and which are absent.
        for (const char *name : {"QRDBText51", "QRDBText52", "QRLabelTemp1", "QRLabelTemp2"})
            if (const DisplayItem *d = page.find(QString::fromLatin1(name)))
                foot << QString::fromLatin1(name) + QLatin1Char('=') + d->text;
        if (c.fixed) {
            EXPECT_EQ(foot, (QStringList{QStringLiteral("QRLabelTemp1=11/02/2552"), QStringLiteral("QRLabelTemp2=11/02/2552")}));
            const DisplayItem &temp = itemOn(page, "QRLabelTemp1");
            // The fixed labels sit at the described places plus the margins: top 0.05 + 10.182,
            // left 0.25 + 0.964 and 0.25 + 5.872.
            EXPECT_NEAR(temp.rect.top(), 0.05 + 10.182, 1e-9);
            EXPECT_NEAR(temp.rect.left(), 0.25 + 0.964, 1e-9);
            EXPECT_NEAR(itemOn(page, "QRLabelTemp2").rect.left(), 0.25 + 5.872, 1e-9);
        } else {
            EXPECT_EQ(foot, (QStringList{QStringLiteral("QRDBText51=28/05/2550"), QStringLiteral("QRDBText52=27/05/2550")}));
        }
    }
    // the full edition has no fixed dates
    Forms full(E::Full);
    // Inside the basic window, yet the full edition still prints the real start date and has no
    // temporary label.
    platform::Clock::setFixed(QDateTime(QDate(2009, 2, 27), QTime(9, 0)));
    const DisplayList list = full.print(PolicyPrint::Schedule, {0.25, 0.25, 16});
    EXPECT_EQ(textOn(list, 0, "QRDBText51"), QStringLiteral("28/05/2550"));
    EXPECT_EQ(textOn(list, 0, "QRLabelTemp1"), QStringLiteral("<none>"));
}

// ----- the range ----------------------------------------------------------------

TEST(Forms, TheRangeIsComparedAsTextAndBound)
{
    Forms forms(E::Full);
    // Adds a policy whose number has a letter, to show that the bounds are compared as text.
    policies::add(forms.db.motor(), QStringLiteral("5000001A"), 5);
    // On a sticker the policy number is the item named QRDBText1, so this lists the numbers of the
    // printed policies page by page.
    auto polnos = [](const DisplayList &list) {
        QStringList out;
        for (const auto &page : list.pages)
            if (const DisplayItem *d = page.find(QStringLiteral("QRDBText1")))
                out << d->text;
        return out;
    };
    // "5000001A" sorts after "50000019" and before "50000020" as text
    EXPECT_EQ(polnos(forms.print(PolicyPrint::Sticker, {0.25, 0.25, 4.995}, false, QStringLiteral("50000002"),
                                 QStringLiteral("50000020"))),
              (QStringList{QStringLiteral("50000002"), QStringLiteral("5000001A")}));
    // a quote in a number is only a character; no policy matches, an empty page shows
    const DisplayList none = forms.print(PolicyPrint::Sticker, {0.25, 0.25, 4.995}, false, QStringLiteral("5000'--1"),
                                         QStringLiteral("5000'--9"));
    ASSERT_EQ(none.pages.size(), 1);
    EXPECT_TRUE(none.pages.at(0).items.isEmpty());
}

// ----- both servers -------------------------------------------------------------

class FormsOnServer : public ::testing::TestWithParam<Server>
{
};

TEST_P(FormsOnServer, ARangeAndOnePolicyPrintTheirRowsWithBoundNumbers)
{
    DmFixture fixture;
    // Skips rather than fails when the fixture cannot start the requested server.
    if (!fixture.start(GetParam()))
        GTEST_SKIP() << "no Firebird test server (QALMOTOR_FB_HOST is not set)";
    // The two policies go into the fixture's Database2, so these prints read from the server under
    // test.
    policies::addTwo(fixture.dm->Database2);
    PreviewCatcher previews;
    const DisplayList range = report::printRange(nullptr, PolicyPrint::Schedule, QStringLiteral("50000001"),
                                                 QStringLiteral("50000002"), {0.25, 0.25, 16}, false);
    ASSERT_EQ(range.pages.size(), 2);
    EXPECT_EQ(textOn(range, 0, "QRDBText8"), QStringLiteral("50000001"));
    EXPECT_EQ(textOn(range, 1, "QRDBText8"), QStringLiteral("50000002"));
    EXPECT_EQ(textOn(range, 1, "QRLabel37"), QStringLiteral("6"));
    EXPECT_EQ(textOn(range, 1, "QRDBText12"), QStringLiteral("กรุงเทพมหานคร 10110"));

    // printPolicy prints one policy as a single sticker page; like printRange it opens a preview,
    // so the catcher has two by the end.
    const DisplayList one = report::printPolicy(nullptr, QStringLiteral("50000002"), PolicyPrint::Sticker, false);
    ASSERT_EQ(one.pages.size(), 1);
    EXPECT_EQ(one.pages.at(0).texts(), (QStringList{QStringLiteral("50000002"), QStringLiteral("01/06/2551"),
                                                     QStringLiteral("1กค5678")}));
    EXPECT_EQ(previews.count(), 2);
}

// serverName turns each Server value into the instantiation's test name.
INSTANTIATE_TEST_SUITE_P(Servers, FormsOnServer, ::testing::Values(Server::Sqlite, Server::Firebird), serverName);
