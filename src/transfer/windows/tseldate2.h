#pragma once
// The send window: the policies keyed in a range of dates go to head office, by FTP
// one folder per day (report code "8", "ส่ง") or as one table on the exchange disk
// (code "9", "ส่งข้อมูลลง A:"). Its report button prints the policies of the range.
// Neither button closes the window. A send shows the day it is at, n of m.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ftp {
class FtpClient;
}
namespace widgets {
class DateEdit;
}

class TSelDate2 : public QDialog
{
    Q_OBJECT
public:
    // reportCode is the main window's ReportCode, read when a button is pressed; the
    // FTP client is the main window's.
    TSelDate2(const QString &reportCode, ftp::FtpClient &ftp, QWidget *parent = nullptr);
    ~TSelDate2() override;

    widgets::DateEdit *MaskEdit1; // "วันที่ส่งข้อมูล": from
    widgets::DateEdit *MaskEdit2; // "ถึงวันที่": to
    QPushButton *BitBtn1;         // "ส่งข้อมูล"
    QPushButton *BitBtn2;         // "รายงาน"
    QLabel *ProgressLabel;        // the day being sent, n of m
    QProgressBar *ProgressBar;

signals:
    // A day of an FTP send begins (also for tests and screen readers).
    void dayStarted(const QDate &day, int number, int count);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void BitBtn1Click();
    void BitBtn2Click();

private:
    class Progress;
    bool readDates(QDate *from, QDate *to);
    void send();
    void report();
    void showProgress(const QString &text, int done, int count);
    void setBusy(bool busy);

    QWidget *m_focusAfterSend = nullptr; // the box of a date that is no date
    const QString &m_reportCode;
    ftp::FtpClient &m_ftp;
};
