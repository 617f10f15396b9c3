/*
 * Builds the seven layouts of the TReport1 form in code. There are two shapes: A4 lists with a
 * title band on the first page, and 14 by 11 inch wide lists whose company line, title and column
 * headings repeat on every page. Each builder lays a Table of columns out into a heading band, one
 * detail line and a summary made of rules, words, counts and sums. The constructor adds the built
 * layouts. Layout names and the names of the title items the dialogs fill must match the
 * registry's TReport1 entries, or preparing a report throws.
 */
#include "treport1.h"

#include "columns.h"
#include "titleline.h"

namespace report {

using reportwriter::Align;
using reportwriter::Band;
using reportwriter::FontSpec;
using reportwriter::Item;
using reportwriter::Layout;
using reportwriter::PageSetup;
using reportwriter::SystemData;

namespace {

constexpr Align R = Align::Right;
// This is the room for a date item placed beside fixed words; items that hold a date followed by
// the branch name are given more room.
constexpr double kDateRoom = 0.95;       // a dd/mm/yyyy date in an 18-point title

Column col(const QString &heading, const QString &field, double width, Align align = Align::Left, bool summed = false)
{
    return {heading, field, width, align, summed};
}

Layout a4(const QString &name)
{
    Layout l;
    l.name = name;
    l.page = PageSetup::a4();
    // The 10 mm margins on each side fix the printable width, which the title is centred on and
    // the page number is aligned to.
    l.page.setMarginsMillimetres(10, 10, 10, 10);
    return l;
}

// The page number at the right of the page header.
void pageNumberHeader(Layout &l)
{
    l.pageHeader.height = 0.3;
    // The item's x is the full printable width and it is right-aligned, so the page number ends at
    // the right margin however many digits it has.
    l.pageHeader.items << Item::sys(QStringLiteral("PageNumber"), 0.02, l.page.printableWidth(), SystemData::PageNumber,
                                    QStringLiteral("หน้าที่ "), angsana(14, true), R);
}

// Company line and title line, centred: in the title band of the A4 layouts (first
// page only) or at the top of the wide lists' column-heading band (every page).
double titleBlock(Layout &l, Band &band, const QList<TitlePart> &title, const FontSpec &font)
{
    const double centre = l.page.printableWidth() / 2;
    // Both lines are centred on the middle of the printable width. The returned 0.8 is the block's
    // height: a4List uses it as the title band's height, and wideHeadings uses it as the top of
    // its headings.
    band.items << Item::label(QStringLiteral("CompanyLine"), 0, centre, companyLine(), font, Align::Center);
    addCentredTitleLine(band, 0.36, centre, title, font);
    return 0.8;
}

// An A4 layout: title band, headings between rules on every page, one detail line.
Layout a4List(const QString &name, bool pageNumber, const QList<TitlePart> &title, const Table &t)
{
    Layout l = a4(name);
    // packageSummary and stockByStatus pass false and print without a page number.
    if (pageNumber)
        pageNumberHeader(l);
    l.title.height = titleBlock(l, l.title, title, angsana(18, true));
    Band &h = l.columnHeader;
    h.items << t.rule(0);
    t.addHeadings(h, 0.03, angsana(14), 0.32);
    h.height = 0.36;
    l.detail.height = 0.28;
    t.addDetail(l.detail, 0.01, angsana(14));
    return l;
}

// A total line between rules: its words and the count or sums the caller adds.
void totalLine(Layout &l, const Table &t, const QList<std::pair<double, QString>> &words, const FontSpec &font, double height)
{
    // The words are labelled TotalWord1, TotalWord2 and so on, in the order given. The lower rule
    // sits at height - 0.02, and the caller then adds the count or sums at top 0.04.
    Band &s = l.summary;
    s.items << t.rule(0);
    int n = 0;
    for (const auto &[x, text] : words)
        s.items << Item::label(QStringLiteral("TotalWord%1").arg(++n), 0.04, x, text, font);
    s.items << t.rule(height - 0.02);
    s.height = height;
}

Item countItem(const Table &t, int column, const FontSpec &font)
{
    // The count is right-aligned on the column's right anchor, so it lines up under that column's
    // values.
    return Item::expr(QStringLiteral("RowCount"), 0.04, t.anchor(column, R), QStringLiteral("COUNT"), QStringLiteral("#,###"),
                      font, R);
}

// The wide lists: company line, title and headings repeat on every page with a
// vertical rule between the columns.
void wideHeadings(Layout &l, const Table &t, const QList<TitlePart> &title, double headingLines)
{
    Band &h = l.columnHeader;
    // titleBlock returns 0.8, so the heading rule and the headings start at 0.85.
    const double top = titleBlock(l, h, title, eucrosia(20, true)) + 0.05;
    // The heading height is 0.06 above, 0.06 below and 0.22 for each heading line. For the
    // two-line headings this gives 0.56, which makes the band 1.41 high.
    const double headingHeight = 0.06 + headingLines * 0.22 + 0.06;
    h.items << t.rule(top);
    // Headings and vertical rules are made in a scratch band with its own zero, then copied down
    // by top. Only the rule items are stretched to the full heading height.
    Band headings;
    t.addHeadings(headings, 0.05, eucrosia(12), 0);
    t.addVerticalRules(headings);
    // item is a copy, so changing its top and height does not alter the scratch band.
    for (Item item : headings.items) {
        item.top += top;
        if (item.kind == Item::Kind::VLine)
            item.height = headingHeight;
        h.items << item;
    }
    h.items << t.rule(top + headingHeight);
    h.height = top + headingHeight;
    l.detail.height = 0.24;
    t.addDetail(l.detail, 0.02, eucrosia(12));
    // The detail band gets the same vertical rules, so the column lines continue through every
    // row.
    t.addVerticalRules(l.detail);
}

Layout wideList(const QString &name)
{
    Layout l;
    l.name = name;
    // The 14 by 11 inch page holds the fifteen-column and fourteen-column lists. Every wide list
    // carries the page number.
    l.page = PageSetup::customInches(14, 11);
    l.page.setMargins(0.5, 0.3, 0.15, 0.15);
    pageNumberHeader(l);
    return l;
}

} // namespace

Layout numberBatches()
{
    const Table t(1.2, {col(QStringLiteral("เลขกรมธรรม์"), QStringLiteral("POLNO"), 1.4),
                        col(QStringLiteral("ถึงเลขกรมธรรม์"), QStringLiteral("POLNO2"), 1.4),
                        col(QStringLiteral("จำนวน"), QStringLiteral("STICKCOUNT"), 1.0, R, true),
                        col(QStringLiteral("วันที่เบิก"), QStringLiteral("RECDATE"), 1.3)});
    // This is the year dialog's code 1 over sticker2: QRLabel86 receives the year, and 0.6 inches
    // is enough room for it.
    Layout l = a4List(QStringLiteral("QuickRep1"), true,
                      {{QStringLiteral("TitleText"), QStringLiteral("รายงานเลขกรมธรรม์ประเภท 3 ที่เบิกประจำปีพ.ศ.")},
                       {QStringLiteral("QRLabel86"), QStringLiteral("QRLabel86"), 0.6}},
                      t);
    // The word starts at the first column. The STICKCOUNT sum is drawn under its own column in
    // whole numbers.
    totalLine(l, t, {{t.anchor(0, Align::Left), QStringLiteral("รวมเลขกรมธรรม์ที่เบิก")}}, angsana(16, true), 0.4);
    t.addSums(l.summary, 0.04, angsana(16, true), QStringLiteral("Sum_"), QStringLiteral("#,###"));
    return l;
}

Layout dailyList()
{
    Layout l = wideList(QStringLiteral("QuickRep2"));
    const Table t(0, {col(QStringLiteral("กรมธรรม์"), QStringLiteral("POLNO"), 0.7),
                      col(QString(), QStringLiteral("STATUS"), 0.2),
                      col(QStringLiteral("กรมธรรม์พรบ."), QStringLiteral("PRBPOLNO"), 0.85),
                      col(QStringLiteral("ชื่อ-นามสกุล"), QStringLiteral("name"), 1.75),
                      col(QStringLiteral("วันที่เริ่มต้น"), QStringLiteral("EFFDATE"), 0.75),
                      col(QStringLiteral("วันที่สิ้นสุด"), QStringLiteral("ENDDATE"), 0.75),
                      col(QStringLiteral("รหัสรถ"), QStringLiteral("CODE"), 0.45),
                      col(QStringLiteral("ยี่ห้อ"), QStringLiteral("BRAND"), 0.85),
                      col(QStringLiteral("ทะเบียน"), QStringLiteral("REGNO"), 0.8),
                      col(QStringLiteral("เลขตัวถัง"), QStringLiteral("CHASSI"), 1.4),
                      col(QStringLiteral("รวม\n(ปภ.3)"), QStringLiteral("NETPREM"), 0.9, R, true),
                      col(QStringLiteral("รวม\n(พรบ.)"), QStringLiteral("prbnetprem"), 0.9, R, true),
                      col(QStringLiteral("เบี้ยรวม\n(ปภ.3+พรบ.)"), QStringLiteral("NET"), 1.0, R, true),
                      col(QStringLiteral("ปภ.3\n(คอมมิชชั่น)"), QStringLiteral("COMMISS"), 1.0, R, true),
                      col(QStringLiteral("การจ่ายเงิน"), QStringLiteral("cash2"), 0.75)});
    // This is the date dialog's code 1 list. QRLabel32 receives the end date followed by the
    // branch name, which is why it has 3.2 inches of room against QRLabel30's 1.05. The final 2 is
    // the number of heading lines, since several headings contain a line break.
    wideHeadings(l, t,
                 {{QStringLiteral("TitleText"), QStringLiteral("รายงานประจำวันที่")},
                  {QStringLiteral("QRLabel30"), QStringLiteral("QRLabel30"), 1.05},
                  {QStringLiteral("TitleTo"), QStringLiteral("ถึงวันที่")},
                  {QStringLiteral("QRLabel32"), QStringLiteral("QRLabel32"), 3.2}},
                 2);
    const FontSpec total = eucrosia(14, true);
    totalLine(l, t,
              {{t.anchor(0, Align::Left), QStringLiteral("รวม")}, {t.anchor(3, Align::Left) + 0.7, QStringLiteral("กรมธรรม์")}},
              total, 0.36);
    // The count ends 0.6 past column 3's left edge and its word starts at 0.7, leaving a 0.1 gap
    // between the number and the word.
    l.summary.items << Item::expr(QStringLiteral("RowCount"), 0.04, t.anchor(3, Align::Left) + 0.6, QStringLiteral("COUNT"),
                                  QStringLiteral("#,###"), total, R);
    t.addSums(l.summary, 0.04, total, QStringLiteral("Sum_"));
    return l;
}

Layout packageSummary()
{
    const Table t(0.7, {col(QStringLiteral("รหัส"), QStringLiteral("CODE"), 0.8),
                        col(QStringLiteral("จำนวนกรมธรรม์"), QStringLiteral("COUNT"), 1.2, R),
                        col(QStringLiteral("เบี้ยประกันภัย"), QStringLiteral("SUM"), 1.4, R, true),
                        col(QStringLiteral("เบี้ยหักภาษีอากร"), QStringLiteral("SUM_1"), 1.4, R, true),
                        col(QStringLiteral("คอมมิชชั่น"), QStringLiteral("SUM_2"), 1.3, R, true)});
    // This is the date dialog's code 2, over the grouped MotorQ2 statement. QRLabel17 receives the
    // end date and the branch name, so it gets 2.2 inches, while QRLabel15 needs only kDateRoom.
    Layout l = a4List(QStringLiteral("QuickRep3"), false,
                      {{QStringLiteral("TitleText"), QStringLiteral("รายงานสรุปประจำวันที่")},
                       {QStringLiteral("QRLabel15"), QStringLiteral("QRLabel15"), kDateRoom},
                       {QStringLiteral("TitleTo"), QStringLiteral("ถึงวันที่")},
                       {QStringLiteral("QRLabel17"), QStringLiteral("QRLabel17"), 2.2}},
                      t);
    const FontSpec total = angsana(14, true);
    totalLine(l, t, {{t.anchor(0, Align::Left), QStringLiteral("รวม")}}, total, 0.36);
    // COUNT is not a summed column, so the total number of policies is added here as a separate
    // SUM(COUNT) expression placed under that column.
    l.summary.items << Item::expr(QStringLiteral("SumCount"), 0.04, t.anchor(1, R), QStringLiteral("SUM(COUNT)"),
                                  QStringLiteral("#,###"), total, R);
    t.addSums(l.summary, 0.04, total, QStringLiteral("Sum_"));
    return l;
}

Layout renewalNotices()
{
    Layout l = wideList(QStringLiteral("QuickRep4"));
    const Table t(0, {col(QStringLiteral("กรมธรรม์"), QStringLiteral("POLNO"), 0.7),
                      col(QStringLiteral("ชื่อ-นามสกุล"), QStringLiteral("name"), 1.75),
                      col(QStringLiteral("ที่อยู่"), QStringLiteral("addr"), 3.05),
                      col(QStringLiteral("วันที่เริ่มต้น"), QStringLiteral("EFFDATE"), 0.7),
                      col(QStringLiteral("วันที่สิ้นสุด"), QStringLiteral("ENDDATE"), 0.7),
                      col(QStringLiteral("รหัสรถ"), QStringLiteral("CODE"), 0.45),
                      col(QStringLiteral("ยี่ห้อ/รุ่น"), QStringLiteral("Brand_Model"), 1.3),
                      col(QStringLiteral("ปีรถ"), QStringLiteral("CYEAR"), 0.4, R),
                      col(QStringLiteral("ทะเบียน"), QStringLiteral("REGNO"), 0.8),
                      col(QStringLiteral("เลขตัวถัง"), QStringLiteral("CHASSI"), 1.3),
                      col(QStringLiteral("ที่นั่ง"), QStringLiteral("SEAT"), 0.4, R),
                      col(QStringLiteral("ขนาด\n(ซีซี.)"), QStringLiteral("CSIZE"), 0.55, R),
                      col(QStringLiteral("น้ำหนัก\n(กก.)"), QStringLiteral("WEIGHT"), 0.6, R),
                      col(QStringLiteral("เบี้ยรวม"), QStringLiteral("NETPREM"), 0.85, R)});
    // The month dialog and the send dialog share this layout and put different words into
    // QRLabel40. Because QRLabel40 is right-aligned in its 4.4 inches, those words always end
    // where QRLabel43 begins, whatever their length.
    wideHeadings(l, t,
                 {{QStringLiteral("QRLabel40"), QStringLiteral("QRLabel40"), 4.4, R},
                  {QStringLiteral("QRLabel43"), QStringLiteral("QRLabel43"), 2.4}},
                 2);
    const FontSpec total = eucrosia(14, true);
    const double wordX = t.anchor(1, Align::Left);
    totalLine(l, t,
              {{wordX, QStringLiteral("จำนวนกรมธรรม์")}, {wordX + 2.0, QStringLiteral("กรมธรรม์")}}, total, 0.66);
    // The 0.66 band holds two rows: the count at 0.04 and the premium at 0.32. Each number ends at
    // wordX + 1.9 and its unit word starts at wordX + 2.0.
    Band &s = l.summary;
    s.items << Item::expr(QStringLiteral("RowCount"), 0.04, wordX + 1.9, QStringLiteral("COUNT"), QStringLiteral("#,###"),
                          total, R);
    s.items << Item::label(QStringLiteral("TotalWordPremium"), 0.32, wordX, QStringLiteral("รวมเบี้ย"), total);
    // NETPREM is not a summed column in this table, so its total is this separate expression with
    // two decimals.
    s.items << Item::expr(QStringLiteral("Sum_NETPREM"), 0.32, wordX + 1.9, QStringLiteral("SUM(NETPREM)"),
                          QStringLiteral("#,###.00"), total, R);
    s.items << Item::label(QStringLiteral("TotalWordBaht"), 0.32, wordX + 2.0, QStringLiteral("บาท"), total);
    return l;
}

Layout unsoldNumbers()
{
    const Table t(2.2, {col(QStringLiteral("เลขกรมธรรม์"), QStringLiteral("POLNO"), 1.5),
                        col(QStringLiteral("วันที่เบิก"), QStringLiteral("RECDATE"), 1.5)});
    // This is the year dialog's code 2, with the year written into QRLabel82.
    Layout l = a4List(QStringLiteral("QuickRep5"), true,
                      {{QStringLiteral("TitleText"), QStringLiteral("รายงานเลขกรมธรรม์ที่ยังไม่ใช้ประจำปีพ.ศ.")},
                       {QStringLiteral("QRLabel82"), QStringLiteral("QRLabel82"), 0.6}},
                      t);
    const FontSpec total = angsana(16, true);
    totalLine(l, t,
              {{0.6, QStringLiteral("รวมกรมธรรม์ที่ยังไม่ใช้")}, {t.anchor(1, Align::Left), QStringLiteral("กรมธรรม์")}},
              total, 0.4);
    // The total is a row count under the number column rather than a sum, because each row is one
    // number.
    l.summary.items << countItem(t, 0, total);
    return l;
}

Layout stockByStatus()
{
    const Table t(2.0, {col(QStringLiteral("สถานะ"), QStringLiteral("status2"), 1.6),
                        col(QStringLiteral("จำนวนกรมธรรม์"), QStringLiteral("COUNT"), 1.6, R, true)});
    // This is the year dialog's code 3. Its rows come from a count per status, so the total sums
    // the COUNT column.
    Layout l = a4List(QStringLiteral("QuickRep6"), false,
                      {{QStringLiteral("TitleText"), QStringLiteral("รายงานเลขกรมธรรม์ประจำปีพ.ศ.")},
                       {QStringLiteral("QRLabel61"), QStringLiteral("QRLabel61"), 0.6}},
                      t);
    const FontSpec total = angsana(14);
    // The trailing word starts 0.1 past column 1's right edge, just after the right-aligned sum.
    totalLine(l, t,
              {{t.anchor(0, Align::Left), QStringLiteral("จำนวนกรมธรรม์")}, {t.right(1) + 0.1, QStringLiteral("กรมธรรม์")}},
              total, 0.36);
    t.addSums(l.summary, 0.04, total, QStringLiteral("Sum_"), QStringLiteral("#,###"));
    return l;
}

Layout withdrawnNumbers()
{
    const Table t(2.2, {col(QStringLiteral("เลขกรมธรรม์"), QStringLiteral("POLNO"), 1.5),
                        col(QStringLiteral("วันที่เบิก"), QStringLiteral("RECDATE"), 1.5)});
    // This is the date dialog's code 3. QRLabel63 and QRLabel88 take only a date each, so both use
    // kDateRoom.
    Layout l = a4List(QStringLiteral("QuickRep7"), true,
                      {{QStringLiteral("TitleText"), QStringLiteral("รายงานเลขกรมธรรม์ที่ถูกยกเลิกประจำวันที่")},
                       {QStringLiteral("QRLabel63"), QStringLiteral("QRLabel63"), kDateRoom},
                       {QStringLiteral("TitleTo"), QStringLiteral("ถึงวันที่")},
                       {QStringLiteral("QRLabel88"), QStringLiteral("QRLabel88"), kDateRoom}},
                      t);
    const FontSpec total = angsana(16, true);
    totalLine(l, t, {{1.0, QStringLiteral("รวมทั้งหมด")}, {t.anchor(1, Align::Left), QStringLiteral("กรมธรรม์")}}, total,
              0.4);
    l.summary.items << countItem(t, 0, total);
    return l;
}

TReport1::TReport1()
{
    // The layouts are added in this order, which is the order layoutNames reports. Each name is
    // one that a registry entry gives as its layout.
    add(numberBatches());
    add(dailyList());
    add(packageSummary());
    add(renewalNotices());
    add(unsoldNumbers());
    add(stockByStatus());
    add(withdrawnNumbers());
}

} // namespace report
