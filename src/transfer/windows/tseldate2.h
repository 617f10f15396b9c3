#pragma once
// The send window: the policies keyed in a range of dates go to head office, by FTP
// one folder per day (report code "8", "ส่ง") or as one table on the exchange disk
// (code "9", "ส่งข้อมูลลง A:"). Its report button prints the policies of the range.
// Neither button closes the window. A send shows the day it is at, n of m, and a bar
// that moves with the bytes uploaded; the FTP send runs without blocking the window,
// and "ยกเลิก" stops it after the file being uploaded.
#include <QDialog>
#include <QPointer>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace transfer {
class FtpSend;
}
namespace widgets {
class DateEdit;
}

class TSelDate2 : public QDialog
{
    Q_OBJECT
public:
    // reportCode is the main window's ReportCode, read when a button is pressed.
    explicit TSelDate2(const QString &reportCode, QWidget *parent = nullptr);
    ~TSelDate2() override;

    // How long the FTP client waits for the server at any one step (30 s).
    void setFtpTimeout(int ms) { m_ftpTimeoutMs = ms; }
    bool isSending() const;

    widgets::DateEdit *MaskEdit1; // "วันที่ส่งข้อมูล": from
    widgets::DateEdit *MaskEdit2; // "ถึงวันที่": to
    QPushButton *BitBtn1;         // "ส่งข้อมูล"
    QPushButton *BitBtn2;         // "รายงาน"
    QLabel *ProgressLabel;        // the day being sent, n of m
    QProgressBar *ProgressBar;
    QPushButton *CancelButton;    // "ยกเลิก": shown while an FTP send runs

signals:
    // A day of an FTP send begins (also for tests and screen readers).
    void dayStarted(const QDate &day, int number, int count);
    // A press of "ส่งข้อมูล" is over, whether it sent, failed or was cancelled.
    void sendEnded();

protected:
    void showEvent(QShowEvent *event) override;
    // The window stays while a send runs; "ยกเลิก" stops the send.
    void reject() override;

private slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void CancelClick();

private:
    class Progress;
    bool readDates(QDate *from, QDate *to);
    void send();
    void report();
    void showProgress(const QString &text, int done, int count);
    void setBusy(bool busy);
    void endSend();

    QWidget *m_focusAfterSend = nullptr; // the box of a date that is no date
    const QString &m_reportCode;
    int m_ftpTimeoutMs = 30000;
    std::unique_ptr<Progress> m_progress;
    QPointer<transfer::FtpSend> m_send; // the FTP send under way
};
