/*
 * Lays a Layout out over the rows of a ReportSource into a DisplayList of pages of placed text and
 * lines, all in inches. Run works on its own copy of the layout, so after-print hooks change only
 * this run's items, and compiles every band once: data items get their field index and display
 * format, expressions are parsed against the source's field names. layOut reads the rows once,
 * closing and opening groups where a group key changes, accumulating aggregates, and printing body
 * bands that move to a new page when they would reach the page footer. A progress callback that
 * answers false ends the walk with the list marked cancelled.
 */
#include "reportwriter/renderer.h"

#include "engine/connection.h"
#include "platform/clock.h"
#include "platform/dateformat.h"
#include "platform/error.h"
#include "reportwriter/expression.h"
#include "reportwriter/numberformat.h"
#include "reportwriter/textmetrics.h"

#include <map>

namespace reportwriter {

namespace {

constexpr int kProgressEvery = 100; // rows between progress calls

struct CompiledItem
{
    Item *item = nullptr;          // in the running layout: hooks may change it
    // Index of a DataText item's field in m_fields; stays -1 for every other kind.
    int field = -1;
    QString fieldFormat;
    Expression expression;
};

struct CompiledBand
{
    Band *band = nullptr;
    std::vector<CompiledItem> items;
};

// Thrown by reportProgress to unwind the walk; run() catches it and marks the result cancelled,
// keeping the pages made so far.
class Cancelled
{
};

class Run
{
public:
    Run(const Layout &layout, ReportSource &source, const Progress &progress, const FirstPage &firstPage)
        : m_layout(layout), m_source(source), m_progress(progress), m_firstPage(firstPage), m_fields(source.fieldNames())
    {
        m_result.page = m_layout.page;
        // A row of null values, one per field, given to the summary when the source has no rows.
        m_empty.resize(m_fields.size());
        // The map's keys point into the layout copy m_layout, so they are valid only while this
        // Run exists; an unknown field makes compile throw before any row is read.
        for (Band *b : m_layout.bands())
            m_compiled.emplace(b, compile(*b));
        for (const Group &g : m_layout.groups)
            m_groupKeys.push_back(Expression::parse(g.expression, m_fields));
        m_groupValues.resize(m_layout.groups.size());
    }

    DisplayList run()
    {
        try {
            layOut();
        } catch (const Cancelled &) {
            m_result.cancelled = true;
        }
        // The result is moved out, so each Run yields its list once.
        return std::move(m_result);
    }

private:
    CompiledBand compile(Band &band)
    {
        CompiledBand cb;
        cb.band = &band;
        for (Item &item : band.items) {
            CompiledItem ci;
            ci.item = &item;
            if (item.kind == Item::Kind::DataText) {
                ci.field = indexOfField(item.field);
                // A DataText item whose field is not among the source's fields stops the whole
                // report with an error.
                if (ci.field < 0)
                    throw platform::Error(
                        QStringLiteral("Field %1 of %2 is not in the report's data").arg(item.field, item.name));
                // The source's display format for the field applies unless the item has its own
                // mask (see textOf).
                ci.fieldFormat = m_source.displayFormat(m_fields.at(ci.field));
            } else if (item.kind == Item::Kind::Expression) {
                ci.expression = Expression::parse(item.expression, m_fields);
            }
            cb.items.push_back(std::move(ci));
        }
        return cb;
    }

    int indexOfField(const QString &name) const
    {
        // Only the part after the last dot is matched, ignoring case; e.g. "Policy.PolNo" matches
        // a field "polno", and a name without a dot is matched whole.
        const QString bare = name.mid(name.lastIndexOf(u'.') + 1);
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields.at(i).compare(bare, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    void readRow(RowValues &row)
    {
        row.resize(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            row[i] = m_source.value(m_fields.at(i));
    }

    void reportProgress(int done)
    {
        // A false answer from the progress callback stops the layout by throwing Cancelled.
        if (m_progress && !m_progress(done, m_total))
            throw Cancelled();
    }

    // --- the walk over the rows ---------------------------------------------------

    // The row count is asked once per layout (it may be a count over a table), before
    // the first row when the source knows it by then, else once the source is open.
    void layOut()
    {
        // Every row of the report, with its look-ups, comes from one read of the store,
        // also while the progress lets the event loop run.
        const engine::ReadPass pass;
        if (m_progress)
            m_total = m_source.rowCount();
        // Progress at 0 lets the callback cancel before any row is read.
        reportProgress(0);
        startPage();
        const int groupCount = int(m_layout.groups.size());
        bool hasRow = m_source.first();
        if (m_progress && m_total < 0)
            m_total = m_source.rowCount();
        RowValues current, previous;
        if (hasRow)
            readRow(current);
        bool firstRow = true;
        int done = 0;
        while (hasRow) {
            int level = 0;
            // level becomes the outermost group whose key changed; e.g. with groups A and B, a row
            // that changes B but not A gives 1, so only B's footer prints and only B reopens; when
            // no key changes level stays groupCount and no footer or header prints.
            if (!firstRow) {
                level = groupCount;
                for (int g = 0; g < groupCount; ++g) {
                    if (m_groupKeys[g].evaluate(current) != m_groupValues[g]) {
                        level = g;
                        break;
                    }
                }
                // Footers close innermost first and print with the previous row, the last row of
                // the groups they close.
                for (int g = groupCount - 1; g >= level; --g)
                    printBand(m_layout.groups[g].footer, previous);
            }
            bool newPage = false;
            // Each group from level inward takes the new key value and resets its header and
            // footer aggregates, so a footer totals only its own group.
            for (int g = level; g < groupCount; ++g) {
                m_groupValues[g] = m_groupKeys[g].evaluate(current);
                resetAggregates(m_layout.groups[g].header);
                resetAggregates(m_layout.groups[g].footer);
                newPage = newPage || m_layout.groups[g].newPage;
            }
            // A group's new page is taken only once a body band is on the current page, so no
            // empty page is made.
            if (newPage && !firstRow && m_bodyStarted)
                breakPage();
            for (int g = level; g < groupCount; ++g)
                printBand(m_layout.groups[g].header, current);

            // Aggregates in every band take in the row before the detail prints; headers already
            // printed for this row do not include it.
            for (auto &[band, cb] : m_compiled) {
                for (CompiledItem &ci : cb.items) {
                    if (ci.expression.hasAggregates())
                        ci.expression.accumulate(current);
                }
            }
            // The record number counts detail rows and is 1 at the first detail band.
            ++m_record;
            printBand(m_layout.detail, current);

            // previous keeps the row just printed for the footers, and the old previous buffer is
            // reused for the next read.
            std::swap(previous, current);
            hasRow = m_source.next();
            if (hasRow)
                readRow(current);
            firstRow = false;
            // Progress is reported every kProgressEvery rows, e.g. after rows 100, 200 and so on,
            // and once more after the summary.
            if (++done % kProgressEvery == 0)
                reportProgress(done);
        }
        // With no rows no group was opened, so no group footer prints and the summary gets the
        // empty row.
        const RowValues &last = firstRow ? m_empty : previous;
        if (!firstRow) {
            for (int g = groupCount - 1; g >= 0; --g)
                printBand(m_layout.groups[g].footer, last);
        }
        printBand(m_layout.summary, last);
        finishPage();
        reportProgress(done);
    }

    void resetAggregates(Band &band)
    {
        for (CompiledItem &ci : m_compiled.at(&band).items)
            ci.expression.reset();
    }

    // --- pages ----------------------------------------------------------------------

    double bodyBottom() const
    {
        // A disabled page footer gives its height back to the body.
        const double footer = m_layout.pageFooter.enabled ? m_layout.pageFooter.height : 0;
        return m_layout.page.printableHeight() - footer;
    }

    void startPage()
    {
        // When the second page starts, the first is complete: it is handed to the callback once,
        // as a one-page list with the same page setup.
        if (m_pageNumber == 1 && m_firstPage) {
            DisplayList first;
            first.page = m_result.page;
            first.pages = {m_result.pages.first()};
            m_firstPage(first);
        }
        DisplayPage page;
        page.size = m_layout.page.pageSize();
        m_result.pages.append(page);
        // m_pageNumber counts pages made, so it is the 1-based number of the page just appended.
        ++m_pageNumber;
        m_y = 0;
        m_bodyStarted = false;
        // Bands placed at a page break see m_lastRow, the row of the band that caused the break.
        placeBand(m_layout.pageHeader, m_lastRow);
        if (m_pageNumber == 1)
            placeBand(m_layout.title, m_lastRow);
        placeBand(m_layout.columnHeader, m_lastRow);
    }

    void finishPage()
    {
        Band &footer = m_layout.pageFooter;
        // The page footer is placed at the bottom of the body area, whatever height the body
        // reached.
        if (footer.enabled && footer.height > 0) {
            m_y = bodyBottom();
            placeBand(footer, m_lastRow);
        }
    }

    void breakPage()
    {
        finishPage();
        startPage();
    }

    // A body band: moves to a new page first when it does not fit (unless it is
    // the first body band of its page, which then prints as far as the page goes).
    void printBand(Band &band, const RowValues &row)
    {
        if (!band.enabled)
            return;
        m_lastRow = row;
        std::vector<DisplayItem> items;
        double height = layOutBand(band, row, items);
        // e.g. body bottom 10.0, m_y 9.8 and a band of 0.25: 10.05 passes 10.0, so the page breaks
        // and the band is laid out again, because items such as the page number change on the new
        // page; the 1e-9 lets a band that ends exactly at the bottom stay.
        if (m_bodyStarted && height > 0 && m_y + height > bodyBottom() + 1e-9) {
            breakPage();
            items.clear();
            height = layOutBand(band, row, items);
        }
        placeItems(band, items, height);
        m_bodyStarted = true;
    }

    // Page header, title, column header and page footer: no page-break check.
    void placeBand(Band &band, const RowValues &row)
    {
        if (!band.enabled)
            return;
        std::vector<DisplayItem> items;
        const double height = layOutBand(band, row, items);
        placeItems(band, items, height);
    }

    void placeItems(Band &band, std::vector<DisplayItem> &items, double height)
    {
        DisplayPage &page = m_result.pages.last();
        const double top = m_layout.page.topMargin + m_y;
        const double left = m_layout.page.leftMargin;
        for (DisplayItem &d : items) {
            // layOutBand marks a VLine without a height with -1; it now reaches the band's final
            // height, which may have grown.
            if (d.kind == DisplayItem::Kind::Line && d.rect.height() < 0) // vertical line over the whole band
                d.rect.setBottom(height);
            // Items are placed relative to the band; the margins and the current y turn them into
            // page positions.
            d.rect.translate(left, top);
            page.items.append(std::move(d));
        }
        if (height > 0 || !items.empty()) // an empty band of no height leaves no trace
            page.bands.append(PlacedBand{band.kind, top, height});
        m_y += height;
        // The hook runs after placement with the layout copy, so a change it makes shows from the
        // next printing of the band.
        if (band.afterPrint) {
            BandEvent event(m_layout, band, m_pageNumber, m_record);
            band.afterPrint(event);
        }
    }

    // --- items ----------------------------------------------------------------------

    QString textOf(CompiledItem &ci, const RowValues &row)
    {
        const Item &item = *ci.item;
        switch (item.kind) {
        case Item::Kind::Label:
            return item.text;
        case Item::Kind::DataText:
            // A field index past the row gives a null value; the item's mask, when set, replaces
            // the field's format.
            return formatValue(ci.field < row.size() ? row.at(ci.field) : QVariant(),
                               item.mask.isEmpty() ? ci.fieldFormat : item.mask);
        case Item::Kind::Expression:
            return formatValue(ci.expression.evaluate(row), item.mask);
        case Item::Kind::System:
            switch (item.system) {
            case SystemData::PageNumber:
                return item.text + QString::number(m_pageNumber);
            case SystemData::RecordNumber:
                return item.text + QString::number(m_record);
            case SystemData::PrintDate:
                // the print date carries the calendar year, not the business year
                return item.text + platform::DateFormat::toText(platform::Clock::now().date());
            case SystemData::PrintTime:
                return item.text + platform::Clock::now().time().toString(QStringLiteral("HH:mm"));
            }
            return item.text;
        case Item::Kind::HLine:
        case Item::Kind::VLine:
            break;
        }
        return {};
    }

    // Positions the band's items relative to the band; returns the band's height
    // (taller than designed when a growing item needs more lines).
    double layOutBand(Band &band, const RowValues &row, std::vector<DisplayItem> &out)
    {
        double height = band.height;
        out.reserve(band.items.size());
        for (CompiledItem &ci : m_compiled.at(&band).items) {
            const Item &item = *ci.item;
            if (!item.enabled)
                continue;
            DisplayItem d;
            d.band = band.kind;
            d.name = item.name;
            if (item.kind == Item::Kind::HLine || item.kind == Item::Kind::VLine) {
                d.kind = DisplayItem::Kind::Line;
                d.lineWidth = item.lineWidth;
                if (item.kind == Item::Kind::HLine)
                    d.rect = QRectF(item.x, item.top, item.width, 0);
                else
                    d.rect = QRectF(item.x, item.top, 0, item.height > 0 ? item.height : -1);
                out.push_back(std::move(d));
                continue;
            }
            d.text = textOf(ci, row);
            d.font = item.font;
            d.align = item.align;
            double w = 0;
            // An item's height is its set height, or one line of its font when that is 0.
            double h = item.height > 0 ? item.height : m_metrics.lineHeight(item.font);
            // A growing item wraps within its width and can make the band taller: e.g. top 0.1
            // with a wrapped height of 0.6 gives a band of 0.7 over a designed 0.25.
            if (item.grow && item.width > 0) {
                w = item.width;
                d.wrap = true;
                h = std::max(h, m_metrics.wrappedHeight(item.font, d.text, w));
                height = std::max(height, item.top + h);
            } else {
                w = m_metrics.width(item.font, d.text);
                // Clipping applies only with a width; the text is shortened with an ellipsis and
                // its width measured again.
                if (item.clip && item.width > 0 && w > item.width) {
                    d.text = m_metrics.elided(item.font, d.text, item.width);
                    w = m_metrics.width(item.font, d.text);
                }
            }
            // x is the left edge, right edge or centre by alignment; e.g. right-aligned at x 5.0
            // with text 1.2 wide starts at 3.8.
            double left = item.x;
            if (item.align == Align::Right)
                left = item.x - w;
            else if (item.align == Align::Center)
                left = item.x - w / 2;
            d.rect = QRectF(left, item.top, w, h);
            out.push_back(std::move(d));
        }
        return height;
    }

    Layout m_layout;
    ReportSource &m_source;
    // Both callbacks are held by reference, so they must outlive run().
    const Progress &m_progress;
    const FirstPage &m_firstPage;
    int m_total = -1;
    QStringList m_fields;
    std::map<Band *, CompiledBand> m_compiled;
    std::vector<Expression> m_groupKeys;
    std::vector<QVariant> m_groupValues;
    RowValues m_empty;
    RowValues m_lastRow;           // for bands placed by a page break
    TextMetrics m_metrics;
    DisplayList m_result;
    int m_pageNumber = 0;
    int m_record = 0;
    double m_y = 0;
    bool m_bodyStarted = false;
};

} // namespace

// An empty first-page callback is passed, which startPage never calls.
DisplayList render(const Layout &layout, ReportSource &source, const Progress &progress)
{
    return Run(layout, source, progress, {}).run();
}

DisplayList render(const Layout &layout, ReportSource &source, const Progress &progress, const FirstPage &firstPage)
{
    return Run(layout, source, progress, firstPage).run();
}

} // namespace reportwriter
