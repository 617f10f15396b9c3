#pragma once
// What the period dialogs share: their "ตกลง" button, the layout of a one-box
// dialog, and running a report over a checked period.
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "report/periods.h"
#include "report/registry.h"

class QDialog;
class QPushButton;
class QWidget;

namespace reportwindows {

// "ตกลง": never closes its dialog, and Enter in a box moves the focus instead of
// pressing it. Pressed, it runs `run`, whose failures are shown as messages.
QPushButton *makeOkButton(QDialog *dialog, std::function<void()> run);

// One labelled box above the OK button; Enter moves the focus.
void layOutOneBox(QDialog *dialog, QWidget *box, const QString &label, QPushButton *ok);

// Previews the report over the period, its dates bound as :fromDate and :toDate with
// the other values given; a refused period shows its message and puts the focus in
// the box it came from (boxes in the period's field order), and nothing runs.
void runOverPeriod(QDialog *dialog, const report::ReportDef &def, const report::Period &period,
                   const QList<QWidget *> &boxes, const QHash<QString, QString> &texts, QVariantMap values = {});

} // namespace reportwindows
