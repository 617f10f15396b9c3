/*
 * Draws the first page of the last display list given to setPage, centred on a mid-grey background
 * and scaled to fit inside a 6-pixel border. With no list, or a list without pages, it shows a
 * centred note instead. setPage replaces the list and schedules a repaint, and paintEvent reads
 * only what setPage last stored.
 */
#include "alignmentpreview.h"

#include <QPainter>

#include "reportwriter/painter.h"

namespace reportwindows {

AlignmentPreview::AlignmentPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AlignmentPreview"));
    setMinimumSize(280, 380);
}

void AlignmentPreview::setPage(std::optional<reportwriter::DisplayList> list)
{
    m_list = std::move(list);
    update();
}

QSize AlignmentPreview::sizeHint() const
{
    return {300, 420};
}

void AlignmentPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    if (!m_list || m_list->pages.isEmpty()) {
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("ระยะขอบต้องเป็นตัวเลข"));
        return;
    }
    const reportwriter::DisplayPage &page = m_list->pages.first();
    constexpr int kBorder = 6;
    // The smaller of the two ratios keeps the whole page inside the widget. For example, a 300 by
    // 420 widget and an 8.5 by 11 inch page give 288/8.5 ≈ 33.9 and 408/11 ≈ 37.1, so the scale is
    // 33.9 and the page is 288 by about 373 pixels.
    const double scale = std::min((width() - 2 * kBorder) / page.size.width(),
                                  (height() - 2 * kBorder) / page.size.height()); // pixels per inch
    const QSizeF paper = page.size * scale;
    const QPointF corner((width() - paper.width()) / 2, (height() - paper.height()) / 2);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(corner, paper), Qt::white);
    // The painter draws fonts at their point size for the widget's resolution; the
    // whole picture is scaled so that texts shrink with the page.
    const double dpi = logicalDpiX();
    // The translation comes before the scale, so the corner offset stays in widget pixels while
    // everything drawn after it is shrunk; the scale factor is scale/dpi, about 0.35 at 96 dpi
    // with the 33.9 above.
    painter.translate(corner);
    painter.scale(scale / dpi, scale / dpi);
    reportwriter::paintPage(painter, page, dpi);
}

} // namespace reportwindows
