/*
 * Shows one policy's change history in a read-only text grid. The constructor reads every entry
 * for the policy number from Database2 through policyHistory and turns each entry into five texts,
 * in the order the grid's columns are declared. showHistory builds the window on the stack and
 * runs it modally, so it returns only after the window closes.
 */
#include "thistory.h"

#include <QLabel>
#include <QVBoxLayout>

#include "data/dm.h"
#include "platform/dateformat.h"
#include "policy/history.h"
#include "policyform.h"
#include "widgets/labels.h"
#include "widgets/textrowsgrid.h"

namespace {

// The column as the counter knows it: the form's label with the column's name.
QString columnText(const QString &column)
{
    // A column the form has no label for is shown by its name alone. A labelled one reads as the
    // label followed by the name in brackets: label L for column COL gives "L (COL)".
    const QString label = PolicyForm::labelOf(column);
    return label.isEmpty() ? column : QStringLiteral("%1 (%2)").arg(label, column);
}

} // namespace

THistory::THistory(const QString &polno, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("History"));
    setWindowTitle(QStringLiteral("ประวัติการแก้ไข"));
    PolicyLabel = new QLabel(QStringLiteral("กรมธรรม์เลขที่ %1").arg(polno), this);
    PolicyLabel->setObjectName(QStringLiteral("PolicyLabel"));
    Grid = new widgets::TextRowsGrid({{QStringLiteral("WHEN"), QStringLiteral("วันเวลา"), 19},
                                      {QStringLiteral("WHO"), QStringLiteral("ผู้แก้ไข"), 24},
                                      {QStringLiteral("COLUMN"), QStringLiteral("รายการ"), 26},
                                      {QStringLiteral("OLD"), QStringLiteral("ค่าเดิม"), 24},
                                      {QStringLiteral("NEW"), QStringLiteral("ค่าใหม่"), 24}},
                                     this);
    Grid->setObjectName(QStringLiteral("Grid"));
    widgets::nameField(Grid, QStringLiteral("ประวัติการแก้ไขกรมธรรม์"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PolicyLabel);
    layout->addWidget(Grid, 1);
    resize(1000, 360);

    QList<QStringList> rows;
    for (const policy::HistoryEntry &e : policy::policyHistory(Dm->Database2, polno))
        rows << QStringList{platform::DateFormat::momentText(e.when), e.who.text(), columnText(e.column), e.oldValue, e.newValue};
    Grid->setRows(rows);
}

void THistory::showHistory(QWidget *parent, const QString &polno)
{
    THistory window(polno, parent);
    window.exec();
}
