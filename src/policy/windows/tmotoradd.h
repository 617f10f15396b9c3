#pragma once
// The sale window "ซื้อกรมธรรม์ประเภท3": one class 3 policy at a time, started on
// the next free stock number, keyed on the shared policy form, checked, rated,
// printed and stored as one row of MOTOR. Opened maximised and modally by the two
// sale commands of the main menu, which pass the main window's OldPremium.
#include <array>

#include "askingclosedialog.h"
#include "policy/sale.h"
#include "report/treport2.h"

class PolicyForm;
class QPushButton;

class TMotorAdd : public AskingCloseDialog
{
    Q_OBJECT
public:
    explicit TMotorAdd(bool oldPremium, QWidget *parent = nullptr);
    ~TMotorAdd() override;

    enum class State { Idle, Entering, Printed };

    // Which buttons each state enables, in button order. Closing is allowed exactly
    // when both "บันทึก" and "ยกเลิก" are disabled.
    struct Buttons
    {
        bool create, save, cancel, printSchedule, printSticker;
    };
    static constexpr std::array<Buttons, 3> kButtons{{
        /* Idle     */ {true, false, false, false, false},
        /* Entering */ {false, true, true, true, true},
        /* Printed  */ {false, true, false, true, true},
    }};
    static constexpr bool closingAllowed(const Buttons &b) { return !b.save && !b.cancel; }
    static constexpr const Buttons &buttonsOf(State s) { return kButtons[size_t(s)]; }

    State state() const { return m_state; }
    // The buttons as they are enabled now (a failed duplicate check enables "ยกเลิก"
    // in the printed state).
    Buttons enabledButtons() const;
    PolicyForm *form() const { return m_form; }

    QPushButton *createButton;        // "สร้าง"
    QPushButton *saveButton;          // "บันทึก"
    QPushButton *cancelButton;        // "ยกเลิก"
    QPushButton *printScheduleButton; // "พิมพ์ตารางกรมธรรม์"
    QPushButton *printStickerButton;  // "พิมพ์ Sticker"

protected:
    void showEvent(QShowEvent *event) override;
    bool mayClose() override;

private slots:
    void createClick();
    void saveClick();
    void cancelClick();
    void printScheduleClick();
    void printStickerClick();

private:
    void setState(State state);
    // Checks and rates the policy for a store or a print; false when it was refused.
    bool complete(policy::Completion completion);
    void print(report::PolicyPrint what);
    QString policyNumber() const;

    bool m_oldPremium;
    PolicyForm *m_form;
    State m_state = State::Idle;
    bool m_stored = false; // the policy row was stored by a print
};
