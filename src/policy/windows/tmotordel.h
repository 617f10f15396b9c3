#pragma once
// The cancellation window "MotorDel": finds a stored policy with the search window,
// shows it read-only on the shared policy form with its status, and marks it
// cancelled. Cancelling changes only the policy's STATUS (see policy/cancellation.h).
#include <array>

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

    // Idle: no policy shown, or the one shown was just cancelled; Shown: a policy
    // found by the search is on the form and may be cancelled.
    enum class State { Idle, Shown };
    struct Buttons
    {
        bool cancelPolicy, find, close;
    };
    static constexpr std::array<Buttons, 2> kButtons{{
        /* Idle  */ {false, true, true},
        /* Shown */ {true, true, true},
    }};
    State state() const { return m_state; }

    widgets::DBEdit *statusField;     // Status2: "กรมธรรม์ยกเลิก" for a cancelled policy
    QPushButton *cancelPolicyButton;  // BitBtn1 "ลบ": cancel the policy; Escape while it is enabled
    QPushButton *findButton;          // BitBtn2 "ค้นหา"
    QPushButton *closeButton;         // BitBtn3 "ออก"

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void cancelPolicyClick();
    void findClick();

private:
    bool cancelAsShown(const QString &action);
    void setState(State state);

    PolicyForm *m_form;
    State m_state = State::Idle;
};
