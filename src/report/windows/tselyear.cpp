#include "tselyear.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "data/dm.h"
#include "platform/clock.h"
#include "report/periods.h"
#include "reportpreview.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/maskededit.h"
#include "widgets/messages.h"

namespace reportwindows {

TSelYear::TSelYear(const QString &reportCode, QWidget *parent)
    : QDialog(parent), m_code(reportCode)
{
    setObjectName(QStringLiteral("SelYear"));
    MaskEdit1 = new widgets::MaskedEdit(QStringLiteral("!2500;1;_"), this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    BitBtn1 = new QPushButton(QStringLiteral("ตกลง"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(widgets::labelFor(MaskEdit1, QStringLiteral("ประจำปี"), QStringLiteral("Label1")), 0, 0);
    grid->addWidget(MaskEdit1, 0, 1, Qt::AlignLeft);
    grid->addWidget(BitBtn1, 1, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(260);

    widgets::installEnterMovesFocus(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TSelYear::BitBtn1Click);
}

void TSelYear::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    MaskEdit1->setMaskedText(QString::number(platform::Clock::today().year()));
    widgets::focusOnShow(MaskEdit1);
}

void TSelYear::BitBtn1Click()
{
    widgets::guarded([this] { runReport(); });
}

void TSelYear::runReport()
{
    const report::ReportDef *def = report::findReport(report::Dialog::SelYear, m_code);
    if (!def)
        return;
    const QString yearText = MaskEdit1->maskedText();
    const report::Period period = report::yearPeriod(yearText);
    if (!period.ok()) {
        widgets::messages().error(period.message);
        MaskEdit1->setFocus();
        return;
    }
    preview(report::prepareReport(*Dm, *def, {{QStringLiteral("fromDate"), period.from}, {QStringLiteral("toDate"), period.to}},
                                  {{QStringLiteral("year"), yearText}}),
            windowTitle(), this);
}

} // namespace reportwindows
