/*
 * Runs the shared body of the single-number status windows, where a Behaviour sets the title,
 * question, target status and showing rules. The button checks that the number is in stock, reads
 * its current status, asks the question and only then sets the new status. It hands the read
 * status to setStockStatus, so a change made elsewhere in the meantime is refused.
 */
#include "stocknumberwindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/dm.h"
#include "stock/numberrange.h"
#include "stock/stockoperations.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/messages.h"
#include "widgets/refusal.h"
#include "widgets/windowparts.h"

StockNumberWindow::StockNumberWindow(const Behaviour &behaviour, QWidget *parent)
    : QDialog(parent), m_behaviour(behaviour)
{
    setWindowTitle(behaviour.title);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(stock::kPolnoLength);
    BitBtn1 = widgets::namedButton(this, "BitBtn1", QStringLiteral("ตกลง"));

    auto *layout = new QGridLayout(this);
    widgets::addFieldRow(layout, 0, QStringLiteral("เลขกรมธรรม์"), Edit1, "Label1");
    layout->addWidget(BitBtn1, 1, 1, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(320);

    if (behaviour.enterMovesFocus)
        widgets::installEnterMovesFocus(this);
    connect(BitBtn1, &QPushButton::clicked, this, &StockNumberWindow::BitBtn1Click);
}

void StockNumberWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void StockNumberWindow::FormShow()
{
    // Without clearOnShow, the last typed number stays in the box when the window is shown again.
    if (!m_behaviour.clearOnShow)
        return;
    Edit1->clear();
    widgets::focusOnShow(Edit1);
}

void StockNumberWindow::BitBtn1Click()
{
    widgets::guarded([this] { setStatus(); });
}

void StockNumberWindow::setStatus()
{
    const QString polno = Edit1->text();
    engine::Connection &db = Dm->Database2;
    if (const stock::Failure failure = stock::checkStockNumber(db, polno)) {
        widgets::refuse(*failure, {{"POLNO", Edit1}});
        return;
    }
    // The status is read before the question because the person may take any time to answer.
    const QString read = stock::stockStatus(db, polno);
    if (!widgets::messages().questionYesNo(m_behaviour.question))
        return;
    if (const stock::Failure failure = stock::setStockStatus(db, polno, m_behaviour.status, read)) {
        // An empty field map is passed here, unlike the first refusal, which ties "POLNO" to
        // Edit1.
        widgets::refuse(*failure, {});
        return;
    }
    widgets::messages().information(QStringLiteral("Process Complete"));
}
