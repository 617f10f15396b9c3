#pragma once
// The month dialog of the renewal notices: the policies whose cover ends in the
// month typed (MM/25YY). OK runs the list and leaves the dialog open.
#include <QDialog>

class QPushButton;

namespace widgets {
class MaskedEdit;
}

namespace reportwindows {

class TSelMonth : public QDialog
{
    Q_OBJECT
public:
    explicit TSelMonth(QWidget *parent = nullptr);

    widgets::MaskedEdit *MaskEdit1 = nullptr;
    QPushButton *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void runReport();
};

} // namespace reportwindows
