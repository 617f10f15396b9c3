#pragma once
// The policy search window "FMotorEdit": finds stored policies by number,
// registration, first name or last name (the last box filled decides) and lets the
// user choose one with a double-click (or Enter on the result grid). The amendment
// and the cancellation windows open it.
//
// After it has closed, chosen() tells whether a policy was chosen; MotorT is then
// on that policy, in browse state. Choosing discards unsaved changes of the row
// MotorT was editing: they are never stored without the checks and the rating.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace widgets {
class DBGrid;
}

class TFMotorEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TFMotorEdit(QWidget *parent = nullptr);

    bool chosen() const { return m_chosen; }

    QLineEdit *Edit1;          // "เลขกรมธรรม์"
    QLineEdit *Edit2;          // "เลขทะเบียน"
    QLineEdit *Edit3;          // "ชื่อผู้เอาประกัน"
    QLineEdit *Edit4;          // "นามสกุล"
    QPushButton *BitBtn1;      // "ค้นหา"
    QPushButton *BitBtn2;      // "ยกเลิก"
    widgets::DBGrid *DBGrid1;  // the policies found

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void DBGrid1DblClick();

private:
    QList<QLineEdit *> boxes() const;
    bool m_chosen = false;
};
