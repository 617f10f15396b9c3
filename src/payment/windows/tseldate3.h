#pragma once
// The billing document "ใบวางบิลกรมธรรม์/รับเงิน": the outstanding policies of one
// key date or one bill number, previewed as the billing and receipt document for
// the agent, with two remark lines and the document date (the day the window
// opened, whatever date or bill number was searched).
#include <QDialog>

#include "report/registry.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace widgets {
class DateEdit;
}

class TSelDate3 : public QDialog
{
    Q_OBJECT
public:
    explicit TSelDate3(QWidget *parent = nullptr);

    // The rows of "ตกลง" and the document made ready to preview; an empty report (no
    // form) when the date or bill number is no date (its message shown).
    report::PreparedReport prepareDocument();
    const QString &documentDate() const { return m_documentDate; }

    QRadioButton *RadioButton1;   // "วันที่"
    widgets::DateEdit *MaskEdit1; // the key date
    QRadioButton *RadioButton2;   // "เลขที่ใบวางบิล"
    QLineEdit *Edit1;             // the bill number
    QLineEdit *Edit2;             // "หมายเหตุ", first line
    QLineEdit *Edit3;             // "หมายเหตุ", second line
    QPushButton *BitBtn1;         // "ตกลง"

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void FormShow();
    void RadioButton1Click();
    void RadioButton2Click();
    void BitBtn1Click();

private:
    QString m_documentDate;
};
