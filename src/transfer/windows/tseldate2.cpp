/*
 * Reads a range of dates, then either writes it to the exchange disk in one blocking call or
 * starts an FtpSend that the window owns and returns at once. BitBtn1Click makes the window busy
 * and runs send() guarded. When no FTP send is left running it calls endSend straight away;
 * otherwise FtpSend::finished calls endSend later. Both routes share one Progress, which shows
 * messages in message boxes and the current day in the label. m_send is a QPointer, so it reads
 * null once the FtpSend is gone.
 */
#include "tseldate2.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "data/dm.h"
#include "platform/dateformat.h"
#include "platform/error.h"
#include "report/periods.h"
#include "report/registry.h"
#include "report/windows/reportpreview.h"
#include "transfer/exchangesettings.h"
#include "transfer/ftpsend.h"
#include "messagefeedback.h"
#include "transfer/send.h"
#include "transfer/transfertable.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/maskededit.h"
#include "widgets/messages.h"
#include "widgets/refusal.h"

namespace {
// Compared with the main window's report code: "9" takes the disk route, and send() treats any
// other code as an FTP send.
const QString kFtpCode = QStringLiteral("8");
const QString kDiskCode = QStringLiteral("9");
} // namespace

// The send's messages go to the program's message boxes, its days to the window.
class TSelDate2::Progress : public transferwindows::MessageFeedback
{
public:
    explicit Progress(TSelDate2 &window) : m_window(window) {}
    void dayStarted(const QDate &day, int number, int count) override
    {
        // The bar follows the send's own progress, in its units.
        m_window.ProgressLabel->setText(QStringLiteral("กำลังส่งข้อมูลวันที่ %1 (%2 จาก %3)")
                                            .arg(platform::DateFormat::toText(day))
                                            .arg(number)
                                            .arg(count));
        // The day is re-emitted so that listeners outside the window can follow each day of the
        // send.
        emit m_window.dayStarted(day, number, count);
    }

private:
    TSelDate2 &m_window;
};

TSelDate2::TSelDate2(const QString &reportCode, QWidget *parent)
    : QDialog(parent), m_reportCode(reportCode), m_progress(std::make_unique<Progress>(*this))
{
    setObjectName(QStringLiteral("SelDate2"));
    setWindowTitle(QStringLiteral("ส่งข้อมูล->บ.ควาลฯ."));

    MaskEdit1 = new widgets::DateEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit2 = new widgets::DateEdit(this);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    BitBtn1 = new QPushButton(QStringLiteral("ส่งข้อมูล"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("รายงาน"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    CancelButton = new QPushButton(QStringLiteral("ยกเลิก"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Shown only once an FTP send has started.
    CancelButton->hide();
    for (QPushButton *b : {BitBtn1, BitBtn2, CancelButton})
        b->setAutoDefault(false);
    ProgressLabel = new QLabel(this);
    ProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    widgets::nameField(ProgressBar, QStringLiteral("ความคืบหน้าการส่งข้อมูล"));
    // The label and the bar stay hidden until showProgress shows them.
    ProgressLabel->hide();
    ProgressBar->hide();

    auto *layout = new QGridLayout(this);
    layout->addWidget(widgets::labelFor(MaskEdit1, QStringLiteral("วันที่ส่งข้อมูล"), QStringLiteral("Label1")), 0, 0);
    layout->addWidget(MaskEdit1, 0, 1);
    layout->addWidget(widgets::labelFor(MaskEdit2, QStringLiteral("ถึงวันที่"), QStringLiteral("Label2")), 1, 0);
    layout->addWidget(MaskEdit2, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->addWidget(ProgressLabel, 3, 0, 1, 2);
    layout->addWidget(ProgressBar, 4, 0, 1, 2);
    layout->addWidget(CancelButton, 5, 1, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(360);

    connect(BitBtn1, &QPushButton::clicked, this, &TSelDate2::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TSelDate2::BitBtn2Click);
    connect(CancelButton, &QPushButton::clicked, this, &TSelDate2::CancelClick);
}

// A send still under way when the window goes is cancelled; its session ends first.
TSelDate2::~TSelDate2()
{
    // endSend sets m_send to null once it has handed the send to deleteLater, so only a send still
    // running is deleted here.
    delete m_send;
}

bool TSelDate2::isSending() const
{
    return !m_send.isNull();
}

void TSelDate2::reject()
{
    // While a send runs, Escape and the close box do nothing; the window can close again once
    // endSend has cleared m_send.
    if (!m_send)
        QDialog::reject();
}

void TSelDate2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The from box gets the focus on show only for the FTP code.
    if (m_reportCode == kFtpCode)
        widgets::focusOnShow(MaskEdit1);
}

bool TSelDate2::readDates(QDate *from, QDate *to)
{
    const report::Period period = report::dateRange(MaskEdit1->maskedText(), MaskEdit2->maskedText());
    if (!period.ok()) {
        // The box is disabled while the button works: it gets the focus afterwards.
        widgets::refuse(*period.refusal);
        // Any refusal that does not name the from box sends the focus to the to box; endSend or
        // BitBtn2Click applies it once the boxes are enabled again.
        m_focusAfterSend = period.refusal->field == QLatin1String(report::kFromBox) ? MaskEdit1 : MaskEdit2;
        return false;
    }
    *from = period.from;
    *to = period.to;
    return true;
}

void TSelDate2::BitBtn1Click()
{
    // Cleared so that a focus target left by an earlier press is not used again.
    m_focusAfterSend = nullptr;
    setBusy(true);
    widgets::guarded(QStringLiteral("ส่งข้อมูลไม่ได้"), [this] { send(); });
    // m_send is set only by an FTP send that has started and not finished. A disk send, refused
    // dates or a raised error leave it null, so the window is restored here.
    if (!m_send)
        endSend();
}

void TSelDate2::send()
{
    // The table is emptied before the dates are checked, so even a refused range leaves an empty
    // table behind rather than an earlier day's.
    transfer::buildEmptyTransferTable();
    QDate from, to;
    if (!readDates(&from, &to))
        return;
    if (m_reportCode == kDiskCode) {
        // A 0..0 busy bar, because the disk send runs to its end on this thread before send()
        // returns.
        showProgress(QStringLiteral("กำลังเขียนข้อมูล %1-%2").arg(MaskEdit1->text(), MaskEdit2->text()), 0, 0);
        transfer::sendToDisk(Dm->Database2, from, to, transfer::exchangePath(), *m_progress);
        return;
    }
    const transfer::HeadOffice server = transfer::HeadOffice::configured();
    showProgress(QStringLiteral("กำลังติดต่อ %1").arg(server.host), 0, 0);
    // The FtpSend is parented to the window and reports through the shared Progress;
    // m_ftpTimeoutMs is read when the send is made.
    m_send = new transfer::FtpSend(Dm->Database2, server, from, to, *m_progress, m_ftpTimeoutMs, this);
    connect(m_send, &transfer::FtpSend::progress, this, [this](int done, int total) {
        ProgressBar->setRange(0, total);
        ProgressBar->setValue(done);
    });
    // endSend restores the window however the FTP send ends.
    connect(m_send, &transfer::FtpSend::finished, this, &TSelDate2::endSend);
    CancelButton->setEnabled(true);
    CancelButton->show();
    m_send->start();
}

void TSelDate2::CancelClick()
{
    if (!m_send)
        return;
    m_send->cancel();
    // Disabled so that cancel is asked for only once; the label says the send stops after the
    // current file.
    CancelButton->setEnabled(false);
    ProgressLabel->setText(QStringLiteral("กำลังยกเลิก เมื่อส่งแฟ้มที่กำลังส่งเสร็จ"));
}

void TSelDate2::endSend()
{
    if (m_send) {
        m_send->deleteLater(); // it is still emitting finished()
        // With m_send null, isSending reports false and reject() closes the window again.
        m_send = nullptr;
    }
    CancelButton->hide();
    setBusy(false);
    if (m_focusAfterSend)
        m_focusAfterSend->setFocus();
    else
        BitBtn1->setFocus();
    emit sendEnded();
}

void TSelDate2::showProgress(const QString &text, int done, int count)
{
    ProgressLabel->setText(text);
    ProgressBar->setRange(0, count);  // 0..0 shows a busy bar
    ProgressBar->setValue(done);
    ProgressLabel->show();
    ProgressBar->show();
    // The disk send holds the window thread for a moment: paint the progress now.
    ProgressLabel->repaint();
    ProgressBar->repaint();
}

void TSelDate2::setBusy(bool busy)
{
    for (QWidget *w : {static_cast<QWidget *>(MaskEdit1), static_cast<QWidget *>(MaskEdit2),
                       static_cast<QWidget *>(BitBtn1)})
        w->setEnabled(!busy);
    BitBtn2->setEnabled(!busy);
    // Only ending the busy state hides the progress; showProgress shows it again for the next
    // send.
    if (!busy) {
        ProgressLabel->hide();
        ProgressBar->hide();
    }
}

void TSelDate2::BitBtn2Click()
{
    m_focusAfterSend = nullptr;
    widgets::guarded([this] { report(); });
    // The report has no busy state, so a refused date's box gets the focus right here.
    if (m_focusAfterSend)
        m_focusAfterSend->setFocus();
}

// The transfer report of the range: every policy keyed in it, whatever the code.
void TSelDate2::report()
{
    QDate from, to;
    if (!readDates(&from, &to))
        return;
    // The SelDate2 report is looked up with an empty code, so both report codes print the same
    // report. When none is found the button does nothing.
    const report::ReportDef *def = report::findReport(report::Dialog::SelDate2, QString());
    if (!def)
        return;
    // The dates go in as QDate parameters, and the boxes' typed texts as the values the report
    // shows.
    reportwindows::preview(report::prepareReport(*Dm, *def,
                                                 {{QStringLiteral("fromDate"), from}, {QStringLiteral("toDate"), to}},
                                                 {{QStringLiteral("from"), MaskEdit1->maskedText()},
                                                  {QStringLiteral("to"), MaskEdit2->maskedText()}}),
                           windowTitle(), this);
}
