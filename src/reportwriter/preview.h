#pragma once
// The print preview: a maximised window showing the pages of a display list, with
// buttons to zoom, to print, to save the report as a PDF file and to close.
// Printing asks for the printer first (the standard print dialog); tests replace
// that question with their own. Saving asks for the file with a file dialog that
// proposes the report's title as the name.
#include "reportwriter/displaylist.h"
#include "reportwriter/layout.h"
#include "reportwriter/reportsource.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace reportwriter {

class PreviewDialog : public QDialog
{
    Q_OBJECT
public:
    // Decides where "print" goes: set up the printer (or refuse) and return true to print.
    using PrinterChooser = std::function<bool(QPrinter &printer, QWidget *parent)>;

    explicit PreviewDialog(DisplayList list, QWidget *parent = nullptr, const QString &title = {});
    ~PreviewDialog() override;

    void setPrinterChooser(PrinterChooser chooser) { m_chooser = std::move(chooser); }
    const DisplayList &displayList() const { return m_list; }
    // Shows a report's first page while the rest is laid out: printing and saving wait
    // until the whole report is given with setDisplayList().
    void setLayingOut(bool layingOut);
    bool layingOut() const { return m_layingOut; }
    void setDisplayList(DisplayList list);
    QPrintPreviewWidget *previewWidget() const { return m_view; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *savePdfButton() const { return m_savePdf; }
    // The file name proposed for the PDF: the title without characters a file name
    // cannot hold, and ".pdf".
    QString proposedPdfName() const;

    // Shows the dialog maximised before it runs.
    int exec() override;
    void showEvent(QShowEvent *event) override;

public slots:
    void print();
    void savePdf();

private:
    void paintRequested(QPrinter *printer);

    DisplayList m_list;
    std::unique_ptr<QPrinter> m_previewPrinter;
    QPrintPreviewWidget *m_view = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_savePdf = nullptr;
    QString m_title;
    PrinterChooser m_chooser;
    bool m_layingOut = false;
};

// Lays the report out behind a progress dialog and previews it; returns false
// when the user cancelled the layout or closed the preview while the layout went on.
// A report of more than one page shows its first page as soon as it is laid out.
bool previewReport(const Layout &layout, ReportSource &source, QWidget *parent = nullptr, const QString &title = {});

} // namespace reportwriter
