/*
 * Builds the date-range dialog from two date boxes, a branch picker on the data module's free
 * query and second database, and an OK button. The branch list is loaded once at construction, and
 * both dates are reset to today on each show. Each OK press looks up the report definition by the
 * stored code and hands the typed dates, plus the branch when one applies, to runOverPeriod.
 */
#include "tseldate.h"

#include <QGridLayout>
#include <QPushButton>

#include "branchpicker.h"
#include "data/dm.h"
#include "periodreport.h"
#include "platform/clock.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/windowparts.h"
#include "widgets/maskededit.h"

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
    BitBtn1 = makeOkButton(this, [this] { runReport(); });

    auto *grid = new QGridLayout(this);
    widgets::addFieldRow(grid, 0, QStringLiteral("วันที่"), MaskEdit1, "Label1");
    widgets::addFieldRow(grid, 1, QStringLiteral("ถึง"), MaskEdit2, "Label2");
    grid->addWidget(branch, 2, 0, 1, 2);
    grid->addWidget(BitBtn1, 3, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(360);

    widgets::installEnterMovesFocus(this);

    // Guarded, so a failing branch query shows a message and the dialog is still built, with an
    // empty list.
    widgets::guarded([this] { branch->load(); });
    // the withdrawn numbers are not kept per branch
    if (m_code == QLatin1String("3"))
        branch->setControlsEnabled(false);
}

void TSelDate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QDate today = platform::Clock::today();
    // Both boxes are reset on every show, so dates typed in an earlier session are not kept.
    MaskEdit1->setDate(today);
    MaskEdit2->setDate(today);
    widgets::focusOnShow(MaskEdit1);
}

void TSelDate::runReport()
{
    const report::ReportDef *def = report::findReport(report::Dialog::SelDate, m_code);
    // A code with no definition for this dialog makes the button do nothing.
    if (!def)
        return;
    const QString fromText = MaskEdit1->maskedText(), toText = MaskEdit2->maskedText();
    QVariantMap values;
    // The texts carry exactly what was typed, for the report's headings, while dateRange parses
    // the same texts into the period.
    QHash<QString, QString> texts{{QStringLiteral("from"), fromText}, {QStringLiteral("to"), toText}};
    // The branch is bound only when the definition filters by branch and a code is in the box;
    // with an empty box, neither a branch value nor a branch text is passed.
    if (def->branchFilter && !branch->code().isEmpty()) {
        values.insert(QStringLiteral("branch"), branch->code());
        texts.insert(QStringLiteral("branch"), branch->branchName());
    }
    runOverPeriod(this, *def, report::dateRange(fromText, toText), {MaskEdit1, MaskEdit2}, texts, values);
}

} // namespace reportwindows
