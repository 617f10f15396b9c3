#pragma once
// The enquiry window "สืบค้นข้อมูล": looks up stored policies by number,
// registration, first name or last name (the first box filled decides, always in
// policy-number order) and lists them read-only with insured, address, period and
// premium. It changes nothing. "ประวัติการแก้ไข" shows the history of the policy
// chosen in the list.
#include "widgets/searchpickdialog.h"

class QLineEdit;
class QPushButton;

namespace widgets {
class DBGrid;
}

class TEnquiry : public widgets::SearchPickDialog
{
    Q_OBJECT
public:
    explicit TEnquiry(QWidget *parent = nullptr);

    widgets::DBGrid *DBGrid1;  // the policies found
    QLineEdit *Edit1;          // "เลขกรมธรรม์"
    QPushButton *BitBtn1;      // "ค้นหา"
    QLineEdit *Edit2;          // "เลขทะเบียน"
    QLineEdit *Edit3;          // "ชื่อผู้เอาประกัน"
    QLineEdit *Edit4;          // "นามสกุล"
    QPushButton *HistoryButton; // "ประวัติการแก้ไข": the chosen policy's history

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void FormShow();
    void BitBtn1Click();
    void HistoryButtonClick();
};
