#include "tselmonth.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "data/dm.h"
#include "report/periods.h"
#include "reportpreview.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/maskededit.h"
#include "widgets/messages.h"

namespace reportwindows {

TSelMonth::TSelMonth(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelMonth"));
    setWindowTitle(QStringLiteral("ใบเตือนต่ออายุ"));
    MaskEdit1 = new widgets::MaskedEdit(QStringLiteral("!99/2500;1;_"), this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    BitBtn1 = new QPushButton(QStringLiteral("ตกลง"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(widgets::labelFor(MaskEdit1, QStringLiteral("ประจำเดือน"), QStringLiteral("Label1")), 0, 0);
    grid->addWidget(MaskEdit1, 0, 1, Qt::AlignLeft);
    grid->addWidget(BitBtn1, 1, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(260);

    widgets::installEnterMovesFocus(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TSelMonth::BitBtn1Click);
}

void TSelMonth::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    MaskEdit1->clearEntry();
    widgets::focusOnShow(MaskEdit1);
}

void TSelMonth::BitBtn1Click()
{
    widgets::guarded([this] { runReport(); });
}

void TSelMonth::runReport()
{
    const report::ReportDef *def = report::findReport(report::Dialog::SelMonth, QString());
    if (!def)
        return;
    const QString monthText = MaskEdit1->maskedText();
    const report::Period period = report::monthPeriod(monthText);
    if (!period.ok()) {
        widgets::messages().error(period.message);
        MaskEdit1->setFocus();
        return;
    }
    preview(report::prepareReport(*Dm, *def, {{QStringLiteral("fromDate"), period.from}, {QStringLiteral("toDate"), period.to}},
                                  {{QStringLiteral("month"), monthText}}),
            windowTitle(), this);
}

} // namespace reportwindows
