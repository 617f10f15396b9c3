#pragma once
// The payment check "Enquiry2": finds policies by number, registration or bill
// number and shows the payments recorded for the one double-clicked. The menu
// command empties both lists (closes MotorQ and PayQ) before the window opens.
#include "widgets/searchpickdialog.h"

class QLineEdit;
class QPushButton;

namespace widgets {
class DBGrid;
}

class TEnquiry2 : public widgets::SearchPickDialog
{
    Q_OBJECT
public:
    explicit TEnquiry2(QWidget *parent = nullptr);

    // The menu command's preparation: both lists empty.
    static void prepare();

    QLineEdit *Edit1;          // "เลขกรมธรรม์"
    QLineEdit *Edit2;          // "เลขทะเบียน"
    QLineEdit *Edit3;          // "เลขที่ใบวางบิล"
    QPushButton *BitBtn1;      // "ค้นหา"
    widgets::DBGrid *DBGrid1;  // the policies found
    widgets::DBGrid *DBGrid2;  // the payments of one policy

protected:
    // A double-click or Enter on a policy shows its payments.
    void linePicked() override { DBGrid1DblClick(); }

private slots:
    void BitBtn1Click();
    void DBGrid1DblClick();

private:
    void search();
};
