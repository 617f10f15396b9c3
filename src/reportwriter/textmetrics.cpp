/*
 * Measures text in inches for a font spec. Each distinct FontSpec gets one cached Entry, which
 * holds its built font and that font's metrics on a shared 1×1 image set to the reference dpi.
 * Every measuring method converts pixels to inches by dividing by that device's logical dpi, and
 * converts widths passed in to pixels by multiplying by it. Entries are never removed, so the
 * reference returned by font() stays valid for the object's life.
 */
#include "reportwriter/textmetrics.h"

#include "reportwriter/fonts.h"

#include <QImage>

namespace reportwriter {

namespace {

const QImage &referenceDevice()
{
    // Built once on first use; dots per meter is dpi over 0.0254 metres per inch, e.g. 1200 /
    // 0.0254 ≈ 47244.09, rounded to 47244.
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(TextMetrics::kReferenceDpi / 0.0254);
        i.setDotsPerMeterX(dotsPerMeter);
        i.setDotsPerMeterY(dotsPerMeter);
        return i;
    }();
    return image;
}

} // namespace

struct TextMetrics::Entry
{
    // metrics needs a built font, which works because font is declared before metrics and so is
    // initialised first.
    explicit Entry(const FontSpec &s) : spec(s), font(makeFont(s)), metrics(font, &referenceDevice()) {}
    FontSpec spec;
    QFont font;
    QFontMetricsF metrics;
    // Read back from the same device the metrics use, so pixel values and this divisor agree.
    double dpi = referenceDevice().logicalDpiX();
};

TextMetrics::TextMetrics() = default;
TextMetrics::~TextMetrics() = default;

TextMetrics::Entry &TextMetrics::entry(const FontSpec &spec)
{
    // Linear search by equality, so each spec is built only once.
    for (auto &e : m_entries) {
        if (e->spec == spec)
            return *e;
    }
    m_entries.push_back(std::make_unique<Entry>(spec));
    return *m_entries.back();
}

const QFont &TextMetrics::font(const FontSpec &spec)
{
    return entry(spec).font;
}

double TextMetrics::width(const FontSpec &spec, const QString &text)
{
    Entry &e = entry(spec);
    // E.g. an advance of 2400 pixels at 1200 dpi gives 2 inches.
    return e.metrics.horizontalAdvance(text) / e.dpi;
}

double TextMetrics::lineHeight(const FontSpec &spec)
{
    Entry &e = entry(spec);
    return e.metrics.height() / e.dpi;
}

double TextMetrics::ascent(const FontSpec &spec)
{
    Entry &e = entry(spec);
    return e.metrics.ascent() / e.dpi;
}

double TextMetrics::wrappedHeight(const FontSpec &spec, const QString &text, double width)
{
    Entry &e = entry(spec);
    // The very tall box leaves only the width to decide where lines wrap.
    const QRectF box(0, 0, width * e.dpi, 1e7);
    return e.metrics.boundingRect(box, Qt::TextWordWrap, text).height() / e.dpi;
}

QString TextMetrics::elided(const FontSpec &spec, const QString &text, double width)
{
    Entry &e = entry(spec);
    return e.metrics.elidedText(text, Qt::ElideRight, width * e.dpi);
}

} // namespace reportwriter
