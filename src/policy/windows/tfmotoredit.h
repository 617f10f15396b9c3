#pragma once
// The policy search window "FMotorEdit": finds stored policies by number,
// registration, first name or last name (the last box filled decides) and lets the
// user choose one with a double-click (or Enter on the result grid). The amendment
// and the cancellation windows open it.
//
// After it has closed, chosen() tells whether a policy was chosen; MotorT is then
// on that policy, in browse state. Choosing discards unsaved changes of the row
// MotorT was editing: they are never stored without the checks and the rating.
#include "widgets/searchpickdialog.h"

class QLineEdit;
class QPushButton;

namespace widgets {
class DBGrid;
}

class TFMotorEdit : public widgets::SearchPickDialog
{
    Q_OBJECT
public:
    explicit TFMotorEdit(QWidget *parent = nullptr);

    QLineEdit *Edit1;          // "เลขกรมธรรม์"
    QLineEdit *Edit2;          // "เลขทะเบียน"
    QLineEdit *Edit3;          // "ชื่อผู้เอาประกัน"
    QLineEdit *Edit4;          // "นามสกุล"
    QPushButton *BitBtn1;      // "ค้นหา"
    QPushButton *BitBtn2;      // "ยกเลิก"
    widgets::DBGrid *DBGrid1;  // the policies found

protected:
    void showEvent(QShowEvent *event) override;
    // A double-click or Enter on a line: DBGrid1DblClick.
    void linePicked() override { DBGrid1DblClick(); }

private slots:
    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void DBGrid1DblClick();
};
