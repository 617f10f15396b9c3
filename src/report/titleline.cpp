/*
 * Places title lines as labels on a band. addTitleLine walks the parts left to right, giving each
 * its fixed room or its measured text width plus a gap. addCentredTitleLine lays the line out from
 * zero and then shifts only the items it just appended, so the whole line sits on the centre.
 */
#include "titleline.h"

#include "reportwriter/textmetrics.h"

namespace report {

using reportwriter::Align;
using reportwriter::Item;

namespace {
constexpr double kGap = 0.1; // between the parts of a title line
}

reportwriter::FontSpec thaiFont(const QString &family, double size, bool bold, bool underline)
{
    reportwriter::FontSpec f;
    f.family = family;
    f.pointSize = size;
    f.bold = bold;
    f.underline = underline;
    return f;
}

double addTitleLine(reportwriter::Band &band, double top, double x, const QList<TitlePart> &parts,
                    const reportwriter::FontSpec &font)
{
    reportwriter::TextMetrics metrics;
    for (const TitlePart &p : parts) {
        // A part with a room reserves that width even when its current text is shorter, so the
        // following words stay put once the dialog fills in a longer text.
        const double width = p.room > 0 ? p.room : metrics.width(font, p.text);
        // A right-aligned item is anchored at the end of its room, so its text grows leftward
        // toward the words before it.
        const double anchor = p.align == Align::Right ? x + width : x;
        band.items << Item::label(p.name, top, anchor, p.text, font, p.align);
        x += width + kGap;
    }
    return x - kGap;
}

void addCentredTitleLine(reportwriter::Band &band, double top, double centre, const QList<TitlePart> &parts,
                         const reportwriter::FontSpec &font)
{
    const qsizetype first = band.items.size();
    const double width = addTitleLine(band, top, 0, parts, font);
    for (qsizetype i = first; i < band.items.size(); ++i)
        band.items[i].x += centre - width / 2;
}

} // namespace report
