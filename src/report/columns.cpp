/*
 * Lays out a report table from its columns. The constructor fixes every column's edges once, and
 * each add method turns the columns into report items placed by those edges. Headings, detail
 * fields and sums get their x from anchor(), so the items of one column line up in every band.
 */
#include "columns.h"

namespace report {

using reportwriter::Align;
using reportwriter::Band;
using reportwriter::FontSpec;
using reportwriter::Item;

namespace {
constexpr double kPad = 0.04;        // text stays this far inside its column
constexpr double kHeadingLine = 0.22; // between the lines of a two-line heading
constexpr double kClipFrom = 1.0;     // columns at least this wide hold names
}

Table::Table(double left, QList<Column> columns)
    : m_left(left), m_columns(std::move(columns))
{
    // Edges are running sums of the widths. Example: from left 0.5 with widths 1 and 2, the edges
    // are 0.5, 1.5 and 3.5, one more edge than there are columns.
    double x = left;
    for (const Column &c : m_columns) {
        m_edges << x;
        x += c.width;
    }
    m_edges << x;
}

int Table::indexOf(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

double Table::left(int column) const
{
    return m_edges.at(column);
}

double Table::right(int column) const
{
    return m_edges.at(column + 1);
}

double Table::anchor(int column, Align align) const
{
    // Right and left text sit kPad inside their edge; centred text sits at the column's middle.
    switch (align) {
    case Align::Right: return right(column) - kPad;
    case Align::Center: return (left(column) + right(column)) / 2;
    case Align::Left: break;
    }
    return left(column) + kPad;
}

void Table::addHeadings(Band &band, double top, const FontSpec &font, double ruleBelow) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        const Column &c = m_columns.at(i);
        if (c.heading.isEmpty())
            continue;
        // a heading of two lines ("ขนาด" over "(ซีซี.)") is split at its line break
        const QStringList lines = c.heading.split(QLatin1Char('\n'));
        for (int n = 0; n < lines.size(); ++n)
            band.items << Item::label(QStringLiteral("Heading%1").arg(i + 1) + (n ? QStringLiteral("_%1").arg(n + 1) : QString()),
                                      top + n * kHeadingLine, anchor(i, Align::Center), lines.at(n), font, Align::Center);
    }
    // A ruleBelow of zero or less draws no rule.
    if (ruleBelow > 0)
        band.items << rule(ruleBelow);
}

void Table::addSpanHeading(Band &band, double top, const QString &firstField, const QString &lastField,
                           const QString &text, const FontSpec &font) const
{
    const int first = indexOf(firstField), last = indexOf(lastField);
    // Centred between the first column's left edge and the last column's right edge.
    const double centre = (left(first) + right(last)) / 2;
    band.items << Item::label(QStringLiteral("Span_") + firstField, top, centre, text, font, Align::Center);
}

Item Table::itemUnder(int column, const QString &name, double top, const QString &field, const FontSpec &font) const
{
    const Align align = m_columns.at(column).align;
    // The row-number column prints the renderer's record number instead of a field.
    if (field == rowNumber())
        return Item::sys(name, top, anchor(column, align), reportwriter::SystemData::RecordNumber, {}, font, align);
    Item item = Item::data(name, top, anchor(column, align), field, font, align);
    // A long name or address is cut short rather than printed over its neighbour;
    // numbers, codes and dates (the narrow columns) always print whole.
    if (align == Align::Left && right(column) - left(column) >= kClipFrom) {
        item.clip = true;
        item.width = right(column) - left(column) - 2 * kPad;
    }
    return item;
}

void Table::addDetail(Band &band, double top, const FontSpec &font) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        const Column &c = m_columns.at(i);
        if (c.field.isEmpty())
            continue;
        // Each item is named after its field, except the row-number column's item, which is named
        // RowNumber.
        band.items << itemUnder(i, c.field == rowNumber() ? QStringLiteral("RowNumber") : c.field, top, c.field, font);
    }
}

void Table::addSums(Band &band, double top, const FontSpec &font, const QString &prefix, const QString &mask) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        const Column &c = m_columns.at(i);
        if (!c.summed)
            continue;
        // Each total is the expression SUM(field), right-aligned at the column's right anchor
        // whatever the column's own alignment; prefix Total with field PREM gives the name
        // TotalPREM.
        band.items << Item::expr(prefix + c.field, top, anchor(i, Align::Right), QStringLiteral("SUM(%1)").arg(c.field),
                                 mask, font, Align::Right);
    }
}

void Table::addVerticalRules(Band &band) const
{
    // One rule per edge, so n columns give n + 1 vertical rules.
    for (double x : m_edges)
        band.items << Item::vline(0, x);
}

Item Table::rule(double top) const
{
    // Runs from the table's left edge across its full width.
    return Item::hline(top, m_left, width());
}

} // namespace report
