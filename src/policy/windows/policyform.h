#pragma once
// The policy form: every field, label, list and amount of a class 3 policy, bound
// to the MOTOR columns of the data module's MotorT through MotorTDs, with the field
// events all policy windows share wired once: the rating (package, end date, agent
// and its search, fee, paid, the two discounts), the back-dating check, the
// compulsory-policy fill and the prefix, province, brand and model lists.
//
// How a window uses it. The sale, the amendment and the cancellation view each put
// one form into their window and keep only their buttons, their state table and
// their commands:
//
//     form = new PolicyForm(PolicyForm::Mode::Amendment, this);
//     layout->addWidget(form);
//     ...                                      the window's buttons below it
//     form->attach(true);                      fields show MotorT's row, editable
//     if (form->completeOrRefuse(CheckSet::Amendment, Completion::Store))
//         return;                              refused: message, focus on the field
//     ... store the row                        checked and rated (policy/sale.h)
//
// The mode sets the few switches in which the windows differ (see Switches); the
// window can reach every control by its column (field("EFFDATE")) and each panel.
// Events run only while the form is attached and MotorT is being edited.
#include <QGroupBox>
#include <QHash>
#include <array>
#include <QWidget>

#include "policy/datasetrecord.h"
#include "policy/policychecks.h"
#include "policy/sale.h"

class QLabel;
class QPushButton;

namespace widgets {
class DBEdit;
}

class PolicyForm : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Sale, Amendment, CancellationView };

    struct Switches
    {
        bool compulsoryTabStop = true; // "กรมธรรม์พรบ." is reached by Tab and Enter
        bool compulsoryFills = true;   // leaving it copies the insured and the car from PRB
        bool stickerDisabled = true;   // "เลขเครื่องหมาย" a disabled display (else a plain one)
        bool panelsReadOnly = false;   // insured and vehicle panels disabled as a whole
        bool transferLabel = false;    // "สถานะการส่งข้อมูล :" with TRANSFER (basic edition)
        static Switches of(Mode mode); // the switches of each window, for this edition
    };

    enum class Panel { Insured, Vehicle, Amounts };

    explicit PolicyForm(Mode mode, QWidget *parent = nullptr);

    const Switches &switches() const { return m_switches; }
    // The control bound to a MOTOR column (or derived field); nullptr when none.
    QWidget *field(const QString &column) const;
    QGroupBox *panel(Panel panel) const;
    QPushButton *agentSearchButton() const { return m_agentSearch; }
    // The first and the last control in tab order, to chain the window's buttons.
    QWidget *firstField() const;
    QWidget *lastField() const;

    // MotorTDs enabled (the fields show MotorT's current row and are editable) or
    // disabled (blank and read-only).
    void attach(bool attached);
    bool isAttached() const;
    void focusColumn(const QString &column);
    // Shows a failed check's message as an error and puts the focus on its field.
    void refuse(const platform::Refusal &failure);
    // Puts PacketQ and AgentT on the policy's rows and completes the policy for a
    // store or a print (policy::completePolicy). A failure is refused (its message
    // shown, its field focused) and returned; nothing when the policy is ready.
    std::optional<platform::Refusal> completeOrRefuse(policy::CheckSet set, policy::Completion completion,
                                                         const policy::DuplicateSearch &findDuplicate = {});

    // The policy row, and PacketQ and AgentT put on the policy's package and agent
    // (when it has them), for the rating the commands run.
    policy::RatingRows &positionRatingRows();
    policy::DatasetRecord &policyRecord() { return m_rows.policy; }
    // The discounts are typed only for the direct sale: editable tab stops then.
    void updateDiscountFields();
    // Loads the model list (BrandQ2) with the models of the policy's brand, as
    // leaving the brand does; a window that shows a stored policy calls it too.
    void reloadModels();

    // One row of the form's declaration (see policyform.cpp).
    struct FieldSpec;
    // The label the form shows for a MOTOR column (its accessible name where it has
    // no label of its own); empty for a column the form does not show.
    static QString labelOf(const QString &column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void place(const FieldSpec &spec);
    QWidget *makeControl(const FieldSpec &spec);
    void wireEvents();
    void fieldLeft(QWidget *control);
    void listChosen(const QString &column);
    bool editing() const;
    QString policyText(const char *column) const;
    void fillFromCompulsory();
    void checkBackDating();
    void searchAgent();

    Mode m_mode;
    Switches m_switches;
    policy::RatingRows m_rows;
    QHash<QString, QWidget *> m_fields;
    QList<QWidget *> m_tabOrder;
    std::array<QGroupBox *, 3> m_panels{};
    QPushButton *m_agentSearch = nullptr;
};
