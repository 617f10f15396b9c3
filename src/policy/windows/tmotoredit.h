#pragma once
// The amendment window "แก้ไขประเภท3": finds a stored policy with the search window,
// opens it on the shared policy form, re-prices it, checks it and stores it, and
// prints its schedule and sticker again. Opened centred and modally by the two
// amendment commands of the main menu, which pass the main window's OldPremium.
//
// A policy is only ever stored after the checks (and, by "บันทึก", the rating):
// choosing another policy or closing the window gives up unsaved changes.
#include "askingclosedialog.h"
#include <array>

class PolicyForm;
class QPushButton;

class TMotorEdit : public AskingCloseDialog
{
    Q_OBJECT
public:
    explicit TMotorEdit(bool oldPremium, QWidget *parent = nullptr);
    ~TMotorEdit() override;

    enum class State { Idle, Editing, Printed };

    // Which buttons each state enables. The basic edition's reprint button follows
    // `reprint`; there a policy already sent to head office is found with save and
    // print-and-save disabled (see enabledFor).
    struct Buttons
    {
        bool find, save, printSchedule, printSticker, reprint;
    };
    static constexpr std::array<Buttons, 3> kButtons{{
        /* Idle    */ {true, false, false, false, false},
        /* Editing */ {true, true, true, true, true},
        /* Printed */ {false, true, true, true, true},
    }};
    // The buttons of a state for a policy whose transfer state is `transfer` (the
    // basic edition stores only policies not yet sent, "N").
    static Buttons enabledFor(State state, bool basicEdition, const QString &transfer);

    State state() const { return m_state; }
    PolicyForm *form() const { return m_form; }

    QPushButton *findButton;          // "แก้ไข"
    QPushButton *saveButton;          // "บันทึก"
    QPushButton *printScheduleButton; // "พิมพ์ตารางกรมธรรม์" (basic: "พิมพ์ตารางกรมธรรม์และบันทึก")
    QPushButton *reprintButton;       // basic edition: "พิมพ์ตารางกรมธรรม์", nothing stored; else nullptr
    QPushButton *printStickerButton;  // "พิมพ์ Sticker"
    QPushButton *paymentsButton;      // ">>>"

protected:

private slots:
    void findClick();
    void saveClick();
    void printScheduleClick();
    void printStickerClick();
    void reprintClick();
    void paymentsClick();

private:
    void setState(State state);
    void startEditing();
    bool storeAmendment(const QString &action);
    void discardChanges();
    void storeAndPrint(bool schedule);
    QString policyNumber() const;

    bool m_oldPremium;
    PolicyForm *m_form;
    State m_state = State::Idle;
};
