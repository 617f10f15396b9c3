/*
 * Turns laid-out display pages into marks on a QPainter, a printer or a PDF file. Display-list
 * positions are in inches, so each one is multiplied by the device's dots per inch at paint time.
 * preparePrinter sets the printer to the list's page size with zero margins before
 * printDisplayList paints. writePdf chains the two and reports any failure to start the PDF
 * printer as a file that could not be written.
 */
#include "reportwriter/painter.h"

#include "platform/error.h"
#include "reportwriter/textmetrics.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>

namespace reportwriter {

namespace {

// Right and Center map to their Qt flags; Left, and any other value, gives Qt::AlignLeft.
Qt::Alignment qtAlignment(Align a)
{
    switch (a) {
    case Align::Right: return Qt::AlignRight;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

void paintItems(QPainter &painter, const DisplayPage &page, double dpi, TextMetrics &metrics)
{
    const FontSpec *currentFont = nullptr;
    for (const DisplayItem &item : page.items) {
        if (item.kind == DisplayItem::Kind::Line) {
            QPen pen(Qt::black);
            // A line never draws thinner than one device pixel; e.g. 0.01 inch at 72 dpi is 0.72
            // pixels, raised to 1.
            pen.setWidthF(std::max(item.lineWidth * dpi, 1.0));
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(item.rect.left() * dpi, item.rect.top() * dpi),
                             QPointF(item.rect.right() * dpi, item.rect.bottom() * dpi));
            continue;
        }
        if (item.text.isEmpty())
            continue;
        // The font is set only when it differs from the last one used, so a page of items in one
        // font sets it once.
        if (!currentFont || !(*currentFont == item.font)) {
            painter.setFont(metrics.font(item.font));
            currentFont = &item.font;
        }
        painter.setPen(Qt::black);
        // Wrapped text fills its box from the top; single-line text is drawn at its baseline, the
        // box top plus the font's ascent, computed in inches before scaling.
        if (item.wrap) {
            const QRectF box(item.rect.left() * dpi, item.rect.top() * dpi, item.rect.width() * dpi,
                             item.rect.height() * dpi);
            painter.drawText(box, int(qtAlignment(item.align) | Qt::AlignTop | Qt::TextWordWrap), item.text);
        } else {
            const double baseline = item.rect.top() + metrics.ascent(item.font);
            painter.drawText(QPointF(item.rect.left() * dpi, baseline * dpi), item.text);
        }
    }
}

} // namespace

void paintPage(QPainter &painter, const DisplayPage &page, double dpi)
{
    TextMetrics metrics;
    paintItems(painter, page, dpi, metrics);
}

void preparePrinter(QPrinter &printer, const DisplayList &list)
{
    const QSizeF size = list.page.pageSize();
    // A page wider than it is long is landscape: the paper is given in portrait and the
    // orientation says landscape, e.g. 11.69 × 8.27 becomes 8.27 × 11.69 landscape.
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    const QPageSize pageSize(portrait, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    // Full page with zero margins puts the painter's origin at the paper's corner, because the
    // display list's positions already include the layout's margins.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Inch));
}

bool printDisplayList(QPrinter &printer, const DisplayList &list, const Progress &progress)
{
    if (list.cancelled) // half a report is never printed
        throw platform::Error(QStringLiteral("The report was cancelled and cannot be printed"));
    int from = 1;
    int to = int(list.pages.size());
    // A page range chosen on the printer is clamped to the list's pages, and a toPage of 0 means
    // the last page; e.g. range 3 to 10 on a 5-page list prints pages 3 to 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(from, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw platform::Error(QStringLiteral("The printer could not be started"));
    const double dpi = printer.resolution();
    TextMetrics metrics;
    for (int p = from; p <= to; ++p) {
        // The callback gets pages done and pages in the range; a false answer aborts the print job
        // and the function returns false.
        if (progress && !progress(p - from, to - from + 1)) {
            printer.abort();
            painter.end();
            return false;
        }
        // The printer already stands on a fresh page at the start, so a new page is asked for only
        // between pages.
        if (p > from)
            printer.newPage();
        paintItems(painter, list.pages.at(p - 1), dpi, metrics);
    }
    painter.end();
    return true;
}

void writePdf(const DisplayList &list, const QString &fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setCreator(QStringLiteral("qalmotor"));
    preparePrinter(printer, list);
    // Both failure paths below throw this same error naming the file.
    const platform::Error cannotWrite(QStringLiteral("The file %1 could not be written").arg(fileName));
    try {
        printDisplayList(printer, list);
    } catch (const platform::Error &) { // a PDF "printer" fails to start when its file cannot be made
        // A cancelled list keeps its own error; any other failure to start means the file could
        // not be made.
        if (list.cancelled)
            throw;
        throw cannotWrite;
    }
    // A printer that ran but left no file behind also counts as a failure.
    if (!QFileInfo(fileName).isFile())
        throw cannotWrite;
}

} // namespace reportwriter
