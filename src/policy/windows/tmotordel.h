#pragma once
// The cancellation window "MotorDel": finds a stored policy with the search window,
// shows it read-only on the shared policy form with its status, and marks it
// cancelled. Cancelling changes only the policy's STATUS (see policy/cancellation.h).
#include "askingclosedialog.h"

class PolicyForm;
class QLineEdit;
class QPushButton;

namespace widgets {
class DBEdit;
}

class TMotorDel : public AskingCloseDialog
{
    Q_OBJECT
public:
    explicit TMotorDel(QWidget *parent = nullptr);
    ~TMotorDel() override;

    PolicyForm *form() const { return m_form; }

    widgets::DBEdit *statusField;   // Status2: "กรมธรรม์ยกเลิก" for a cancelled policy
    QPushButton *BitBtn1;           // "ลบ": cancel the policy; Escape while it is enabled
    QPushButton *BitBtn2;           // "ค้นหา"
    QPushButton *BitBtn3;           // "ออก"

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

private:
    bool cancelAsShown(const QString &action);
    PolicyForm *m_form;
};
