/*
 * Shows a display list in a QPrintPreviewWidget, which repaints through printDisplayList on a
 * printer prepared to the list's page size each time it asks for its pages. Print goes through a
 * replaceable chooser, the standard print dialog by default, to a new printer; saving asks for a
 * file and writes it with writePdf inside widgets::guarded. previewReport renders the layout
 * behind a progress dialog, opens the preview on the first page as soon as that page is finished,
 * keeps print and save disabled while the rest is laid out, then hands over the whole list and
 * runs the dialog modally.
 */
#include "reportwriter/preview.h"

#include "platform/error.h"
#include "reportwriter/painter.h"
#include "reportwriter/progress.h"
#include "reportwriter/renderer.h"
#include "widgets/guarded.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QStandardPaths>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace reportwriter {

namespace {

bool askForPrinter(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

PreviewDialog::PreviewDialog(DisplayList list, QWidget *parent, const QString &title)
    : QDialog(parent), m_list(std::move(list)), m_previewPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_chooser(askForPrinter), m_title(title)
{
    setWindowTitle(title.isEmpty() ? QStringLiteral("Print Preview") : title);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The view takes its pages from this printer, so the printer gets the list's page size before
    // the view is built.
    preparePrinter(*m_previewPrinter, m_list);

    m_view = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    m_view->setObjectName(QStringLiteral("PreviewView"));
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &PreviewDialog::paintRequested);

    m_print = new QPushButton(QStringLiteral("พิมพ์"), this);
    m_print->setObjectName(QStringLiteral("PrintButton"));
    m_savePdf = new QPushButton(QStringLiteral("บันทึกเป็น PDF"), this);
    m_savePdf->setObjectName(QStringLiteral("SavePdfButton"));
    auto *zoomIn = new QPushButton(QStringLiteral("ขยาย"), this);
    auto *zoomOut = new QPushButton(QStringLiteral("ย่อ"), this);
    auto *fitWidth = new QPushButton(QStringLiteral("เต็มความกว้าง"), this);
    auto *close = new QPushButton(QStringLiteral("ปิด"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(m_print, &QPushButton::clicked, this, &PreviewDialog::print);
    connect(m_savePdf, &QPushButton::clicked, this, &PreviewDialog::savePdf);
    connect(zoomIn, &QPushButton::clicked, m_view, [this] { m_view->zoomIn(); });
    connect(zoomOut, &QPushButton::clicked, m_view, [this] { m_view->zoomOut(); });
    connect(fitWidth, &QPushButton::clicked, m_view, &QPrintPreviewWidget::fitToWidth);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(m_savePdf);
    buttons->addWidget(zoomIn);
    buttons->addWidget(zoomOut);
    buttons->addWidget(fitWidth);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);
    m_view->fitToWidth();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::setLayingOut(bool layingOut)
{
    m_layingOut = layingOut;
    // While laying out, m_list holds only the first page, so printing or saving then would give a
    // partial report.
    m_print->setEnabled(!layingOut);
    m_savePdf->setEnabled(!layingOut);
}

void PreviewDialog::setDisplayList(DisplayList list)
{
    m_list = std::move(list);
    // The printer is set up again from the new list before the view repaints, and print and save
    // are enabled once more.
    preparePrinter(*m_previewPrinter, m_list);
    m_view->updatePreview();
    setLayingOut(false);
}

int PreviewDialog::exec()
{
    // Maximised here and in showEvent, because previewReport first opens the dialog with show(),
    // which does not pass through exec().
    setWindowState(windowState() | Qt::WindowMaximized);
    return QDialog::exec();
}

void PreviewDialog::showEvent(QShowEvent *event)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    QDialog::showEvent(event);
}

void PreviewDialog::paintRequested(QPrinter *printer)
{
    printDisplayList(*printer, m_list);
}

void PreviewDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, m_list);
    // The chooser is offered every page with "all pages" selected; if it picks a range,
    // printDisplayList clamps it to the list.
    printer.setFromTo(1, int(m_list.pages.size()));
    printer.setPrintRange(QPrinter::AllPages);
    // No chooser, or a chooser that refuses, prints nothing.
    if (!m_chooser || !m_chooser(printer, this))
        return;
    printDisplayList(printer, m_list);
}

QString PreviewDialog::proposedPdfName() const
{
    QString name = m_title.trimmed();
    // "ใบวางบิลกรมธรรม์/รับเงิน" would otherwise name a folder
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, QLatin1Char('-'));
    // e.g. a title of "a/b" gives "a-b.pdf", and a blank title gives "report.pdf".
    if (name.isEmpty())
        name = QStringLiteral("report");
    return name + QStringLiteral(".pdf");
}

void PreviewDialog::savePdf()
{
    QFileDialog dialog(this, QStringLiteral("บันทึกเป็น PDF"));
    dialog.setObjectName(QStringLiteral("SavePdfDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(proposedPdfName());
    // A cancelled dialog, or one that returns no file, writes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    widgets::guarded([&] { writePdf(m_list, file); });
}

bool previewReport(const Layout &layout, ReportSource &source, QWidget *parent, const QString &title)
{
    DisplayList list;
    std::unique_ptr<PreviewDialog> dialog;
    {
        // The progress dialog lives only in this block, so it is gone before the preview runs
        // modally.
        ProgressDialog progress(parent);
        // Closing the first page's preview stops the layout.
        const Progress goOn = [&](int done, int total) {
            // The layout goes on only while the progress dialog allows it and, once the early
            // preview exists, only while that window is still visible.
            return progress(done, total) && (!dialog || dialog->isVisible());
        };
        // The callback runs when the second page starts, with the finished first page; a one-page
        // report never calls it, so dialog stays null.
        list = render(layout, source, goOn, [&](const DisplayList &firstPage) {
            dialog = std::make_unique<PreviewDialog>(firstPage, parent, title);
            dialog->setLayingOut(true);
            dialog->show();
            QApplication::processEvents(); // the first page on screen before the layout goes on
        });
    }
    // A cancelled layout, including one stopped by closing the early preview, shows nothing; the
    // early dialog is destroyed with its unique_ptr.
    if (list.cancelled)
        return false;
    // The early dialog receives the whole list; otherwise the report had one page and the dialog
    // is made now.
    if (dialog)
        dialog->setDisplayList(std::move(list));
    else
        dialog = std::make_unique<PreviewDialog>(std::move(list), parent, title);
    dialog->exec();
    return true;
}

} // namespace reportwriter
