/*
 * Builds the two pre-printed customer forms as layouts. Static tables of FormItem entries are
 * turned into label or data items by toItem and appended to each layout's detail band. The
 * constructor then adjusts the schedule for the basic edition. setCoverage and tmp later rewrite
 * or switch single schedule items found by name, so they depend on the constructor having added
 * those items first. margins and setMargins read and write the page setup that each form's print
 * position hangs on, starting from designMargins.
 */
#include "treport2.h"

#include "platform/clock.h"

namespace report {

using reportwriter::Align;
using reportwriter::FontSpec;
using reportwriter::Item;
using reportwriter::Layout;

namespace {

// One printed item of a form: a fixed text or a field of MotorQ, at its top and its
// left edge (or right edge for the amounts, which end at the box's right side).
struct FormItem
{
    // The name is the key QuickRep1.item() looks items up by in this file, so it must be unique
    // within its table. The coverage, passenger, shifted and foot-date names must stay present.
    const char *name;
    double top;
    double x;
    // Each entry in the tables sets only one of text and field. toItem tests field first, so an
    // entry with a field prints data whatever its text holds.
    const char16_t *text;    // a label's text
    const char *field;       // or the field it prints
    // Right alignment is used only on money fields, and toItem gives every right-aligned data item
    // the kMoney mask.
    Align align = Align::Left;
};

constexpr const char *kMoney = "#,###.00";

// The schedule's items. The coverage labels QRLabel35, QRLabel36, QRLabel41 and the
// passenger count QRLabel37 are filled by setCoverage(); the premium line of 9.271 in
// and the first-line sum insured differ in the basic edition (see scheduleItems()).
constexpr FormItem kScheduleItems[] = {
    {"QRLabel7", 1.263, 5.651, u"พรบ.", nullptr},
    {"QRDBText1", 1.263, 6.055, nullptr, "PRBPOLNO"},
    {"QRDBText8", 1.523, 1.237, nullptr, "POLNO"},
    {"QRDBText9", 1.823, 1.159, nullptr, "name"},
    {"QRLabel4", 1.823, 5.651, u"อื่นๆ", nullptr},
    {"QRDBText10", 2.083, 1.159, nullptr, "ADDR1"},
    {"QRDBText11", 2.331, 1.159, nullptr, "ADDR2"},
    {"QRDBText12", 2.578, 1.159, nullptr, "province13"},
    {"QRLabel5", 3.138, 0.729, u"ไม่ระบุผู้ขับขี่", nullptr},
    {"QRDBText14", 3.854, 1.628, nullptr, "EFFDATE"},
    {"QRDBText13", 3.854, 4.479, nullptr, "ENDDATE"},
    {"QRLabel6", 4.648, 0.013, u"1", nullptr},
    {"QRDBText15", 4.648, 0.339, nullptr, "CODE"},
    {"QRDBText41", 4.648, 0.820, nullptr, "Brand_Model"},
    {"QRDBText16", 4.648, 2.383, nullptr, "REGNO"},
    {"QRDBText17", 4.648, 3.190, nullptr, "CHASSI"},
    {"QRDBText37", 4.648, 5.286, nullptr, "CYEAR"},
    {"QRDBText38", 4.648, 5.729, nullptr, "desc1"},
    {"QRDBText39", 4.648, 7.148, nullptr, "csize2"},
    {"QRDBText40", 4.857, 7.148, nullptr, "seat2"},
    {"QRLabel32", 5.755, 3.854, u"-", nullptr},
    {"QRLabel28", 6.003, 1.081, u"250,000", nullptr},
    {"QRLabel35", 6.003, 6.927, u"50,000", nullptr},
    {"QRLabel29", 6.250, 0.924, u"10,000,000", nullptr},
    {"QRLabel33", 6.250, 3.854, u"-", nullptr},
    {"QRLabel37", 6.250, 5.794, u"-", nullptr},
    {"QRLabel36", 6.250, 6.927, u"50,000", nullptr},
    {"QRLabel30", 6.732, 0.990, u"1,000,000", nullptr},
    {"QRLabel34", 6.732, 3.854, u"-", nullptr},
    {"QRLabel38", 6.732, 6.927, u"-", nullptr},
    {"QRLabel40", 6.992, 5.794, u"-", nullptr},
    {"QRLabel39", 6.992, 6.927, u"-", nullptr},
    {"QRLabel31", 7.240, 1.224, u"-", nullptr},
    {"QRLabel41", 7.240, 6.927, u"50,000", nullptr},
    {"QRLabel42", 7.474, 6.771, u"50,000", nullptr},
    {"QRDBText42", 7.708, 3.542, nullptr, "PREM1", Align::Right},
    {"QRDBText43", 7.708, 7.435, nullptr, "PREM2", Align::Right},
    {"QRLabel43", 7.956, 3.281, u"-", nullptr},
    {"QRLabel44", 8.424, 1.211, u"-", nullptr},
    {"QRLabel45", 8.424, 2.708, u"-", nullptr},
    {"QRDBText44", 8.424, 4.596, nullptr, "DISCOUNT", Align::Right},
    {"QRLabel46", 8.424, 6.146, u"-", nullptr},
    {"QRDBText45", 8.424, 7.669, nullptr, "DISCOUNT", Align::Right},
    {"QRLabel47", 8.685, 4.271, u"-", nullptr},
    {"QRDBText46", 9.271, 1.446, nullptr, "PREM", Align::Right},
    {"QRDBText47", 9.271, 3.386, nullptr, "STAMP", Align::Right},
    {"QRDBText48", 9.271, 5.429, nullptr, "TAX", Align::Right},
    {"QRDBText49", 9.271, 7.838, nullptr, "NETPREM", Align::Right},
    {"QRDBText50", 9.714, 0.768, nullptr, "desc2"},
    {"QRLabel1", 9.948, 1.263, u"X", nullptr},
    // The broker's name and number: an installation for another broker changes them here.
    {"QRLabel2", 9.948, 2.917, u"บริษัท ครามเวีย จำกัด", nullptr},
    {"QRLabel3", 9.948, 5.872, u"418/37", nullptr},
    {"QRDBText51", 10.169, 0.964, nullptr, "EFFDATE"},
    {"QRDBText52", 10.169, 5.872, nullptr, "POLDATE"},
};

// The basic edition's form: a larger first sum insured, the premium line's amounts
// ending 0.417 in further left, and two fixed dates under the foot dates.
constexpr double kBasicPremiumShift = 0.417;
// The constructor moves these four left by kBasicPremiumShift, e.g. QRDBText46 from 1.446 in to
// 1.029 in. All four must exist in kScheduleItems, because the lookups are dereferenced as they
// are.
constexpr const char *kBasicShifted[] = {"QRDBText46", "QRDBText47", "QRDBText48", "QRDBText49"};
// These are appended after the schedule's items and disabled by the constructor; only tmp() turns
// them on.
constexpr FormItem kBasicExtraItems[] = {
    {"QRLabelTemp1", 10.182, 0.964, u"11/02/2552", nullptr},
    {"QRLabelTemp2", 10.182, 5.872, u"11/02/2552", nullptr},
};

// The sticker's three fields, which the constructor prints bold.
constexpr FormItem kStickerItems[] = {
    {"QRDBText1", 0.781, 1.745, nullptr, "POLNO"},
    {"QRDBText2", 1.107, 1.745, nullptr, "ENDDATE"},
    {"QRDBText3", 1.432, 1.745, nullptr, "REGNO"},
};

// Passenger count: the seats less the driver; "-" for a policy without seats rather
// than a negative count.
const QString kPassengers = QStringLiteral("IF(SEAT > 0, SEAT - 1, '-')");
const QString kCoverage = QStringLiteral("50,000");
const QString kNone = QStringLiteral("-");

// Both forms use this font at 16 points; they differ only in boldness.
FontSpec angsana16(bool bold)
{
    FontSpec f;
    f.family = QStringLiteral("AngsanaUPC");
    f.pointSize = 16;
    f.bold = bold;
    return f;
}

// A data item whose right alignment marks it as an amount gets the money mask, so 1234.5 prints as
// 1,234.50. Labels take their UTF-16 text unmasked.
Item toItem(const FormItem &f, const FontSpec &font)
{
    const QString name = QString::fromLatin1(f.name);
    if (f.field) {
        Item i = Item::data(name, f.top, f.x, QString::fromLatin1(f.field), font, f.align);
        if (f.align == Align::Right)
            i.mask = QString::fromLatin1(kMoney);
        return i;
    }
    return Item::label(name, f.top, f.x, QString::fromUtf16(f.text), font, f.align);
}

// Appends in table order; the template takes the array size, so no count is passed.
template<size_t N>
void addItems(reportwriter::Band &band, const FormItem (&items)[N], const FontSpec &font)
{
    for (const FormItem &f : items)
        band.items.append(toItem(f, font));
}

// The page is custom-sized: its width comes from the caller and its length from m.length, which
// sets the feed of the continuous paper. m.top and m.left become margins next to the given bottom,
// and the fourth margin is always zero here.
void setPage(Layout &layout, double width, double bottom, const FormMargins &m)
{
    layout.page = reportwriter::PageSetup::customInches(width, m.length);
    layout.page.setMargins(m.top, bottom, m.left, 0);
}

} // namespace

// Worked values: the sticker in either edition is 0.25 top, 0.25 left and 4.995 long. The schedule
// is 0.05, 0.25, 12 in the basic edition and 0.25, 0.25, 16 in the full one.
FormMargins TReport2::designMargins(PolicyPrint which, edition::Edition edition)
{
    if (which == PolicyPrint::Sticker)
        return {0.25, 0.25, 4.995};
    return edition == edition::Edition::Basic ? FormMargins{0.05, 0.25, 12} : FormMargins{0.25, 0.25, 16};
}

TReport2::TReport2(edition::Edition edition)
    : m_edition(edition)
{
    const bool basic = edition == edition::Edition::Basic;

    QuickRep1.name = QStringLiteral("QuickRep1");
    // The basic schedule is 8.6 in wide with no bottom margin and a 10.9 in detail band. The full
    // one is 8.27 in wide with a 0.25 bottom margin and a 15.482 in detail band.
    setPage(QuickRep1, basic ? 8.6 : 8.27, basic ? 0 : 0.25, designMargins(PolicyPrint::Schedule, edition));
    QuickRep1.detail.height = basic ? 10.9 : 15.482;
    addItems(QuickRep1.detail, kScheduleItems, angsana16(false));
    if (basic) {
        // item() results are dereferenced unchecked, so every name used here must be in
        // kScheduleItems. QRLabel28's first-line amount becomes 500,000.
        QuickRep1.item(QStringLiteral("QRLabel28"))->text = QStringLiteral("500,000");
        for (const char *name : kBasicShifted)
            QuickRep1.item(QString::fromLatin1(name))->x -= kBasicPremiumShift;
        addItems(QuickRep1.detail, kBasicExtraItems, angsana16(false));
    }
    // Runs only after the items exist. It turns QRLabel37 from its table label into the passenger
    // expression and fills the three coverage amounts.
    setCoverage(false);
    if (basic) {
        // The real dates print until tmp() decides otherwise.
        QuickRep1.item(QStringLiteral("QRLabelTemp1"))->enabled = false;
        QuickRep1.item(QStringLiteral("QRLabelTemp2"))->enabled = false;
    }

    // The sticker is 5.0 in wide with a 0.25 bottom margin and a 4.492 in detail band, the same in
    // both editions.
    QuickRep2.name = QStringLiteral("QuickRep2");
    setPage(QuickRep2, 5.0, 0.25, designMargins(PolicyPrint::Sticker, edition));
    QuickRep2.detail.height = 4.492;
    addItems(QuickRep2.detail, kStickerItems, angsana16(true));
}

FormMargins TReport2::margins(PolicyPrint which) const
{
    // Any value other than Schedule reads the sticker. Only top, left and paper height come back;
    // the bottom margin set by setPage is neither read nor changed here.
    const reportwriter::PageSetup &page = which == PolicyPrint::Schedule ? QuickRep1.page : QuickRep2.page;
    return {page.topMargin, page.leftMargin, page.paper.height()};
}

void TReport2::setMargins(PolicyPrint which, const FormMargins &margins)
{
    // Only top, left and length are replaced; the width and the bottom margin keep the
    // constructor's values.
    reportwriter::PageSetup &page = form(which).page;
    page.topMargin = margins.top;
    page.leftMargin = margins.left;
    page.paper.setHeight(margins.length);
}

void TReport2::setCoverage(bool oldPremium)
{
    // Only the full edition blanks the coverage; in the basic edition none stays false whatever
    // oldPremium is. Example: the full edition with oldPremium true gives "-" in QRLabel35, 36, 41
    // and 37, while false gives 50,000 and the seat formula.
    const bool none = oldPremium && m_edition == edition::Edition::Full;
    for (const char *name : {"QRLabel35", "QRLabel36", "QRLabel41"})
        QuickRep1.item(QString::fromLatin1(name))->text = none ? kNone : kCoverage;
    Item *passengers = QuickRep1.item(QStringLiteral("QRLabel37"));
    if (none) {
        // The kind is switched as well as the text, which selects whether the item prints fixed
        // text or the expression. A later call with the opposite flag restores the other form.
        passengers->kind = Item::Kind::Label;
        passengers->text = kNone;
    } else {
        passengers->kind = Item::Kind::Expression;
        passengers->expression = kPassengers;
    }
}

void TReport2::tmp()
{
    // The full edition returns at once, leaving every foot item as constructed.
    if (m_edition != edition::Edition::Basic)
        return;
    const QDate today = platform::Clock::gregorianToday();
    // Both ends of the window are compared inclusively.
    const bool fixedDates = today >= QDate(2009, 2, 11) && today <= QDate(2009, 2, 27);
    // Each call sets the two pairs to opposite values, so only one pair of foot dates prints.
    for (const char *name : {"QRDBText51", "QRDBText52"})
        QuickRep1.item(QString::fromLatin1(name))->enabled = !fixedDates;
    for (const char *name : {"QRLabelTemp1", "QRLabelTemp2"})
        QuickRep1.item(QString::fromLatin1(name))->enabled = fixedDates;
}

} // namespace report
