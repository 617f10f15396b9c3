#pragma once
// The payment receipt window "RecAll": the agents with outstanding policies, the
// search for outstanding policies, the working list with its ticks and totals, the
// payment lines and "ชำระเงิน", which spreads them over the ticked policies. The
// agent list, the working list and the payment lines belong to the data module and
// outlive the window; the menu command reloads the agent list before the window
// opens and the working list after it has closed.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace widgets {
class DBGrid;
class DateEdit;
} // namespace widgets

namespace payment {
class PaymentLinesGrid;
class WorkingListGrid;
} // namespace payment

class TRecAll : public QDialog
{
    Q_OBJECT
public:
    explicit TRecAll(QWidget *parent = nullptr);
    ~TRecAll() override;

    // The menu command's preparation: a fresh agent list and count.
    static void prepare();
    // What the menu command does once the window has closed: the working list again,
    // unticked, for the agent current in the agent list.
    static void reloadWorkingList();

    widgets::DBGrid *agentGrid;           // "ตัวแทน"
    QLineEdit *agentCodeBox;              // "รหัสตัวแทน"
    QPushButton *agentSearchButton;       // "ค้นหา" beside the agent code
    QLineEdit *totalCountBox;             // "กรมธรรม์" under the agent list
    QLineEdit *policyNumberBox;           // "เลขกรมธรรม์"
    QLineEdit *registrationBox;           // "เลขทะเบียน"
    QLineEdit *billNumberBox;             // "เลขที่ใบวางบิล"
    widgets::DateEdit *fromDateBox;       // "วันที่คุ้มครอง"
    widgets::DateEdit *toDateBox;         // "ถึงวันที่"
    QPushButton *policySearchButton;      // "ค้นหา" of the outstanding policies
    payment::WorkingListGrid *workingList; // "กรมธรรม์ที่ค้างชำระ"
    QLineEdit *selectedCountBox;          // "กรมธรรม์" under the working list
    QLineEdit *selectedOutstandingBox;    // "ค้างชำระ"
    QPushButton *selectAllButton;         // "Select All"
    QPushButton *clearAllButton;          // "Clear All"
    payment::PaymentLinesGrid *paymentLines;
    QLineEdit *paymentTotalBox;           // "รวมเป็นเงิน"
    QPushButton *payButton;               // "ชำระเงิน"
    QPushButton *closeButton;             // "ออก"

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void FormShow();
    void agentClicked();
    void agentSearchClick();
    void policySearchClick();
    void selectAllClick();
    void clearAllClick();
    void payClick();

private:
    void searchPolicies();
    void loadWorkingListFromResult();
    void showSelection();
    void clearSelection();
    void showPaymentTotal();
    void showTotalCount();
    void clearEntryBoxes();
};
