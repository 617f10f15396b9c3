#pragma once
// The outstanding and paid lists by agent "SelAgent": policies whose cover starts in
// a date range, for every agent or one, previewed as the outstanding list (report
// code "1") or the list of payments received (code "2"). The menu command stores
// the code before the window opens; the window reads it when "ตกลง" is pressed.
#include <QDialog>

#include "report/registry.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace widgets {
class DateEdit;
}

class TSelAgent : public QDialog
{
    Q_OBJECT
public:
    // `reportCode` is the main window's ReportCode, read when "ตกลง" is pressed.
    explicit TSelAgent(const QString &reportCode, QWidget *parent = nullptr);
    TSelAgent(const TSelAgent &) = delete;

    // The checks and the rows of "ตกลง", and the report made ready to preview; an
    // empty report (no form) when a check refused (its message shown).
    report::PreparedReport prepareList();

    QRadioButton *RadioButton1;  // "ตัวแทนทั้งหมด"
    QRadioButton *RadioButton2;  // "ตัวแทน"
    QComboBox *DBLookupComboBox1; // the agents, code and name
    widgets::DateEdit *MaskEdit1; // "วันที่คุ้มครอง"
    widgets::DateEdit *MaskEdit2; // "ถึง"
    QPushButton *BitBtn1;         // "ตกลง"

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void FormShow();
    void BitBtn1Click();

private:
    QString m_reportCode;
};
