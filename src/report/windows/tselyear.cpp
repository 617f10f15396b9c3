/*
 * Builds the one-field year dialog: showing it puts the current year in the masked field and
 * focuses it, and OK looks up the report definition for the stored code and runs it over the
 * period of the typed year.
 */
#include "tselyear.h"

#include <QPushButton>

#include "periodreport.h"
#include "platform/clock.h"
#include "widgets/focus.h"
#include "widgets/maskededit.h"

namespace reportwindows {

TSelYear::TSelYear(const QString &reportCode, QWidget *parent)
    : QDialog(parent), m_code(reportCode)
{
    setObjectName(QStringLiteral("SelYear"));
    MaskEdit1 = new widgets::MaskedEdit(widgets::yearMask(), this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    BitBtn1 = makeOkButton(this, [this] { runReport(); });
    layOutOneBox(this, MaskEdit1, QStringLiteral("ประจำปี"), BitBtn1);
}

void TSelYear::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    MaskEdit1->setMaskedText(QString::number(platform::Clock::today().year()));
    widgets::focusOnShow(MaskEdit1);
}

void TSelYear::runReport()
{
    // When no report definition matches this dialog and code, OK does nothing.
    if (const report::ReportDef *def = report::findReport(report::Dialog::SelYear, m_code)) {
        const QString year = MaskEdit1->maskedText();
        runOverPeriod(this, *def, report::yearPeriod(year), {MaskEdit1}, {{QStringLiteral("year"), year}});
    }
}

} // namespace reportwindows
