#include "periodreport.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "data/dm.h"
#include "reportpreview.h"
#include "widgets/entermovesfocus.h"
#include "widgets/labels.h"
#include "widgets/messages.h"

namespace reportwindows {

QPushButton *makeOkButton(QDialog *dialog)
{
    auto *ok = new QPushButton(QStringLiteral("ตกลง"), dialog);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setAutoDefault(false);
    return ok;
}

void layOutOneBox(QDialog *dialog, QWidget *box, const QString &label, QPushButton *ok)
{
    auto *grid = new QGridLayout(dialog);
    grid->addWidget(widgets::labelFor(box, label, QStringLiteral("Label1")), 0, 0);
    grid->addWidget(box, 0, 1, Qt::AlignLeft);
    grid->addWidget(ok, 1, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    dialog->setMinimumWidth(260);
    widgets::installEnterMovesFocus(dialog);
}

void runOverPeriod(QDialog *dialog, const report::ReportDef &def, const report::Period &period,
                   const QList<QWidget *> &boxes, const QHash<QString, QString> &texts, QVariantMap values)
{
    if (!period.ok()) {
        widgets::messages().error(period.message);
        boxes.value(period.badField, boxes.value(0))->setFocus();
        return;
    }
    values.insert(QStringLiteral("fromDate"), period.from);
    values.insert(QStringLiteral("toDate"), period.to);
    preview(report::prepareReport(*Dm, def, values, texts), dialog->windowTitle(), dialog);
}

} // namespace reportwindows
