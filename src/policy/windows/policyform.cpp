/*
 * Declares the whole policy form as tables of specs and builds it from them. The constructor
 * derives the mode's switches, build() turns each spec into a bound control in its panel's grid
 * and records it by column and in tab order, and wireEvents() then hooks focus changes, list
 * choices, the agent search and PAID's key presses to the policy rating calls. Each event handler
 * returns at once unless editing() holds, meaning MotorTDs is enabled and MotorT is in edit. All
 * handlers share m_rows, and positionRatingRows() moves PacketQ and AgentT onto the policy's
 * package and agent before any rating that reads them.
 */
#include "policyform.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "data/dm.h"
#include "edition/edition.h"
#include "platform/clock.h"
#include "policy/ratingoperations.h"
#include "refdata/carmodels.h"
#include "refdata/windows/tfagent.h"
#include "widgets/dbedit.h"
#include "widgets/dblookupcombobox.h"
#include "widgets/dbmaskededit.h"
#include "widgets/dbradiogroup.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/messages.h"
#include "widgets/refusal.h"

namespace {

// The kind of control makeControl() builds. Display, Sticker and Transfer become display-only
// edits reached only by a click, and Transfer is also disabled. Discount starts display-only, and
// only updateDiscountFields() can open it.
enum class Control {
    Text,        // typed text
    Upper,       // typed text in capitals
    Number,      // typed number
    Display,     // shows its value, never typed into, not a tab stop
    Sticker,     // the compulsory form's sticker number
    Date,        // masked date box
    Time,        // masked hh:mm box
    List,        // drop-down list of a code table
    Choice,      // radio group
    Discount,    // an amount typed only for the direct sale
    Transfer,    // the basic edition's transfer state
};

using Panel = PolicyForm::Panel;

// One list: the dataset it offers, its key, the fields shown and the rows shown.
struct ListSpec
{
    const char *column;
    // A function rather than a stored pointer, so the dataset is read from Dm when the control is
    // made, not when this table is initialised.
    engine::DataSource *(*source)();
    const char *key;
    // Several fields are joined by ';', as in "CODE;DESCRIB".
    const char *shown;
    // Passed to setMaxVisibleItems(): how many rows the open list shows at once.
    int rows;
};

// Each column here must also appear in kFields as Control::List. makeControl() and wireEvents()
// find a list by matching its column exactly.
const ListSpec kLists[] = {
    {"PREFIX", [] { return Dm->PrefixTDs; }, "CODE", "NAME", 10},
    {"PROVINCE", [] { return Dm->ProvinceTDs; }, "CODE", "NAME", 10},
    {"CODE", [] { return Dm->PacketQDs; }, "CODE", "CODE;DESCRIB", 5},
    {"BRAND", [] { return Dm->BrandQDs; }, "BRAND", "BRAND", 10},
    {"MODEL", [] { return Dm->BrandQ2Ds; }, "Model", "Model", 10},
    {"AGENT", [] { return Dm->AgentTDs; }, "AGENT", "AGENT;FNAME", 5},
};

struct ChoiceSpec
{
    const char *column;
    // Caption and stored value of each radio button, in the order shown; the value is what the
    // group writes to the column.
    std::initializer_list<std::pair<const char16_t *, const char *>> items;
};

// Each Control::Choice field in kFields needs an entry here with the same column, or makeControl()
// falls through.
const ChoiceSpec kChoices[] = {
    {"MOTORTYPE", {{u"บุคคลธรรมดา", "1"}, {u"นิติบุคคล", "2"}}},
    {"POLTYP", {{u"ไม่ต้องการ", "0"}, {u"ต้องการ", "1"}}},
    {"CASH", {{u"เครดิต", "0"}, {u"เงินสด", "1"}, {u"VISA", "2"}}},
};

} // namespace

// One control of the form: where it stands (panel, grid row, grid column of the
// control; its label, when it has one, stands in the column before), its label,
// the accessible name where the label alone would be ambiguous or is missing, the
// column it is bound to, what kind of control it is, and the characters it takes.
struct PolicyForm::FieldSpec
{
    Panel panel;
    int row;
    // A label goes into column - 1, so a labelled field needs a column of at least 1.
    int column;
    // The number of grid columns the control covers, starting at column.
    int span;
    const char16_t *label;
    // When set, it becomes the accessible name, and labelOf() prefers it over label.
    const char16_t *name;
    const char *field;
    Control control;
    // Zero leaves the edit's own length limit in place.
    int maxLength = 0;
};

namespace {

// The form in tab order: the policy and the insured person, the vehicle, agent and
// payment, then the amounts.
const PolicyForm::FieldSpec kFields[] = {
    {Panel::Insured, 0, 1, 2, u"กรมธรรม์", nullptr, "POLNO", Control::Display},
    {Panel::Insured, 1, 1, 2, u"กรมธรรม์พรบ.", nullptr, "PRBPOLNO", Control::Text, 8},
    {Panel::Insured, 2, 1, 2, u"เลขเครื่องหมาย", nullptr, "stickno", Control::Sticker},
    {Panel::Insured, 3, 1, 2, nullptr, u"ประเภทผู้เอาประกัน", "MOTORTYPE", Control::Choice},
    {Panel::Insured, 4, 1, 1, u"ผู้เอาประกัน", u"คำนำหน้าชื่อ", "PREFIX", Control::List},
    {Panel::Insured, 4, 2, 1, nullptr, u"ชื่อผู้เอาประกัน", "FNAME", Control::Text, 50},
    {Panel::Insured, 5, 1, 2, u"สกุล", nullptr, "LNAME", Control::Text, 50},
    {Panel::Insured, 6, 1, 2, u"ที่อยู่", nullptr, "ADDR1", Control::Text, 50},
    {Panel::Insured, 7, 1, 2, nullptr, u"ที่อยู่ บรรทัดที่ 2", "ADDR2", Control::Text, 50},
    {Panel::Insured, 8, 1, 2, u"จังหวัด", nullptr, "PROVINCE", Control::List},
    {Panel::Insured, 9, 1, 1, u"รหัสไปรษณีย์", nullptr, "POSTCODE", Control::Text, 5},
    {Panel::Insured, 10, 1, 1, u"วันทำกรมธรรม์", nullptr, "POLDATE", Control::Display},
    {Panel::Insured, 11, 1, 1, u"วันเริ่มคุ้มครอง", nullptr, "EFFDATE", Control::Date, 10},
    {Panel::Insured, 12, 1, 1, u"วันที่สิ้นสุด", nullptr, "ENDDATE", Control::Date, 10},
    {Panel::Insured, 13, 1, 1, u"เวลาขอเอาประกัน", nullptr, "CAR_SIZE", Control::Time, 5},

    {Panel::Vehicle, 0, 1, 2, u"รหัส", nullptr, "CODE", Control::List},
    {Panel::Vehicle, 1, 1, 2, u"ยี่ห้อรถ", nullptr, "BRAND", Control::List},
    {Panel::Vehicle, 2, 1, 2, u"รุ่นรถ", nullptr, "MODEL", Control::List},
    {Panel::Vehicle, 3, 1, 1, u"ปีรถ (คศ.)", nullptr, "CYEAR", Control::Text, 4},
    {Panel::Vehicle, 4, 1, 1, u"ทะเบียน", nullptr, "REGNO", Control::Text, 10},
    {Panel::Vehicle, 5, 1, 1, u"จำนวนที่นั่ง", nullptr, "SEAT", Control::Number},
    {Panel::Vehicle, 6, 1, 1, u"ขนาดเครื่อง(cc)", nullptr, "CSIZE", Control::Number},
    {Panel::Vehicle, 7, 1, 1, u"น้ำหนักรถ(Kg)", nullptr, "WEIGHT", Control::Number},
    {Panel::Vehicle, 8, 1, 2, u"เลขตัวถัง", nullptr, "CHASSI", Control::Upper, 20},
    {Panel::Vehicle, 9, 1, 2, u"เลขเครื่องยนต์", nullptr, "MOTORNO", Control::Upper, 20},
    {Panel::Vehicle, 10, 1, 1, u"ตัวแทน", nullptr, "AGENT", Control::List},
    {Panel::Vehicle, 11, 1, 2, u"ใบกำกับภาษี", nullptr, "POLTYP", Control::Choice},
    {Panel::Vehicle, 12, 1, 2, u"การจ่ายเงิน", nullptr, "CASH", Control::Choice},
    {Panel::Vehicle, 13, 1, 1, u"ค่าธรรมเนียม", nullptr, "FEE", Control::Number},
    {Panel::Vehicle, 14, 1, 1, u"ชำระเงิน", nullptr, "PAID", Control::Number},

    // Amounts: a row for the class 3 policy and one for the compulsory policy.
    {Panel::Amounts, 0, 2, 1, u"เบี้ยสุทธิ", u"ประเภท.3 เบี้ยสุทธิ", "PREM", Control::Display},
    {Panel::Amounts, 0, 4, 1, u"เบี้ยรวม", u"ประเภท.3 เบี้ยรวม", "NETPREM", Control::Display},
    {Panel::Amounts, 0, 6, 1, u"ส่วนลด", u"ประเภท.3 ส่วนลด", "MOTCOM", Control::Discount},
    {Panel::Amounts, 0, 8, 1, u"เงินที่ต้องชำระ", nullptr, "netpaid", Control::Display},
    {Panel::Amounts, 1, 2, 1, u"เบี้ยสุทธิ", u"พรบ. เบี้ยสุทธิ", "prbprem", Control::Display},
    {Panel::Amounts, 1, 4, 1, u"เบี้ยรวม", u"พรบ. เบี้ยรวม", "prbnetprem", Control::Display},
    {Panel::Amounts, 1, 6, 1, u"ส่วนลด", u"พรบ. ส่วนลด", "PRBCOM", Control::Discount},
    {Panel::Amounts, 1, 8, 1, u"ค้างชำระ", nullptr, "OUTSTANDING", Control::Display},
    {Panel::Amounts, 2, 2, 1, u"วันที่เบิก :", nullptr, "RECDATE", Control::Display},
    {Panel::Amounts, 2, 4, 1, u"วันที่คีย์  :", nullptr, "KEYDATE", Control::Display},
    {Panel::Amounts, 2, 6, 1, u"สถานะการส่งข้อมูล :", nullptr, "TRANSFER", Control::Transfer},
};

} // namespace

// The lookup is case-insensitive, the first match wins, and a spec's name comes before its label.
// "PREM" has both and gives its name, which tells the class 3 row from the compulsory one; "POLNO"
// has only a label and gives that. TRANSFER is found here even when build() leaves it out.
QString PolicyForm::labelOf(const QString &column)
{
    for (const FieldSpec &spec : kFields)
        if (column.compare(QLatin1String(spec.field), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(spec.name ? spec.name : spec.label);
    return {};
}

PolicyForm::Switches PolicyForm::Switches::of(Mode mode)
{
    Switches s;
    // The defaults come from the header. The transfer label is shown only when the edition is not
    // full. For example, Amendment in the basic edition gets no tab stop and no fill on the
    // compulsory number, an enabled sticker display, and the transfer label.
    s.transferLabel = !edition::isFull();
    switch (mode) {
    case Mode::Sale:
        break;
    case Mode::Amendment:
        s.compulsoryTabStop = false;
        s.compulsoryFills = false;
        s.stickerDisabled = false;
        break;
    case Mode::CancellationView:
        s.compulsoryTabStop = false;
        s.compulsoryFills = false;
        s.panelsReadOnly = true;
        // The cancellation view hides the transfer state in every edition.
        s.transferLabel = false;
        break;
    }
    return s;
}

// m_switches must be set before build(), which reads them. wireEvents() needs the controls that
// build() stored in m_fields. The final updateDiscountFields() gives the discounts their state
// from the start.
PolicyForm::PolicyForm(Mode mode, QWidget *parent)
    : QWidget(parent), m_mode(mode), m_switches(Switches::of(mode)), m_rows(policy::RatingRows::fromDataModule())
{
    setObjectName(QStringLiteral("PolicyForm"));
    build();
    wireEvents();
    updateDiscountFields();
}

QWidget *PolicyForm::makeControl(const FieldSpec &spec)
{
    // build() fills m_panels before any spec is placed.
    QWidget *parent = m_panels[size_t(spec.panel)];
    const QString column = QString::fromLatin1(spec.field);
    engine::DataSource *motor = Dm->MotorTDs;
    switch (spec.control) {
    case Control::Text:
    case Control::Upper:
    case Control::Number:
    case Control::Display:
    case Control::Sticker:
    case Control::Discount:
    case Control::Transfer: {
        auto *edit = new widgets::DBEdit(motor, column, parent);
        if (spec.maxLength > 0)
            edit->setMaxLength(spec.maxLength);
        edit->setUpperCase(spec.control == Control::Upper);
        // Display, Sticker and Transfer are read-only views. Discount is display-only too, but it
        // keeps its default focus policy until updateDiscountFields() decides.
        const bool display = spec.control == Control::Display || spec.control == Control::Sticker
                             || spec.control == Control::Transfer;
        edit->setDisplayOnly(display || spec.control == Control::Discount);
        if (display)
            edit->setFocusPolicy(Qt::ClickFocus);
        // Transfer is always disabled; the sticker is disabled only when the mode's switch says
        // so.
        if ((spec.control == Control::Sticker && m_switches.stickerDisabled) || spec.control == Control::Transfer)
            edit->setEnabled(false);
        // Rows 0 and 1 of the amounts panel hold money. Row 2 holds dates and the transfer state,
        // which keep the default alignment and width.
        if (spec.panel == Panel::Amounts && spec.row < 2) { // amounts of money
            edit->setAlignment(Qt::AlignRight);
            edit->setMaximumWidth(170);
        }
        return edit;
    }
    case Control::Date:
        return new widgets::DBMaskedEdit(motor, column, widgets::dateMask(), parent);
    case Control::Time:
        return new widgets::DBMaskedEdit(motor, column, widgets::timeMask(), parent);
    case Control::List:
        // The column must match exactly, case included.
        for (const ListSpec &list : kLists)
            if (column == QLatin1String(list.column)) {
                auto *box = new widgets::DBLookupComboBox(parent);
                box->setDataSource(motor);
                box->setDataField(column);
                box->setListSource(list.source(), QString::fromLatin1(list.key), QString::fromLatin1(list.shown));
                box->setMaxVisibleItems(list.rows);
                return box;
            }
        break;
    case Control::Choice:
        for (const ChoiceSpec &choice : kChoices)
            if (column == QLatin1String(choice.column)) {
                QList<widgets::DBRadioGroup::Item> items;
                for (const auto &[caption, value] : choice.items)
                    items.append({QString::fromUtf16(caption), QString::fromLatin1(value)});
                auto *group = new widgets::DBRadioGroup(QString(), items, parent, Qt::Horizontal);
                // The choices stand on the field's row like any other field: no frame.
                group->setFlat(true);
                group->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0; padding: 0; }"));
                group->layout()->setContentsMargins(0, 0, 0, 0);
                static_cast<QBoxLayout *>(group->layout())->addStretch();
                group->setDataSource(motor);
                group->setDataField(column);
                return group;
            }
        break;
    }
    // Reached only when a List or Choice field has no entry in kLists or kChoices.
    Q_UNREACHABLE();
    return nullptr;
}

void PolicyForm::place(const FieldSpec &spec)
{
    QGroupBox *panel = m_panels[size_t(spec.panel)];
    // The cast holds because build() gives every panel a QGridLayout before any field is placed.
    auto *grid = static_cast<QGridLayout *>(panel->layout());
    QWidget *control = makeControl(spec);
    const QString column = QString::fromLatin1(spec.field);
    // The object name is the column as spelled in kFields.
    control->setObjectName(column);
    if (spec.label) {
        QLabel *label = widgets::labelFor(control, QString::fromUtf16(spec.label));
        grid->addWidget(label, spec.row, spec.column - 1);
    }
    if (spec.name)
        widgets::nameField(control, QString::fromUtf16(spec.name));
    grid->addWidget(control, spec.row, spec.column, 1, spec.span);
    // m_fields is keyed by the exact spelling, so field() is case-sensitive ("stickno", "netpaid")
    // while labelOf() is not.
    m_fields.insert(column, control);
    // Appended in kFields order, which therefore becomes the tab order.
    m_tabOrder.append(control);
}

void PolicyForm::build()
{
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = new QGroupBox(this);
        auto *grid = new QGridLayout(m_panels[i]);
        grid->setVerticalSpacing(4);
    }
    m_panels[size_t(Panel::Insured)]->setObjectName(QStringLiteral("InsuredPanel"));
    m_panels[size_t(Panel::Vehicle)]->setObjectName(QStringLiteral("VehiclePanel"));
    m_panels[size_t(Panel::Amounts)]->setObjectName(QStringLiteral("AmountsPanel"));
    outer->addWidget(m_panels[size_t(Panel::Insured)], 0, 0);
    outer->addWidget(m_panels[size_t(Panel::Vehicle)], 0, 1);
    outer->addWidget(m_panels[size_t(Panel::Amounts)], 1, 0, 1, 2);
    outer->setRowStretch(2, 1); // extra height goes below the form, not into it

    for (const FieldSpec &spec : kFields) {
        // With the switch off, TRANSFER is never created, so field("TRANSFER") returns nullptr.
        if (spec.control == Control::Transfer && !m_switches.transferLabel)
            continue;
        place(spec);
    }

    // The row headings of the amounts.
    auto *amounts = static_cast<QGridLayout *>(m_panels[size_t(Panel::Amounts)]->layout());
    // Column 9 lies past the last amount column (8), so it takes the spare width and the amounts
    // stay packed to the left.
    amounts->setColumnStretch(9, 1);
    // Column 0 of rows 0 and 1 is free, because the first amount label stands in column 1.
    amounts->addWidget(new QLabel(QStringLiteral("ประเภท.3"), m_panels[size_t(Panel::Amounts)]), 0, 0);
    amounts->addWidget(new QLabel(QStringLiteral("พรบ."), m_panels[size_t(Panel::Amounts)]), 1, 0);

    // The agent search stands beside the agent list.
    m_agentSearch = new QPushButton(QStringLiteral("..."), m_panels[size_t(Panel::Vehicle)]);
    m_agentSearch->setObjectName(QStringLiteral("AgentSearch"));
    m_agentSearch->setAccessibleName(QStringLiteral("ค้นหาตัวแทน"));
    // Wide enough for four dots plus 16 pixels.
    m_agentSearch->setFixedWidth(m_agentSearch->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    // Not auto-default, so it never becomes the default button when it takes the focus.
    m_agentSearch->setAutoDefault(false);
    static_cast<QGridLayout *>(m_panels[size_t(Panel::Vehicle)]->layout())->addWidget(m_agentSearch, 10, 2, Qt::AlignLeft);
    // Inserted just after the agent list, so Tab goes from the list to the search and then on to
    // the next field.
    m_tabOrder.insert(m_tabOrder.indexOf(m_fields.value(QStringLiteral("AGENT"))) + 1, m_agentSearch);

    // Narrow boxes for short values, so the panels read as a form.
    for (const char *column : {"POLNO", "PRBPOLNO", "stickno", "POSTCODE", "CYEAR", "SEAT", "CSIZE", "WEIGHT", "FEE", "PAID"})
        m_fields.value(QString::fromLatin1(column))->setMaximumWidth(160);
    for (QGroupBox *panel : {m_panels[size_t(Panel::Insured)], m_panels[size_t(Panel::Vehicle)]}) {
        auto *grid = static_cast<QGridLayout *>(panel->layout());
        // Column 2 takes the spare width, so controls spanning columns 1 and 2 grow, while
        // single-column fields beside their labels keep their width.
        grid->setColumnStretch(2, 1);
        // The stretch goes in the empty row after the last one, so the extra height collects below
        // the fields.
        grid->setRowStretch(grid->rowCount(), 1); // the shorter panel keeps its rows together
    }

    QWidget *compulsory = m_fields.value(QStringLiteral("PRBPOLNO"));
    // Without a tab stop, the compulsory number can still be edited after a click.
    if (!m_switches.compulsoryTabStop)
        compulsory->setFocusPolicy(Qt::ClickFocus);
    // Disabling a panel disables every control in it. The amounts panel stays enabled, so its
    // discounts are made display-only here instead.
    if (m_switches.panelsReadOnly) {
        m_panels[size_t(Panel::Insured)]->setEnabled(false);
        m_panels[size_t(Panel::Vehicle)]->setEnabled(false);
        for (const char *column : {"MOTCOM", "PRBCOM"})
            static_cast<widgets::DBEdit *>(m_fields.value(QString::fromLatin1(column)))->setDisplayOnly(true);
    }

    // Chains neighbours pair by pair: for A, B, C it sets A before B, then B before C.
    for (qsizetype i = 1; i < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_tabOrder.at(i - 1), m_tabOrder.at(i));
}

QWidget *PolicyForm::field(const QString &column) const
{
    return m_fields.value(column);
}

QGroupBox *PolicyForm::panel(Panel panel) const
{
    return m_panels[size_t(panel)];
}

QWidget *PolicyForm::firstField() const
{
    return m_tabOrder.first();
}

QWidget *PolicyForm::lastField() const
{
    return m_tabOrder.last();
}

void PolicyForm::attach(bool attached)
{
    // editing() reads this flag, so the discount fields are re-evaluated right after it changes.
    Dm->MotorTDs->setEnabled(attached);
    updateDiscountFields();
}

bool PolicyForm::isAttached() const
{
    return Dm->MotorTDs->isEnabled();
}

void PolicyForm::focusColumn(const QString &column)
{
    if (QWidget *control = field(column))
        control->setFocus(Qt::OtherFocusReason);
}

void PolicyForm::refuse(const platform::Refusal &refusal)
{
    widgets::refuse(refusal, field(refusal.field));
}

std::optional<platform::Refusal> PolicyForm::completeOrRefuse(policy::CheckSet set, policy::Completion completion,
                                                                  const policy::DuplicateSearch &findDuplicate)
{
    policy::RatingRows &rows = positionRatingRows();
    // completePolicy() sees the right package and agent rows only because positionRatingRows() has
    // just moved their datasets.
    auto failure = policy::completePolicy({rows.policy, rows.package, rows.agent}, set, completion, findDuplicate);
    // The refusal is both shown here and handed back, so the caller only has to stop.
    if (failure)
        refuse(*failure);
    return failure;
}

policy::RatingRows &PolicyForm::positionRatingRows()
{
    // An empty code or agent leaves PacketQ or AgentT on whatever row they were on.
    const QString code = policyText("CODE");
    if (!code.isEmpty())
        Dm->PacketQ->locate(QStringLiteral("CODE"), code);
    const QString agent = policyText("AGENT");
    if (!agent.isEmpty())
        Dm->AgentT->locate(QStringLiteral("AGENT"), agent);
    return m_rows;
}

void PolicyForm::updateDiscountFields()
{
    // All three conditions must hold. A read-only view, a form not in edit, or a policy whose
    // discounts are not typed by hand keeps both discounts display-only and click-only.
    const bool typed = !m_switches.panelsReadOnly && editing() && policy::discountsTypedByHand(m_rows.policy);
    for (const char *column : {"MOTCOM", "PRBCOM"}) {
        auto *edit = static_cast<widgets::DBEdit *>(m_fields.value(QString::fromLatin1(column)));
        edit->setDisplayOnly(!typed);
        edit->setFocusPolicy(typed ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

bool PolicyForm::editing() const
{
    // Dm is tested first, so this returns false rather than touching a missing data module.
    return Dm && Dm->MotorTDs->isEnabled() && Dm->MotorT->isEditing();
}

QString PolicyForm::policyText(const char *column) const
{
    // Trimmed, so a value of only spaces counts as empty for callers that test isEmpty().
    return m_rows.policy.value(QString::fromLatin1(column)).toString().trimmed();
}

void PolicyForm::wireEvents()
{
    // Leaving a field: the focus went from it to another control of this window
    // (a message box or a drop-down taking the focus for a while is no leave).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // A null old or now covers focus entering or leaving the application. A different window
        // covers a message box or a popup taking the focus.
        if (!old || !now || old == now || now->window() != window() || !isVisible())
            return;
        // old may be any control of the window; fieldLeft() ignores those that are not in
        // m_fields.
        fieldLeft(old);
    });

    for (const ListSpec &list : kLists) {
        auto *box = static_cast<widgets::DBLookupComboBox *>(m_fields.value(QString::fromLatin1(list.column)));
        const QString column = QString::fromLatin1(list.column);
        // Sent once the list has stored the choice, never on a type-ahead key.
        connect(box, &widgets::DBLookupComboBox::chosen, this, [this, column] { listChosen(column); });
    }
    connect(m_agentSearch, &QPushButton::clicked, this, [this] { searchAgent(); });
    // As an event filter, the form sees each key press on PAID before the edit does.
    m_fields.value(QStringLiteral("PAID"))->installEventFilter(this);
    connect(Dm->MotorTDs, &engine::DataSource::dataChanged, this, &PolicyForm::updateDiscountFields);
    connect(Dm->MotorTDs, &engine::DataSource::stateChanged, this, &PolicyForm::updateDiscountFields);
}

bool PolicyForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == m_fields.value(QStringLiteral("PAID")) && editing()) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        widgets::guarded([&] { policy::characterTypedIntoPaid(m_rows.policy, typed); });
    }
    // The base result is false, so the key still reaches the edit; the policy hears of the
    // character before the edit shows it.
    return QWidget::eventFilter(watched, event);
}

void PolicyForm::fieldLeft(QWidget *control)
{
    if (!editing())
        return;
    if (auto *masked = qobject_cast<widgets::DBMaskedEdit *>(control); masked && masked->refusedLastEntry())
        return; // the box refused what was typed and keeps the focus
    // A reverse lookup by value. A control not made from kFields, such as the agent search, gives
    // an empty column.
    const QString column = m_fields.key(control);
    if (column.isEmpty())
        return;
    widgets::guarded([&] {
        if (column == QLatin1String("PRBPOLNO")) {
            // In amendment and the cancellation view, the compulsory number is only stored and
            // never used to fill.
            if (m_switches.compulsoryFills)
                fillFromCompulsory();
        } else if (column == QLatin1String("EFFDATE")) {
            checkBackDating();
        } else if (column == QLatin1String("ENDDATE")) {
            policy::RatingRows &rows = positionRatingRows();
            policy::endDateLeft(rows.policy, rows.package);
        } else if (column == QLatin1String("CODE")) {
            policy::RatingRows &rows = positionRatingRows();
            policy::packageLeft(rows.policy, rows.package);
        } else if (column == QLatin1String("BRAND")) {
            reloadModels();
        } else if (column == QLatin1String("FEE") || column == QLatin1String("PAID")) {
            // Fee and paid rating reads the agent row, so AgentT is positioned first.
            policy::RatingRows &rows = positionRatingRows();
            policy::feeOrPaidLeft(rows.policy, rows.agent);
        } else if (column == QLatin1String("MOTCOM") || column == QLatin1String("PRBCOM")) {
            // The discount touches only the policy row, so nothing needs repositioning.
            policy::discountLeft(m_rows.policy);
        }
    });
}

void PolicyForm::listChosen(const QString &column)
{
    if (!editing())
        return;
    QString next; // the box a list closed on a choice moves to
    // done is guarded()'s result, and the focus moves on only when it is true.
    const bool done = widgets::guarded([&] {
        if (column == QLatin1String("PREFIX")) {
            next = QStringLiteral("FNAME");
        } else if (column == QLatin1String("PROVINCE")) {
            next = QStringLiteral("POSTCODE");
        } else if (column == QLatin1String("CODE")) {
            policy::RatingRows &rows = positionRatingRows();
            policy::packageChosen(rows.policy, rows.package);
            next = QStringLiteral("BRAND");
        } else if (column == QLatin1String("BRAND")) {
            next = QStringLiteral("MODEL");
        } else if (column == QLatin1String("MODEL")) {
            next = QStringLiteral("CYEAR");
        } else if (column == QLatin1String("AGENT")) {
            // AGENT sets no next box; the agent can change whether discounts are typed, so their
            // state is refreshed instead.
            policy::RatingRows &rows = positionRatingRows();
            policy::agentChosen(rows.policy, rows.agent);
            updateDiscountFields();
        }
    });
    // A list left by Tab, Enter or a click has given the focus away already.
    QWidget *list = field(column);
    // For example, choosing a province with the list still focused moves to POSTCODE, while a
    // choice made by a click elsewhere leaves the focus where the click put it.
    if (done && !next.isEmpty() && list && list->hasFocus())
        focusColumn(next);
}

void PolicyForm::fillFromCompulsory()
{
    const QString number = policyText("PRBPOLNO");
    // An empty number, or one not found in PrbT, leaves the policy untouched.
    if (number.isEmpty() || !Dm->PrbT->locate(QStringLiteral("POLNO"), number))
        return;
    policy::fillFromCompulsory(m_rows.policy, policy::DatasetRecord(*Dm->PrbT));
    // The fill can change the brand, so the model list is reloaded to match it.
    reloadModels();
}

void PolicyForm::checkBackDating()
{
    if (!policy::isBackDated(m_rows.policy, platform::Clock::today()))
        return;
    widgets::messages().error(policy::kBackDatedMessage);
    QWidget *box = field(QStringLiteral("EFFDATE"));
    // This runs inside the focus change that left EFFDATE. A zero-delay timer lets that change
    // finish before the focus comes back to the date.
    QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
}

void PolicyForm::reloadModels()
{
    // The brand is read trimmed from the policy row and passed on even when empty.
    Dm->BrandQ2->open(refdata::modelsOfBrand(policyText("BRAND")));
}

void PolicyForm::searchAgent()
{
    if (!editing())
        return;
    widgets::guarded([this] {
        // The agent list is prepared before the search window is made.
        TFAgent::prepareList();
        TFAgent search(this);
        search.exec();
        const policy::DatasetRecord *picked = nullptr;
        // picked stays null when the search was not chosen or its agent is not in AgentT, and
        // agentSearched() then receives that null.
        if (search.chosen() && Dm->AgentT->locate(QStringLiteral("AGENT"), search.chosenAgent()))
            picked = &m_rows.agent;
        policy::agentSearched(m_rows.policy, picked);
        // The searched agent can change whether the discounts are typed by hand.
        updateDiscountFields();
    });
}
