#pragma once
// The payment-history window "Pay" (full edition): the payments recorded against one
// policy, read-only, in the order the database gives them. It has no button of its
// own; its close box and the Escape key close it.
#include <QDialog>

namespace widgets {
class DBGrid;
}

class TPay : public QDialog
{
    Q_OBJECT
public:
    explicit TPay(QWidget *parent = nullptr);

    // Loads PayQ with the payments of the policy. The basic edition keeps no
    // payments: there it does nothing and returns false.
    static bool preparePayments(const QString &polno);
    // preparePayments, then the window shown modally and destroyed.
    static void showPayments(QWidget *parent, const QString &polno);

    widgets::DBGrid *DBGrid1;
};
