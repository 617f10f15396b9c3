#pragma once
// The date-range dialog: from-date, to-date and (for the daily list and the
// summary) a branch. OK runs the report of the code the menu command stored and
// leaves the dialog open for the next run.
#include <QDialog>

class QPushButton;

namespace widgets {
class DateEdit;
}

namespace reportwindows {

class BranchPicker;

class TSelDate : public QDialog
{
    Q_OBJECT
public:
    explicit TSelDate(const QString &reportCode, QWidget *parent = nullptr);

    widgets::DateEdit *MaskEdit1 = nullptr;
    widgets::DateEdit *MaskEdit2 = nullptr;
    BranchPicker *branch = nullptr;
    QPushButton *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void runReport();

    QString m_code;
};

} // namespace reportwindows
