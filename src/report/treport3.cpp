/*
 * Builds the sales, billing and register reports as layouts. Each public function describes its
 * columns once as a Table, then hands that table to shared helpers that place the page header,
 * column headings, detail row, an optional per-agent group and the grand-total summary at the
 * table's anchors. The column order and widths therefore decide where every heading, value and sum
 * lands. billingDocument builds its bands by hand to print two lines per policy with its own line
 * counter. TReport3's constructor adds the layouts in report order: all seven in the full edition,
 * only the policy register otherwise.
 */
#include "treport3.h"

#include "columns.h"
#include "edition/edition.h"
#include "titleline.h"

namespace report {

using reportwriter::Align;
using reportwriter::Band;
using reportwriter::FontSpec;
using reportwriter::Group;
using reportwriter::Item;
using reportwriter::Layout;
using reportwriter::PageSetup;
using reportwriter::SystemData;

namespace {

constexpr Align R = Align::Right;
// The height of one printed row. Bands, rules and the billing document's second detail line are
// all offset in multiples of it.
constexpr double kRowHeight = 0.28;
constexpr double kDateRoom = 0.95;     // a dd/mm/yyyy date in the 18-point title
constexpr double kPolnoRoom = 0.85;    // a policy number in the 18-point title

// Three fonts serve every layout here: 18-point bold titles, 14-point bold headings and totals,
// and 14-point regular rows.
FontSpec titleFont() { return angsana(18, true); }
FontSpec headingFont() { return angsana(14, true); }
FontSpec rowFont() { return angsana(14); }

// All four margins are 0.25 in; billingDocument sets its own narrower sides instead of using this.
Layout customPaper(const QString &name, double width, double length)
{
    Layout l;
    l.name = name;
    l.page = PageSetup::customInches(width, length);
    l.page.setMargins(0.25, 0.25, 0.25, 0.25);
    return l;
}

// The page header of the family: company line, page number and print date at the
// right, then the title line (and an optional centred line below it).
void pageHeader(Layout &l, double titleX, const QList<TitlePart> &title, const TitlePart &below = {})
{
    Band &b = l.pageHeader;
    // right is the printable width, so the page number and print date end at the right margin and
    // the optional line below is centred at half of it.
    const double right = l.page.printableWidth();
    b.items << Item::label(QStringLiteral("CompanyLine"), 0, 0, companyLine(), titleFont());
    b.items << Item::sys(QStringLiteral("PageNumber"), 0.02, right, SystemData::PageNumber, QStringLiteral("หน้าที่ : "),
                         rowFont(), R);
    b.items << Item::sys(QStringLiteral("PrintDate"), 0.28, right, SystemData::PrintDate,
                         QStringLiteral("วันที่พิมพ์ : "), rowFont(), R);
    addTitleLine(b, 0.42, titleX, title, titleFont());
    // Without the line below, the band is 0.82 in. A named below part adds that line at 0.8 and
    // raises the band to 1.2 in; only the two agent payment lists pass one.
    b.height = 0.82;
    if (!below.name.isEmpty()) {
        b.items << Item::label(below.name, 0.8, right / 2, below.text, titleFont(), Align::Center);
        b.height = 1.2;
    }
}

// Headings between two rules; with spans, a first line above the spanned columns.
void columnHeadings(Layout &l, const Table &t, const QList<std::array<QString, 3>> &spans = {})
{
    Band &b = l.columnHeader;
    // Spans push the headings down to leave room for the span line at 0.02. The band is 0.35 in
    // without spans (0.03 + 0.28 + 0.04) and 0.60 with them.
    const double top = spans.isEmpty() ? 0.03 : 0.28;
    b.items << t.rule(0);
    for (const auto &span : spans)
        t.addSpanHeading(b, 0.02, span[0], span[1], span[2], headingFont());
    t.addHeadings(b, top, headingFont(), top + kRowHeight);
    b.height = top + kRowHeight + 0.04;
}

void detail(Layout &l, const Table &t)
{
    // The detail band is one row tall, and every column's value prints at 0.01 in.
    l.detail.height = kRowHeight;
    t.addDetail(l.detail, 0.01, rowFont());
}

// Groups by agent name: a header that prints nothing, a footer with the agent's
// name, its code in parentheses and the group's sums (not bold).
void agentGroup(Layout &l, const Table &t)
{
    Group g;
    // The group is keyed on agentname. Its header has zero height, so only the footer marks each
    // agent.
    g.expression = QStringLiteral("agentname");
    g.header.height = 0;
    Band &f = g.footer;
    f.height = kRowHeight + 0.06;
    f.items << Item::data(QStringLiteral("GroupAgentName"), 0.03, t.anchor(1, Align::Left), QStringLiteral("agentname"),
                          rowFont());
    f.items.last().clip = true;
    // The name is clipped to the room from column 1's left edge to 0.1 in short of the REGNO
    // column, where agent2 prints. The table must contain a REGNO column, because indexOf's result
    // is used directly.
    f.items.last().width = t.left(t.indexOf(QStringLiteral("REGNO"))) - t.left(1) - 0.1;
    f.items << Item::data(QStringLiteral("GroupAgentCode"), 0.03, t.anchor(t.indexOf(QStringLiteral("REGNO")), Align::Left),
                          QStringLiteral("agent2"), rowFont());
    // Group sums take the GroupSum_ prefix and the summary takes Sum_, keeping the item names of
    // the two apart within one layout.
    t.addSums(f, 0.03, rowFont(), QStringLiteral("GroupSum_"));
    l.groups << g;
}

// The summary: "รวมทั้งหมด" (and what else the caller adds) and the grand sums,
// bold, between two rules.
void summary(Layout &l, const Table &t, double labelX)
{
    Band &s = l.summary;
    // The band is 0.38 in: the top rule at 0, the label and sums at 0.04, and the closing rule at
    // 0.36.
    s.height = kRowHeight + 0.1;
    s.items << t.rule(0);
    s.items << Item::label(QStringLiteral("TotalLabel"), 0.04, labelX, QStringLiteral("รวมทั้งหมด"), headingFont());
    t.addSums(s, 0.04, headingFont(), QStringLiteral("Sum_"));
    s.items << t.rule(kRowHeight + 0.08);
}

Column money(const QString &heading, const QString &field, double width = 0.85)
{
    // Money columns are right-aligned and are the only ones built with the last flag true; their
    // width defaults to 0.85 in.
    return {heading, field, width, R, true};
}

Column text(const QString &heading, const QString &field, double width)
{
    return {heading, field, width, Align::Left, false};
}

// The row-number column is 0.45 in wide and right-aligned, and it prints rowNumber() instead of a
// field.
Column number() { return {QStringLiteral("ลำดับ"), rowNumber(), 0.45, R, false}; }

// The two agent payment lists share everything but their title and the details column.
Layout agentPaymentList(const QString &name, const QString &title, const QString &rangeItem, bool paid)
{
    // Both lists are 12 by 11 in. The details column keeps its heading in the outstanding list but
    // gets no field there.
    Layout l = customPaper(name, 12, 11);
    const Table t(0, {number(), text(QStringLiteral("เลขกรมธรรม์"), QStringLiteral("POLNO"), 0.78),
                      text(QStringLiteral("เลข พรบ."), QStringLiteral("prbpolno2"), 0.78),
                      text(QStringLiteral("ชื่อลูกค้า"), QStringLiteral("name2"), 1.34),
                      text(QStringLiteral("ทะเบียน"), QStringLiteral("REGNO"), 0.75),
                      text(QStringLiteral("วันคุ้มครอง"), QStringLiteral("EFFDATE"), 0.8),
                      money(QStringLiteral("ปภ.3"), QStringLiteral("NETPREM"), 0.85),
                      money(QStringLiteral("พรบ."), QStringLiteral("prbnetprem"), 0.85),
                      money(QStringLiteral("รวมเงิน"), QStringLiteral("totalprem"), 0.85),
                      money(QStringLiteral("ส่วนลด"), QStringLiteral("totalcom"), 0.85),
                      text(QStringLiteral("รายละเอียด"), paid ? QStringLiteral("detail") : QString(), 3.2)});
    // rangeItem names the centred line under the title, so each list has its own item name for it.
    pageHeader(l, 3.0, {{QStringLiteral("Title"), title}}, {rangeItem, QStringLiteral("วันที่คุ้มครอง")});
    columnHeadings(l, t, {{QStringLiteral("NETPREM"), QStringLiteral("prbnetprem"), QStringLiteral("เบี้ยรวม")}});
    agentGroup(l, t);
    detail(l, t);
    // In the paid list, the details item is looked up by the name detail and allowed to grow
    // unclipped, so a policy's row takes as many lines as its payments need. The lookup runs only
    // when the field was set above.
    if (paid) { // the payment lines of the policy, as many lines as they need
        Item *d = l.detail.item(QStringLiteral("detail"));
        d->clip = false;
        d->grow = true;
    }
    summary(l, t, t.anchor(1, Align::Left));
    return l;
}

} // namespace

// Sums the voluntary and compulsory totals, rounds to two places, then rounds half up to whole
// baht. arg fills every %1 with the same sum. Example: parts summing to 1,234.50 give FRAC 0.5 and
// print 1,235, while 1,234.49 prints 1,234.
QString billingAmountDueExpression()
{
    // Summed to the satang first, so that 1,234.50 built from many parts is not 1,234.4999.
    const QString s = QStringLiteral("ROUND(SUM(prbtotal + mottotal), 2)");
    return QStringLiteral("IF(FRAC(%1) >= 0.5, INT(%1) + 1, INT(%1))").arg(s);
}

Layout dailySalesByAgent()
{
    // Agent-grouped daily sales on 12 by 11 in paper. The two premium and two discount column
    // pairs repeat headings and are told apart by the span line above them.
    Layout l = customPaper(QStringLiteral("QuickRep1"), 12, 11);
    const Table t(0, {number(), text(QStringLiteral("เลขกรมธรรม์"), QStringLiteral("POLNO"), 0.78),
                      text(QStringLiteral("เลข พรบ."), QStringLiteral("prbpolno2"), 0.78),
                      text(QStringLiteral("ชื่อลูกค้า"), QStringLiteral("name2"), 1.13),
                      text(QStringLiteral("ทะเบียน"), QStringLiteral("REGNO"), 0.72),
                      text(QStringLiteral("วันคุ้มครอง"), QStringLiteral("EFFDATE"), 0.8),
                      money(QStringLiteral("ปภ.3"), QStringLiteral("NETPREM")),
                      money(QStringLiteral("พรบ."), QStringLiteral("prbnetprem")),
                      money(QStringLiteral("รวมเงิน"), QStringLiteral("totalprem")),
                      money(QStringLiteral("เงินสด"), QStringLiteral("pcash")),
                      money(QStringLiteral("VISA"), QStringLiteral("pvisa")),
                      money(QStringLiteral("ค้างชำระ"), QStringLiteral("OUTSTANDING")),
                      money(QStringLiteral("ปภ.3"), QStringLiteral("MOTCOM")),
                      money(QStringLiteral("พรบ."), QStringLiteral("PRBCOM"))});
    // The title reads text, date item, text, date item. Each date part carries its own name as
    // text and reserves kDateRoom.
    pageHeader(l, 3.0,
               {{QStringLiteral("TitleText"), QStringLiteral("รายงานยอดขายประจำวันที่")},
                {QStringLiteral("QRLabel30"), QStringLiteral("QRLabel30"), kDateRoom},
                {QStringLiteral("TitleTo"), QStringLiteral("ถึงวันที่")},
                {QStringLiteral("QRLabel32"), QStringLiteral("QRLabel32"), kDateRoom}});
    columnHeadings(l, t,
                   {{QStringLiteral("NETPREM"), QStringLiteral("prbnetprem"), QStringLiteral("เบี้ยรวม")},
                    {QStringLiteral("MOTCOM"), QStringLiteral("PRBCOM"), QStringLiteral("ส่วนลด")}});
    agentGroup(l, t);
    detail(l, t);
    summary(l, t, t.anchor(1, Align::Left));
    return l;
}

Layout cashOrCreditSales()
{
    // This layout has no agent group: the agent is a column instead, on paper 13 in wide.
    Layout l = customPaper(QStringLiteral("QuickRep2"), 13, 11);
    const Table t(0, {number(), text(QStringLiteral("เลขกรมธรรม์"), QStringLiteral("POLNO"), 0.78),
                      text(QStringLiteral("เลข พรบ."), QStringLiteral("prbpolno2"), 0.78),
                      text(QStringLiteral("ชื่อลูกค้า"), QStringLiteral("name2"), 1.07),
                      text(QStringLiteral("ตัวแทน"), QStringLiteral("agentname"), 1.03),
                      text(QStringLiteral("ทะเบียน"), QStringLiteral("REGNO"), 0.72),
                      text(QStringLiteral("วันคุ้มครอง"), QStringLiteral("EFFDATE"), 0.8),
                      money(QStringLiteral("ปภ.3"), QStringLiteral("NETPREM")),
                      money(QStringLiteral("พรบ."), QStringLiteral("prbnetprem")),
                      money(QStringLiteral("รวมเงิน"), QStringLiteral("totalprem")),
                      money(QStringLiteral("ปภ.3"), QStringLiteral("MOTCOM")),
                      money(QStringLiteral("พรบ."), QStringLiteral("PRBCOM")),
                      money(QStringLiteral("เงินสด"), QStringLiteral("pcash")),
                      money(QStringLiteral("VISA"), QStringLiteral("pvisa")),
                      money(QStringLiteral("ค้างชำระ"), QStringLiteral("OUTSTANDING"))});
    pageHeader(l, 1.5,
               {{QStringLiteral("QRLabel36"), QStringLiteral("รายงานยอดขายเงินสดและเครดิต"), 3.4, R},
                {QStringLiteral("QRLabel37"), QStringLiteral("QRLabel37"), kDateRoom},
                {QStringLiteral("TitleTo"), QStringLiteral("ถึงวันที่")},
                {QStringLiteral("QRLabel39"), QStringLiteral("QRLabel39"), kDateRoom}});
    columnHeadings(l, t,
                   {{QStringLiteral("NETPREM"), QStringLiteral("prbnetprem"), QStringLiteral("เบี้ยรวม")},
                    {QStringLiteral("MOTCOM"), QStringLiteral("PRBCOM"), QStringLiteral("ส่วนลด")}});
    detail(l, t);
    summary(l, t, t.anchor(1, Align::Left));
    return l;
}

Layout compulsorySales()
{
    // Compulsory-only sales on 8 in paper, reading the prb fields, with no spans and no grouping.
    Layout l = customPaper(QStringLiteral("QuickRep3"), 8, 11);
    const Table t(0, {number(), text(QStringLiteral("เลขกรมธรรม์"), QStringLiteral("PRBPOLNO"), 0.78),
                      text(QStringLiteral("รหัสรถ"), QStringLiteral("prbcode"), 0.5),
                      text(QStringLiteral("ทะเบียน"), QStringLiteral("REGNO"), 0.75),
                      text(QStringLiteral("วันคุ้มครอง"), QStringLiteral("prbeffdate"), 0.8),
                      text(QStringLiteral("ชื่อลูกค้า"), QStringLiteral("name2"), 1.64),
                      money(QStringLiteral("เบี้ยสุทธิ"), QStringLiteral("prbprem"), 0.85),
                      money(QStringLiteral("เบี้ยรวม"), QStringLiteral("prbnetprem"), 0.85),
                      text(QStringLiteral("จ่ายเงิน"), QStringLiteral("paytyp"), 0.7)});
    pageHeader(l, 0.2,
               {{QStringLiteral("TitleText"), QStringLiteral("รายงานการขาย พรบ."), 1.6, R},
                {QStringLiteral("QRLabel62"), QStringLiteral("QRLabel62"), kDateRoom},
                {QStringLiteral("TitleTo"), QStringLiteral("ถึงวันที่")},
                {QStringLiteral("QRLabel64"), QStringLiteral("QRLabel64"), kDateRoom}});
    columnHeadings(l, t);
    detail(l, t);
    summary(l, t, t.anchor(1, Align::Left));
    return l;
}

Layout billingDocument()
{
    Layout l;
    l.name = QStringLiteral("QuickRep4");
    l.page = PageSetup::customInches(8, 11);
    // The last two margins are 0.15 in, narrower than customPaper's. The header lines are centred
    // at half the printable width.
    l.page.setMargins(0.25, 0.25, 0.15, 0.15);
    const double right = l.page.printableWidth();
    const double centre = right / 2;
    Column lineNumber = number();
    // The line-number column is narrowed to 0.42 in. Its own RowNumber item is removed from the
    // detail band below, so only its heading comes from the table.
    lineNumber.width = 0.42;
    const Table t(0, {lineNumber, text(QStringLiteral("เลขกรมธรรม์"), QStringLiteral("POLNO"), 0.78),
                      text(QStringLiteral("ทะเบียน"), QStringLiteral("REGNO"), 0.7),
                      text(QStringLiteral("วันคุ้มครอง"), QStringLiteral("EFFDATE"), 0.8),
                      text(QStringLiteral("ชื่อผู้เอาประกัน"), QStringLiteral("name2"), 1.0),
                      money(QStringLiteral("เบี้ยสุทธิ"), QStringLiteral("PREM")),
                      money(QStringLiteral("อากร"), QStringLiteral("STAMP"), 0.55),
                      money(QStringLiteral("เบี้ยรวม"), QStringLiteral("NETPREM")),
                      money(QStringLiteral("ส่วนลด"), QStringLiteral("MOTCOM"), 0.75),
                      money(QStringLiteral("จำนวนเงิน"), QStringLiteral("mottotal"))});

    Band &h = l.pageHeader;
    h.items << Item::label(QStringLiteral("BrokerLine"), 0, centre, QStringLiteral("บริษัท ธวิลา โบรคเกอร์ จำกัด"),
                           angsana(18, true), Align::Center);
    h.items << Item::label(QStringLiteral("BrokerAddress"), 0.36, centre,
                           QStringLiteral("สำนักงานใหญ่ กรุงเทพมหานคร  โทร. 0-2000-0000"), angsana(12, true),
                           Align::Center);
    h.items << Item::label(QStringLiteral("DocumentTitle"), 0.6, centre, QStringLiteral("ใบวางบิลกรมธรรม์/รับเงิน"),
                           angsana(22, true), Align::Center);
    h.height = 1.05;

    // One group per agent, each on a page of its own; the line number restarts.
    Group g;
    g.expression = QStringLiteral("agentname");
    // newPage puts each agent on a page of its own.
    g.newPage = true;
    Band &gh = g.header;
    const FontSpec bold = headingFont();
    const FontSpec boldUnderlined = angsana(14, true, true);
    gh.items << Item::label(QStringLiteral("ToLabel"), 0.05, 0, QStringLiteral("เรียน :"), bold);
    gh.items << Item::data(QStringLiteral("AgentName"), 0.05, 0.6, QStringLiteral("agentname"), rowFont());
    gh.items << Item::label(QStringLiteral("InvnoLabel"), 0.05, 5.4, QStringLiteral("เลขที่ :"), bold);
    gh.items << Item::data(QStringLiteral("Invno"), 0.05, 6.0, QStringLiteral("INVNO"), rowFont());
    gh.items << Item::label(QStringLiteral("RemarkLabel"), 0.35, 0, QStringLiteral("หมายเหตุ"), boldUnderlined);
    gh.items << Item::label(QStringLiteral("Comment1"), 0.35, 0.75, QStringLiteral("Comment1"), rowFont());
    gh.items.last().clip = true;
    gh.items.last().width = 4.5;
    gh.items << Item::label(QStringLiteral("DateLabel"), 0.35, 5.4, QStringLiteral("วันที่ :"), bold);
    gh.items << Item::label(QStringLiteral("QRLabel90"), 0.35, 6.0, QStringLiteral("QRLabel90"), rowFont());
    gh.items << Item::label(QStringLiteral("Comment2"), 0.63, 0.75, QStringLiteral("Comment2"), rowFont());
    gh.items.last().clip = true;
    gh.items.last().width = 6.5;
    gh.items << t.rule(0.95);
    // Headings go at 0.98 with 0 as the last argument, and both rules are drawn here: at 0.95 and
    // at 1.55 (0.98 + 2 × 0.28 + 0.01). The second heading line sits under column 9, mottotal.
    t.addHeadings(gh, 0.98, bold, 0);
    gh.items << Item::label(QStringLiteral("HeadingDue2"), 0.98 + kRowHeight, t.anchor(9, Align::Center),
                            QStringLiteral("ที่ต้องชำระ"), bold, Align::Center);
    gh.items << t.rule(0.98 + 2 * kRowHeight + 0.01);
    gh.height = 0.98 + 2 * kRowHeight + 0.05;
    // Sets the detail band's counter A to 1 after each agent's header, so every agent's lines
    // number from 1; the detail band's afterPrint then advances it.
    gh.afterPrint = [](reportwriter::BandEvent &e) { e.item(QStringLiteral("A"))->text = QStringLiteral("1"); };

    Band &f = g.footer;
    f.items << t.rule(0);
    f.items << Item::label(QStringLiteral("GroupTotalLabel"), 0.04, t.anchor(1, Align::Left),
                           QStringLiteral("รวมยอดเงินทั้งสิ้น"), bold);
    // Each sum is right-aligned at the anchor of the named column and adds the compulsory amount
    // to the voluntary one, matching the two detail lines.
    const auto sumUnder = [&](const QString &column, const QString &name, const QString &expression) {
        f.items << Item::expr(name, 0.04, t.anchor(t.indexOf(column), R), expression, QStringLiteral("#,###.00"),
                              boldUnderlined, R);
    };
    sumUnder(QStringLiteral("PREM"), QStringLiteral("GroupPrem"), QStringLiteral("SUM(prbprem + PREM)"));
    sumUnder(QStringLiteral("STAMP"), QStringLiteral("GroupStamp"), QStringLiteral("SUM(prbstamp + STAMP)"));
    sumUnder(QStringLiteral("NETPREM"), QStringLiteral("GroupNetprem"), QStringLiteral("SUM(prbnetprem + NETPREM)"));
    sumUnder(QStringLiteral("MOTCOM"), QStringLiteral("GroupCom"), QStringLiteral("SUM(PRBCOM + MOTCOM)"));
    // AmountDue and AmountDue2 use the same whole-baht rounding, so the two printed totals agree.
    sumUnder(QStringLiteral("mottotal"), QStringLiteral("AmountDue"), billingAmountDueExpression());
    f.items << Item::label(QStringLiteral("DueLabel"), 0.04 + kRowHeight, t.anchor(1, Align::Left),
                           QStringLiteral("รวมเงินที่ต้องชำระทั้งสิ้น"), bold);
    f.items << Item::expr(QStringLiteral("AmountDue2"), 0.04 + kRowHeight, 3.6, billingAmountDueExpression(),
                          QStringLiteral("#,###.00"), boldUnderlined, R);
    // The footer is 0.66 in: the sums line at 0.04 and the due line one row lower.
    f.height = 0.1 + 2 * kRowHeight;
    l.groups << g;

    // Two lines per policy: the voluntary policy, then its compulsory policy.
    Band &d = l.detail;
    // A starts as 0 and the group header sets it to 1 before the first line prints. It goes up by
    // one after each detail, giving 1, 2, 3 within an agent.
    d.items << Item::label(QStringLiteral("A"), 0.01, t.anchor(0, R), QStringLiteral("0"), rowFont(), R);
    t.addDetail(d, 0.01, rowFont());
    // Removes the row number added by addDetail, so A is the only number in column 0; addDetail
    // must run first for that item to exist.
    d.items.removeIf([](const Item &i) { return i.name == QLatin1String("RowNumber"); });
    // The compulsory line starts 0.27 in down, 0.02 in less than a full row, and each value sits
    // under the voluntary column it pairs with.
    const double line2 = 0.01 + kRowHeight - 0.02;
    d.items << t.itemUnder(1, QStringLiteral("prbpolno2"), line2, QStringLiteral("prbpolno2"), rowFont());
    d.items << t.itemUnder(3, QStringLiteral("prbeffdate"), line2, QStringLiteral("prbeffdate"), rowFont());
    // Each pair gives a voluntary column's field and the compulsory field printed under it. Every
    // first entry must be a field of the table for indexOf to find its column.
    const char *compulsory[][2] = {{"PREM", "prbprem"}, {"STAMP", "prbstamp"}, {"NETPREM", "prbnetprem"},
                                   {"MOTCOM", "PRBCOM"}, {"mottotal", "prbtotal"}};
    for (const auto &c : compulsory)
        d.items << t.itemUnder(t.indexOf(QLatin1String(c[0])), QLatin1String(c[1]), line2, QLatin1String(c[1]),
                               rowFont());
    // Two rows tall, to hold both lines.
    d.height = 2 * kRowHeight;
    d.afterPrint = [](reportwriter::BandEvent &e) {
        Item *a = e.item(QStringLiteral("A"));
        a->text = QString::number(a->text.toInt() + 1);
    };

    Band &pf = l.pageFooter;
    const FontSpec small = angsana(14);
    const auto line = [&](const QString &name, double top, double x, const QString &text, const FontSpec &font) {
        pf.items << Item::label(name, top, x, text, font);
    };
    line(QStringLiteral("SignMaker"), 0.1, 0.3, QStringLiteral("ผู้จัดทำ/วางบิล"), small);
    line(QStringLiteral("SignReceiver"), 0.1, 2.7, QStringLiteral("ผู้รับกรมธรรม์/รับวางบิล"), small);
    line(QStringLiteral("PayDay"), 0.1, 5.3, QStringLiteral("นัดชำระวันที่"), small);
    line(QStringLiteral("SignProxy"), 0.38, 2.7, QStringLiteral("ผู้รับมอบอำนาจ"), small);
    line(QStringLiteral("PaidBy"), 0.66, 0, QStringLiteral("ชำระโดย"), angsana(14, true, true));
    line(QStringLiteral("PaidCash"), 0.94, 0.3, QStringLiteral("เงินสด  ..................................บาท"), small);
    line(QStringLiteral("PaidTransfer"), 0.94, 3.0,
         QStringLiteral("โอนเงินเข้าบัญชี  ..................................บาท"), small);
    line(QStringLiteral("AccountNo"), 1.22, 0.3, QStringLiteral("เลขที่บัญชี  .................................."), small);
    const QString cheque = QStringLiteral(
        "ธนาคาร  ............................... สาขา  ............................... เลขที่เช็ค  "
        "............................ วันที่ในเช็ค  ............................ จำนวนเงิน............................ บาท");
    // the cheque lines are longer than the paper is wide at the footer's size
    line(QStringLiteral("Cheque1"), 1.5, 0, cheque, angsana(12));
    line(QStringLiteral("Cheque2"), 1.78, 0, cheque, angsana(12));
    line(QStringLiteral("SignCashier"), 2.14, 0.3, QStringLiteral("ผู้รับเงิน"), small);
    line(QStringLiteral("PaidOn"), 2.14, 3.0, QStringLiteral("วันที่รับเงิน"), small);
    // 2.45 in covers the last lines at 2.14 plus a row.
    pf.height = 2.45;
    return l;
}

Layout policyRegister()
{
    // 13 in paper with no row-number column, so the total label anchors at column 0. The
    // payment-details column has a heading but no field.
    Layout l = customPaper(QStringLiteral("QuickRep5"), 13, 11);
    const Table t(0, {text(QStringLiteral("เลขกรมธรรม์"), QStringLiteral("POLNO"), 0.78),
                      text(QStringLiteral("เลข พรบ."), QStringLiteral("prbpolno2"), 0.78),
                      text(QStringLiteral("ชื่อลูกค้า"), QStringLiteral("name2"), 1.74),
                      text(QStringLiteral("รหัส"), QStringLiteral("CODE"), 0.45),
                      text(QStringLiteral("ทะเบียน"), QStringLiteral("REGNO"), 0.8),
                      text(QStringLiteral("วันคุ้มครอง"), QStringLiteral("EFFDATE"), 0.8),
                      money(QStringLiteral("ปภ.3"), QStringLiteral("NETPREM"), 0.9),
                      money(QStringLiteral("พรบ."), QStringLiteral("prbnetprem"), 0.9),
                      money(QStringLiteral("เบี้ยรวม พรบ."), QStringLiteral("totalprem"), 0.9),
                      text(QStringLiteral("รายละเอียดการชำระ"), QString(), 2.0),
                      text(QStringLiteral("ตัวแทน"), QStringLiteral("agentname"), 1.8),
                      text(QStringLiteral("สถานะ"), QStringLiteral("paytyp2"), 0.5)});
    // The range is given by two policy numbers, each reserving kPolnoRoom.
    pageHeader(l, 0.3,
               {{QStringLiteral("TitleText"), QStringLiteral("ทะเบียนกรมธรรม์ประกันภัยภาคสมัครใจ (แคมเปญ) เลขที่"), 0, R},
                {QStringLiteral("QRLabel117"), QStringLiteral("QRLabel117"), kPolnoRoom},
                {QStringLiteral("TitleTo"), QStringLiteral("ถึงเลขที่")},
                {QStringLiteral("QRLabel119"), QStringLiteral("QRLabel119"), kPolnoRoom}});
    columnHeadings(l, t);
    detail(l, t);
    summary(l, t, t.anchor(0, Align::Left));
    Band &s = l.summary;
    // Adds the row count, right-aligned at column 2 (name2), and its unit at column 3 (CODE) to
    // the summary line at the same 0.04 in as the sums.
    s.items << Item::expr(QStringLiteral("RowCount"), 0.04, t.anchor(2, R), QStringLiteral("COUNT"), QStringLiteral("#,###"),
                          headingFont(), R);
    s.items << Item::label(QStringLiteral("RowCountUnit"), 0.04, t.anchor(3, Align::Left), QStringLiteral("รายการ"),
                           headingFont());
    return l;
}

Layout paymentsReceivedByAgent()
{
    return agentPaymentList(QStringLiteral("QuickRep6"), QStringLiteral("รายการรับชำระเบี้ยประกันภัย (แคมเปญ)"),
                            QStringLiteral("QRLabel136"), true);
}

Layout outstandingByAgent()
{
    return agentPaymentList(QStringLiteral("QuickRep7"), QStringLiteral("รายการค้างจ่ายกรมธรรม์ประกันภัย (แคมเปญ)"),
                            QStringLiteral("QRLabel110"), false);
}

TReport3::TReport3()
{
    // The full edition adds QuickRep1 to QuickRep7 in order; otherwise only QuickRep5 is added,
    // under that same name.
    if (edition::isFull()) {
        add(dailySalesByAgent());
        add(cashOrCreditSales());
        add(compulsorySales());
        add(billingDocument());
    }
    add(policyRegister());
    if (edition::isFull()) {
        add(paymentsReceivedByAgent());
        add(outstandingByAgent());
    }
}

} // namespace report
