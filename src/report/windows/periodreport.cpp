/*
 * Shared pieces of the period dialogs. makeOkButton wraps a callback so its failures are shown
 * through widgets::guarded, and layOutOneBox puts one labelled box above that button.
 * runOverPeriod checks the period before anything runs, then binds its dates and opens the preview
 * with the dialog's title.
 */
#include "periodreport.h"

#include <QDialog>
#include <QGridLayout>
#include <QPushButton>

#include "data/dm.h"
#include "reportpreview.h"
#include "widgets/entermovesfocus.h"
#include "widgets/guarded.h"
#include "widgets/windowparts.h"
#include "widgets/messages.h"
#include "widgets/refusal.h"

namespace reportwindows {

QPushButton *makeOkButton(QDialog *dialog, std::function<void()> run)
{
    QPushButton *ok = widgets::namedButton(dialog, "BitBtn1", QStringLiteral("ตกลง"));
    // The callback is moved into the lambda, so the connection owns it for as long as the button
    // stays connected.
    QObject::connect(ok, &QPushButton::clicked, dialog, [run = std::move(run)] { widgets::guarded(run); });
    return ok;
}

void layOutOneBox(QDialog *dialog, QWidget *box, const QString &label, QPushButton *ok)
{
    auto *grid = new QGridLayout(dialog);
    widgets::addFieldRow(grid, 0, label, box, "Label1");
    grid->addWidget(ok, 1, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    dialog->setMinimumWidth(260);
    widgets::installEnterMovesFocus(dialog);
}

void runOverPeriod(QDialog *dialog, const report::ReportDef &def, const report::Period &period,
                   const QList<QWidget *> &boxes, const QHash<QString, QString> &texts, QVariantMap values)
{
    if (!period.ok()) {
        // boxes.value returns null for a missing index, so a one-box dialog passes only its first
        // box and the to-box key maps to null.
        widgets::refuse(*period.refusal, {{report::kFromBox, boxes.value(0)}, {report::kToBox, boxes.value(1)}});
        return;
    }
    // values arrives by copy, so the dates are added without touching the caller's map.
    values.insert(QStringLiteral("fromDate"), period.from);
    values.insert(QStringLiteral("toDate"), period.to);
    preview(report::prepareReport(*Dm, def, values, texts), dialog->windowTitle(), dialog);
}

} // namespace reportwindows
