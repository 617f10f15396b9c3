// The print preview and the progress dialog, driven as a user would.
#include "fixtures.h"
#include "pdftext.h"

#include "platform/error.h"
#include "reportwriter/painter.h"
#include "reportwriter/preview.h"
#include "reportwriter/progress.h"
#include "reportwriter/renderer.h"
#include "recording_messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace reportwriter;

TEST(Preview, OpensMaximisedAndPrintsFromItsButton)
{
    QTemporaryDir dir;
    auto rows = fixture::sales({30, 25});
    DisplayList list = render(fixture::salesList(), rows);
    const int pages = int(list.pages.size());
    ASSERT_GE(pages, 2);

    PreviewDialog dialog(std::move(list));
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    int asked = 0;
    dialog.setPrinterChooser([&](QPrinter &printer, QWidget *) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
    dialog.previewWidget()->updatePreview();
    EXPECT_EQ(dialog.previewWidget()->pageCount(), pages);

    QTest::mouseClick(dialog.printButton(), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(pdfPageCount(file), pages);
    const auto words = readPdfWords(file);
    EXPECT_EQ(findWords(words, QStringLiteral("50000001"), 0).size(), 1);
    // the grand total: 55 rows of 1,000.50 + n, n = 0..54
    EXPECT_EQ(findWords(words, QStringLiteral("56,512.50"), pages - 1).size(), 1);
}

TEST(Preview, RefusedPrinterPrintsNothing)
{
    QTemporaryDir dir;
    auto rows = fixture::sales({2});
    PreviewDialog dialog(render(fixture::salesList(), rows));
    dialog.setPrinterChooser([&](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("no.pdf")));
        return false;
    });
    dialog.print();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no.pdf"))));
}

TEST(Progress, CancelInTheDialogStopsTheLayout)
{
    MemorySource rows({QStringLiteral("POLNO"), QStringLiteral("agentname"), QStringLiteral("EFFDATE"),
                       QStringLiteral("NETPREM")});
    for (int i = 0; i < 5000; ++i)
        rows.addRow({QString::number(i), QStringLiteral("ก"), QDate(2550, 1, 1), 1.0});
    ProgressDialog progress;
    const Progress press = [&](int done, int total) {
        if (done >= 1000)
            progress.dialog()->cancel(); // the user presses "ยกเลิก"
        return progress(done, total);
    };
    const DisplayList list = render(fixture::salesList(), rows, press);
    EXPECT_TRUE(list.cancelled);
    EXPECT_EQ(progress.dialog()->maximum(), 5000);
    int details = 0;
    for (const DisplayPage &p : list.pages)
        details += int(p.bandKinds().count(Band::Kind::Detail));
    EXPECT_EQ(details, 1000);
    QTemporaryDir dir;
    EXPECT_THROW(writePdf(list, dir.filePath(QStringLiteral("half.pdf"))), platform::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("half.pdf"))));
}

// A report of many pages shows its first page while the rest is laid out, with
// printing held back; the same preview then takes every page and runs modally.
// Closing the first page's preview stops the layout and shows nothing more.
TEST(Preview, TheFirstPageShowsWhileTheRestIsLaidOut)
{
    MemorySource rows = fixture::sales({3000});
    QList<int> pagesSeen;
    bool printHeldBack = false;
    QTimer look;
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *preview = qobject_cast<PreviewDialog *>(w);
            if (!preview || !preview->isVisible())
                continue;
            if (pagesSeen.isEmpty() || pagesSeen.last() != preview->displayList().pages.size()) {
                pagesSeen << int(preview->displayList().pages.size());
                printHeldBack = printHeldBack || (preview->layingOut() && !preview->printButton()->isEnabled());
            }
            if (!preview->layingOut())
                preview->reject();
        }
    });
    look.start();
    EXPECT_TRUE(previewReport(fixture::salesList(), rows));
    ASSERT_GE(pagesSeen.size(), 2);
    EXPECT_EQ(pagesSeen.first(), 1);
    EXPECT_GT(pagesSeen.last(), 10);
    EXPECT_TRUE(printHeldBack);

    // Closed while the layout goes on: the layout stops, nothing more is shown.
    pagesSeen.clear();
    QObject::disconnect(&look, nullptr, nullptr, nullptr);
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *preview = qobject_cast<PreviewDialog *>(w); preview && preview->isVisible()) {
                pagesSeen << int(preview->displayList().pages.size());
                preview->reject();
            }
    });
    EXPECT_FALSE(previewReport(fixture::salesList(), rows));
    EXPECT_EQ(pagesSeen, QList<int>{1});
}

// Answers the file dialog the code under test opens, as soon as it is on screen: the
// file chosen, then Save once the dialog holds that name. Keeps the name the dialog
// proposed. A dialog that is still up after an answer (its view was still being filled
// on a loaded machine) is answered again; one that never goes away is rejected after a
// while, and any message box it raised is closed, so that a test fails instead of
// waiting for ever.
class FileDialogAnswer
{
public:
    explicit FileDialogAnswer(const QString &file, QString *proposed = nullptr)
    {
        m_started.start();
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, file, proposed] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible() && m_started.elapsed() > kGiveUpMs) {
                    box->reject();
                    continue;
                }
                auto *files = qobject_cast<QFileDialog *>(w);
                if (!files || !files->isVisible())
                    continue;
                if (m_started.elapsed() > kGiveUpMs) {
                    files->reject();
                    m_timer.stop();
                    return;
                }
                if (m_answered && m_sinceAnswer.elapsed() < kAnswerAgainMs)
                    return;
                if (!m_seen) {
                    m_seen = true;
                    if (proposed)
                        *proposed = files->selectedFiles().value(0);
                }
                QLineEdit *name = nameField(files);
                if (!name)
                    return;
                if (name->text() != file) {
                    // The user types the whole name. The dialog may still put its proposed
                    // name back while it reads the folder, so Save waits until the name stands.
                    name->setText(file);
                    return;
                }
                // The user presses Save. Queued, so that a message box the dialog raises
                // runs its loop outside this timer and can still be closed by it.
                QTimer::singleShot(0, files, [files, file] {
                    const QLineEdit *name = nameField(files);
                    if (name && name->text() == file)
                        QMetaObject::invokeMethod(files, "accept");
                });
                m_answered = true;
                m_sinceAnswer.start();
                return;
            }
            if (m_answered)
                m_timer.stop();
        });
        m_timer.start();
    }
    bool answered() const { return m_answered; }

private:
    // Where the user types the file's name.
    static QLineEdit *nameField(QFileDialog *files)
    {
        return files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    }


    static constexpr int kAnswerAgainMs = 500;
    static constexpr int kGiveUpMs = 20000;
    QTimer m_timer;
    QElapsedTimer m_started;
    QElapsedTimer m_sinceAnswer;
    bool m_seen = false; // the dialog was on screen, and its proposed name kept
    bool m_answered = false;
};

TEST(Preview, SavesTheReportAsAPdfNamedAfterItsTitle)
{
    QTemporaryDir dir;
    auto rows = fixture::sales({30, 25});
    DisplayList list = render(fixture::salesList(), rows);
    const int pages = int(list.pages.size());
    PreviewDialog dialog(std::move(list), nullptr, QStringLiteral("ใบวางบิลกรมธรรม์/รับเงิน"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ใบวางบิลกรมธรรม์/รับเงิน"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // The user answers the file dialog: the proposed name, in a folder of their choice.
    QString proposed;
    const QString file = dir.filePath(QStringLiteral("ใบวางบิลกรมธรรม์-รับเงิน.pdf"));
    FileDialogAnswer answer(file, &proposed);
    QTest::mouseClick(dialog.savePdfButton(), Qt::LeftButton);
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("ใบวางบิลกรมธรรม์-รับเงิน.pdf"));
    EXPECT_EQ(pdfPageCount(file), pages);
    EXPECT_EQ(findWords(readPdfWords(file), QStringLiteral("50000001"), 0).size(), 1);
}

TEST(Preview, APdfThatCannotBeWrittenSaysSo)
{
    RecordingMessages messages;
    auto rows = fixture::sales({2});
    PreviewDialog dialog(render(fixture::salesList(), rows), nullptr, QStringLiteral("รายงาน"));
    // A name whose file cannot be made, even by root: a link into a folder that is not
    // there. The name itself is free, so the file dialog takes it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ส่งออก.pdf"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("missing/ส่งออก.pdf")), file));
    FileDialogAnswer answer(file);
    dialog.savePdf();
    EXPECT_TRUE(answer.answered());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("The file "))) << messages.last().toStdString();
    EXPECT_TRUE(messages.last().endsWith(QStringLiteral("/ส่งออก.pdf could not be written"))) << messages.last().toStdString();
}
