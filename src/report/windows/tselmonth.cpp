/*
 * A single masked month box with an OK button. Each show clears the entry and puts the focus in
 * it. OK finds the month report's definition and runs it over the month period parsed from the
 * typed text.
 */
#include "tselmonth.h"

#include <QPushButton>

#include "periodreport.h"
#include "widgets/focus.h"
#include "widgets/maskededit.h"

namespace reportwindows {

TSelMonth::TSelMonth(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelMonth"));
    setWindowTitle(QStringLiteral("ใบเตือนต่ออายุ"));
    MaskEdit1 = new widgets::MaskedEdit(widgets::monthMask(), this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    BitBtn1 = makeOkButton(this, [this] { runReport(); });
    layOutOneBox(this, MaskEdit1, QStringLiteral("ประจำเดือน"), BitBtn1);
}

void TSelMonth::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    MaskEdit1->clearEntry();
    widgets::focusOnShow(MaskEdit1);
}

void TSelMonth::runReport()
{
    // the month dialog reads no report code
    if (const report::ReportDef *def = report::findReport(report::Dialog::SelMonth, QString())) {
        const QString month = MaskEdit1->maskedText();
        // The same masked text is parsed into the period and passed as the month heading; a
        // refused month returns the focus to this one box.
        runOverPeriod(this, *def, report::monthPeriod(month), {MaskEdit1}, {{QStringLiteral("month"), month}});
    }
}

} // namespace reportwindows
