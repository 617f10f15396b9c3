#pragma once
// The year dialog of the number-stock reports: one Buddhist-era year, 1 January to
// 31 December. OK runs the report of the stored code and leaves the dialog open.
#include <QDialog>

class QPushButton;

namespace widgets {
class MaskedEdit;
}

namespace reportwindows {

class TSelYear : public QDialog
{
    Q_OBJECT
public:
    explicit TSelYear(const QString &reportCode, QWidget *parent = nullptr);

    widgets::MaskedEdit *MaskEdit1 = nullptr;
    QPushButton *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void runReport();

    QString m_code;
};

} // namespace reportwindows
