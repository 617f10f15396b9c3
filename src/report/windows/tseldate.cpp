#include "tseldate.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "branchpicker.h"
#include "data/dm.h"
#include "platform/clock.h"
#include "platform/dateformat.h"
#include "report/periods.h"
#include "reportpreview.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/maskededit.h"
#include "widgets/messages.h"

namespace reportwindows {

TSelDate::TSelDate(const QString &reportCode, QWidget *parent)
    : QDialog(parent), m_code(reportCode)
{
    setObjectName(QStringLiteral("SelDate"));
    MaskEdit1 = new widgets::DateEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit2 = new widgets::DateEdit(this);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    branch = new BranchPicker(*Dm->Query1, Dm->Database2, this);
    BitBtn1 = new QPushButton(QStringLiteral("ตกลง"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(widgets::labelFor(MaskEdit1, QStringLiteral("วันที่"), QStringLiteral("Label1")), 0, 0);
    grid->addWidget(MaskEdit1, 0, 1, Qt::AlignLeft);
    grid->addWidget(widgets::labelFor(MaskEdit2, QStringLiteral("ถึง"), QStringLiteral("Label2")), 1, 0);
    grid->addWidget(MaskEdit2, 1, 1, Qt::AlignLeft);
    grid->addWidget(branch, 2, 0, 1, 2);
    grid->addWidget(BitBtn1, 3, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(360);

    widgets::installEnterMovesFocus(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TSelDate::BitBtn1Click);

    widgets::guarded([this] { branch->load(); });
    // the withdrawn numbers are not kept per branch
    if (m_code == QLatin1String("3"))
        branch->setControlsEnabled(false);
}

void TSelDate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QDate today = platform::Clock::today();
    MaskEdit1->setDate(today);
    MaskEdit2->setDate(today);
    widgets::focusOnShow(MaskEdit1);
}

void TSelDate::BitBtn1Click()
{
    widgets::guarded([this] { runReport(); });
}

void TSelDate::runReport()
{
    const report::ReportDef *def = report::findReport(report::Dialog::SelDate, m_code);
    if (!def)
        return;
    const QString fromText = MaskEdit1->maskedText(), toText = MaskEdit2->maskedText();
    const report::Period period = report::dateRange(fromText, toText);
    if (!period.ok()) {
        widgets::messages().error(period.message);
        (period.badField == 0 ? MaskEdit1 : MaskEdit2)->setFocus();
        return;
    }
    QVariantMap values{{QStringLiteral("fromDate"), period.from}, {QStringLiteral("toDate"), period.to}};
    QHash<QString, QString> texts{{QStringLiteral("from"), fromText}, {QStringLiteral("to"), toText}};
    if (def->branchFilter && !branch->code().isEmpty()) {
        values.insert(QStringLiteral("branch"), branch->code());
        texts.insert(QStringLiteral("branch"), branch->branchName());
    }
    preview(report::prepareReport(*Dm, *def, values, texts), windowTitle(), this);
}

} // namespace reportwindows
