/*
 * Lets the user choose all agents or one, plus a cover-start date range, then opens MotorQ with
 * the matching policies and previews the report registered for this dialog under the report code
 * given at construction. The agent combo box is filled once, in the constructor, from AgentT, and
 * the dates are reset to today on every show. prepareList runs its checks in order: agent, then
 * report definition, then dates. It returns an empty report at the first check that fails, which
 * BitBtn1Click takes as nothing to preview.
 */
#include "tselagent.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "data/dm.h"
#include "payment/paymentqueries.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "report/windows/reportpreview.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/maskededit.h"
#include "widgets/messages.h"
#include "widgets/refusal.h"
#include "widgets/windowparts.h"

TSelAgent::TSelAgent(const QString &reportCode, QWidget *parent)
    : QDialog(parent), m_reportCode(reportCode)
{
    setObjectName(QStringLiteral("SelAgent"));
    setWindowTitle(QStringLiteral("SelAgent"));

    RadioButton1 = new QRadioButton(QStringLiteral("ตัวแทนทั้งหมด"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // All agents is the default, so the combo box may stay unpicked.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("ตัวแทน"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    widgets::nameField(DBLookupComboBox1, QStringLiteral("รายชื่อตัวแทน"));
    DBLookupComboBox1->setMinimumWidth(260);
    MaskEdit1 = new widgets::DateEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit2 = new widgets::DateEdit(this);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    BitBtn1 = widgets::namedButton(this, "BitBtn1", QStringLiteral("ตกลง"));

    // The agents of the agent table, code and name.
    widgets::guarded([this] {
        engine::Dataset &agents = *Dm->AgentT;
        // Each AgentT row becomes one entry shown as code, two spaces and name; the trimmed code
        // is stored as the item's data, which prepareList sends to the query.
        for (agents.first(); !agents.eof(); agents.next()) {
            const QString code = agents.value(QStringLiteral("AGENT")).toString().trimmed();
            DBLookupComboBox1->addItem(code + QStringLiteral("  ") + agents.value(QStringLiteral("FNAME")).toString().trimmed(),
                                       code);
        }
        // The cursor is put back on the first row after the walk, which leaves it at eof.
        agents.first();
    });
    // No agent is preselected; while ตัวแทน is chosen, prepareList refuses until one is picked.
    DBLookupComboBox1->setCurrentIndex(-1);

    auto *layout = new QGridLayout(this);
    layout->addWidget(RadioButton1, 0, 0, 1, 2);
    layout->addWidget(RadioButton2, 1, 0);
    layout->addWidget(DBLookupComboBox1, 1, 1, 1, 3);
    layout->addWidget(widgets::labelFor(MaskEdit1, QStringLiteral("วันที่คุ้มครอง"), QStringLiteral("Label1")), 2, 0);
    layout->addWidget(MaskEdit1, 2, 1);
    layout->addWidget(widgets::labelFor(MaskEdit2, QStringLiteral("ถึง"), QStringLiteral("Label2")), 2, 2);
    layout->addWidget(MaskEdit2, 2, 3);
    layout->addWidget(BitBtn1, 3, 3);

    connect(BitBtn1, &QPushButton::clicked, this, &TSelAgent::BitBtn1Click);
    // Picking an agent chooses "ตัวแทน".
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this] { RadioButton2->setChecked(true); });
}

void TSelAgent::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TSelAgent::FormShow()
{
    // Both dates are reset to today each time the window is shown, not only the first time.
    MaskEdit1->setDate(platform::Clock::today());
    MaskEdit2->setDate(platform::Clock::today());
    // Focus goes to whichever radio button is checked, so the last choice carries over between
    // shows.
    widgets::focusOnShow(RadioButton1->isChecked() ? RadioButton1 : RadioButton2);
}

report::PreparedReport TSelAgent::prepareList()
{
    const bool oneAgent = RadioButton2->isChecked();
    // A missing agent is checked first, before the report definition or the dates are looked at.
    if (oneAgent && DBLookupComboBox1->currentIndex() < 0) {
        widgets::refuse({QStringLiteral("กรุณาเลือกตัวแทน")}, DBLookupComboBox1);
        return {};
    }
    const report::ReportDef *def = report::findReport(report::Dialog::SelAgent, m_reportCode);
    // Without a registered definition for this code, an empty report is returned and nothing is
    // shown.
    if (!def)
        return {};
    QDate from, to;
    // reading follows which box is being read, so a date error is refused at the box that threw
    // it. An error in MaskEdit1 leaves reading there, while one in MaskEdit2 finds it already
    // moved.
    widgets::DateEdit *reading = MaskEdit1;
    try {
        from = MaskEdit1->date();
        reading = MaskEdit2;
        to = MaskEdit2->date();
    } catch (const platform::Error &e) {
        widgets::refuse({e.message()}, reading);
        return {};
    }
    // All agents are sent as an empty agent code.
    const QString agent = oneAgent ? DBLookupComboBox1->currentData().toString() : QString();
    // Code "2" gives the paid list; any other code, such as "1", gives the outstanding list.
    const auto list = m_reportCode == QStringLiteral("2") ? payment::AgentList::Paid : payment::AgentList::Outstanding;
    Dm->MotorQ->open(payment::agentList(list, from, to, agent));
    // The report's from and to values are the boxes' text as shown, while the query uses the
    // parsed dates.
    return report::prepareReport(*Dm, *def, {}, {{QStringLiteral("from"), MaskEdit1->text()},
                                                 {QStringLiteral("to"), MaskEdit2->text()}});
}

void TSelAgent::BitBtn1Click()
{
    widgets::guarded([this] {
        report::PreparedReport prepared = prepareList();
        // The list's name is offered when it is saved as a PDF.
        const QString title = m_reportCode == QStringLiteral("2") ? QStringLiteral("รายงานกรมธรรม์รับชำระแล้ว")
                                                                  : QStringLiteral("รายงานกรมธรรม์ค้างชำระ");
        // An empty report, left by a refusal, opens no preview.
        if (prepared.form)
            reportwindows::preview(std::move(prepared), title, this);
    });
}
