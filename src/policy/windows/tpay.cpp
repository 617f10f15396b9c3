/*
 * Builds the read-only payment window over PayQ and opens it for one policy. showPayments first
 * loads PayQ through preparePayments, then shows the window modally on the stack, so the grid is
 * bound to a dataset that is already open.
 */
#include "tpay.h"

#include <QVBoxLayout>

#include "data/dm.h"
#include "payment/paymentqueries.h"
#include "widgets/dbgrid.h"
#include "widgets/labels.h"

TPay::TPay(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Pay"));
    setWindowTitle(QStringLiteral("Pay"));
    DBGrid1 = new widgets::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    widgets::nameField(DBGrid1, QStringLiteral("รายการรับชำระ"));
    // PayQ declares the columns, their titles, widths and formats; POLNO is hidden.
    DBGrid1->setDataSource(Dm->PayQDs);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    resize(920, 260);
}

bool TPay::preparePayments(const QString &polno)
{
    // When the data module has no PayQ, nothing is opened and false tells the caller there is
    // nothing to show.
    engine::QueryDataset *pay = Dm->PayQ;
    if (!pay)
        return false;
    pay->open(payment::paymentsOf(polno));
    return true;
}

void TPay::showPayments(QWidget *parent, const QString &polno)
{
    if (!preparePayments(polno))
        return;
    TPay window(parent);
    window.exec();
}
