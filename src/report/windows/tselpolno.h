#pragma once
// The policy-number range dialog "พิมพ์": prints the schedules (report code "1"), the
// stickers (code "2") or the policy register (code "3") of every policy whose number
// lies between two numbers. For the two forms it shows the stored printer margins
// of that form and stores what is typed on each OK. The full edition's "เบี้ยเก่า"
// box switches the main window's OldPremium. OK prints and leaves the dialog open.
// For the two forms, "พิมพ์ทดสอบ" previews the alignment print of the form with the
// margins typed (stored as OK stores them), and a small picture of that page beside
// the fields follows every change of a margin field at once.
#include <QDialog>

#include "reportwriter/displaylist.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace reportwindows {

class AlignmentPreview;

class TSelPolno : public QDialog
{
    Q_OBJECT
public:
    // reportCode and oldPremium are the main window's ReportCode and OldPremium.
    TSelPolno(const QString &reportCode, bool &oldPremium, QWidget *parent = nullptr);

    QLineEdit *Edit1;            // "จาก": first policy number
    QLineEdit *Edit2;            // "ถึง": last policy number
    QCheckBox *CheckBox1;        // "เบี้ยเก่า" (full edition only; null in the basic edition)
    QLineEdit *Edit3;            // "ระยะห่าง ขอบบน ของกระดาษ"
    QLineEdit *Edit4;            // "ระยะห่าง ขอบซ้าย ของกระดาษ"
    QLineEdit *Edit5;            // "ความสูงของกระดาษ"
    QPushButton *BitBtn1;        // "ตกลง"
    QPushButton *TestPrintButton; // "พิมพ์ทดสอบ" (codes 1 and 2; hidden for the register)
    AlignmentPreview *Preview;   // the alignment print of the margins typed (codes 1 and 2)

    // What the last schedule or sticker preview showed (empty before the first print).
    const reportwriter::DisplayList &lastPrinted() const { return m_lastPrinted; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void FormShow();
    void BitBtn1Click();
    void CheckBox1Click();
    void TestPrintButtonClick();
    void marginsEdited();

private:
    void print();
    bool printsForm() const;
    // Checks the margin fields and stores them; false (after the message, with the
    // focus on the field) when one is refused.
    bool storeTypedMargins();

    QString m_code;
    bool &m_oldPremium;
    reportwriter::DisplayList m_lastPrinted;
};

} // namespace reportwindows
