/*
 * Builds the one-page display list of an alignment print. It draws rulers along the top and left
 * edges. Each enabled text item of the form's detail band becomes an outline box holding its text,
 * with its name above it. A block of margin notes goes near the bottom-left corner. Sizes come
 * from reportwriter::TextMetrics, and every coordinate is in inches from the paper's top-left
 * corner. The helpers only append DisplayItems to a page; alignmentPrint assembles that page and
 * returns it as the list's only page.
 */
#include "alignmentprint.h"

#include "reportwriter/textmetrics.h"

namespace report {

namespace {

using reportwriter::Align;
using reportwriter::DisplayItem;
using reportwriter::DisplayPage;
using reportwriter::FontSpec;

// One centimetre in inches, so the centimetre scale can be ticked in the same inch coordinates as
// the inch scale.
constexpr double kCentimetre = 1 / 2.54;
constexpr double kRulerLine = 0.12; // the rulers' common line, inches from the paper's edge
constexpr double kHairline = 0.005;

FontSpec smallFont(double size)
{
    FontSpec f;
    f.family = QStringLiteral("AngsanaUPC");
    f.pointSize = size;
    return f;
}

void addLine(DisplayPage &page, const QString &name, QPointF from, QPointF to, double width = kHairline)
{
    DisplayItem d;
    d.kind = DisplayItem::Kind::Line;
    d.name = name;
    d.lineWidth = width;
    // A line is carried as the rectangle from its start point to its end point; a horizontal line
    // has zero height.
    d.rect = QRectF(from, to);
    page.items.append(d);
}

void addText(DisplayPage &page, reportwriter::TextMetrics &metrics, const QString &name, QPointF topLeft,
             const QString &text, const FontSpec &font)
{
    DisplayItem d;
    d.name = name;
    d.text = text;
    d.font = font;
    // The text's rectangle is measured, not given: its width comes from the font and text, and its
    // height is one line of the font.
    d.rect = QRectF(topLeft, QSizeF(metrics.width(font, text), metrics.lineHeight(font)));
    page.items.append(d);
}

void addBox(DisplayPage &page, const QString &name, const QRectF &box)
{
    addLine(page, name, box.topLeft(), box.topRight());
    addLine(page, name, box.bottomLeft(), box.bottomRight());
    addLine(page, name, box.topLeft(), box.bottomLeft());
    addLine(page, name, box.topRight(), box.bottomRight());
}

// One ruler along an edge: a line at kRulerLine from the edge, inch ticks between it
// and the edge, centimetre ticks on its inner side, each whole unit numbered.
void addRuler(DisplayPage &page, reportwriter::TextMetrics &metrics, bool horizontal, double extent)
{
    const QString name = horizontal ? QStringLiteral("ruler:top") : QStringLiteral("ruler:left");
    // Maps a position along the ruler and a distance across it to page coordinates, so one loop
    // draws both rulers: horizontal puts along on x, vertical puts it on y.
    const auto point = [horizontal](double along, double across) {
        return horizontal ? QPointF(along, across) : QPointF(across, along);
    };
    addLine(page, name, point(0, kRulerLine), point(extent, kRulerLine));
    const FontSpec numbers = smallFont(8);
    struct Scale
    {
        double unit;
        int parts;
        int direction; // -1 toward the edge, +1 inward
    };
    for (const Scale &scale : {Scale{1.0, 8, -1}, Scale{kCentimetre, 10, +1}}) {
        // Positions are counted as i times a fraction rather than summed step by step, and the
        // 1e-9 slack keeps a tick that lands exactly on the edge. Example: an 8.5 inch width gives
        // inch ticks i = 0 to 68 at eighths, since 68 / 8 = 8.5.
        for (int i = 0; i * scale.unit / scale.parts <= extent + 1e-9; ++i) {
            const double at = i * scale.unit / scale.parts;
            // Tick rank: every parts-th tick is a whole unit (0.1 long), every half-parts-th is a
            // half (0.07), and the rest are 0.04. For centimetres, i = 15 is a half (15 % 5 == 0)
            // and i = 20 is the whole 2 cm.
            const bool whole = i % scale.parts == 0;
            const bool half = i % (scale.parts / 2) == 0;
            const double length = whole ? 0.1 : half ? 0.07 : 0.04;
            addLine(page, name, point(at, kRulerLine), point(at, kRulerLine + scale.direction * length));
            if (whole && i > 0) {
                // Numbers stand beside their tick, in the band of their scale.
                const double across = scale.direction < 0 ? 0.0 : kRulerLine + 0.005;
                addText(page, metrics, name, point(at + 0.015, across), QString::number(i / scale.parts), numbers);
            }
        }
    }
}

QString number(double value)
{
    // Six significant digits with trailing zeros dropped, so 0.25 prints as 0.25 and 1.0 as 1.
    return QString::number(value, 'g', 6);
}

} // namespace

reportwriter::DisplayList alignmentPrint(const TReport2 &report, PolicyPrint which)
{
    // The chosen form's page gives both the paper size and the margins in force.
    const reportwriter::Layout &form = report.form(which);
    reportwriter::TextMetrics metrics;
    reportwriter::DisplayList list;
    list.page = form.page;
    DisplayPage page;
    page.size = form.page.pageSize();

    addRuler(page, metrics, true, page.size.width());
    addRuler(page, metrics, false, page.size.height());

    // The form's items where the renderer puts them: the detail band is the first
    // band of the page, at the top and left margins.
    const QPointF origin(form.page.leftMargin, form.page.topMargin);
    const FontSpec nameFont = smallFont(8);
    for (const reportwriter::Item &item : form.detail.items) {
        // Disabled items and the form's own lines are skipped; only items that carry text get an
        // outline.
        if (!item.enabled || item.kind == reportwriter::Item::Kind::HLine || item.kind == reportwriter::Item::Kind::VLine)
            continue;
        // The text measured and shown is a label's own text, a data item's field name, and for any
        // other kind the item's name.
        const QString text = item.kind == reportwriter::Item::Kind::Label ? item.text
                             : item.kind == reportwriter::Item::Kind::DataText ? item.field
                                                                                 : item.name;
        const double width = metrics.width(item.font, text);
        const double height = metrics.lineHeight(item.font);
        // An item's x is its anchor: right-aligned text ends there and centred text straddles it.
        // Example: right-aligned at x 5 with width 1.2 starts at 3.8.
        double left = item.x;
        if (item.align == Align::Right)
            left = item.x - width;
        else if (item.align == Align::Center)
            left = item.x - width / 2;
        // Shifted by the left and top margins, matching where the detail band is placed on the
        // page.
        const QRectF printed = QRectF(left, item.top, width, height).translated(origin);
        QRectF box = printed;
        // A narrow box grows away from its anchor. A right-aligned box grows leftward and keeps
        // its right edge; any other box grows rightward from its left edge. Example: a 0.1 wide
        // right-aligned box ending at 4.0 becomes 3.75 to 4.0.
        if (box.width() < kMinimumOutlineWidth) {
            if (item.align == Align::Right)
                box.setLeft(box.right() - kMinimumOutlineWidth);
            else
                box.setWidth(kMinimumOutlineWidth);
        }
        addBox(page, kOutlinePrefix + item.name, box);
        // The printed text keeps the item's own name and its unwidened rectangle, apart from the
        // outline lines named with kOutlinePrefix.
        DisplayItem d;
        d.name = item.name;
        d.text = text;
        d.font = item.font;
        d.align = item.align;
        d.rect = printed;
        page.items.append(d);
        addText(page, metrics, kOutlinePrefix + item.name,
                QPointF(box.left(), box.top() - metrics.lineHeight(nameFont) * 0.8), item.name, nameFont);
    }

    // The margins in force, in the bottom-left corner.
    const FontSpec cornerFont = smallFont(12);
    const double line = metrics.lineHeight(cornerFont);
    const QStringList corner{
        which == PolicyPrint::Schedule ? QStringLiteral("พิมพ์ทดสอบ ตารางกรมธรรม์") : QStringLiteral("พิมพ์ทดสอบ Sticker"),
        QStringLiteral("ระยะห่าง ขอบบน ของกระดาษ %1 นิ้ว").arg(number(form.page.topMargin)),
        QStringLiteral("ระยะห่าง ขอบซ้าย ของกระดาษ %1 นิ้ว").arg(number(form.page.leftMargin)),
        QStringLiteral("ความสูงของกระดาษ %1 นิ้ว").arg(number(form.page.paper.height())),
        QStringLiteral("ไม้บรรทัด: ขีดริมกระดาษเป็นนิ้ว ขีดด้านในเป็นเซนติเมตร"),
    };
    // The top is chosen so the five note lines end 0.3 inch above the paper's bottom edge.
    double top = page.size.height() - 0.3 - line * corner.size();
    for (const QString &text : corner) {
        // Each note starts 0.4 inch in from the left edge, and each line is one cornerFont line
        // below the last.
        addText(page, metrics, QStringLiteral("margins"), QPointF(0.4, top), text, cornerFont);
        top += line;
    }
    list.pages.append(page);
    return list;
}

} // namespace report
