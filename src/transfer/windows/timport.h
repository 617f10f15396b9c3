#pragma once
// The receive window "Import": adds the policies of the transfer table on the
// exchange disk that are not yet in the policy table, under the branch chosen, with
// today's key date. OK does not close the window; its close box does.
#include <QDialog>

class QPushButton;

namespace reportwindows {
class BranchPicker;
}

class TImport : public QDialog
{
    Q_OBJECT
public:
    explicit TImport(QWidget *parent = nullptr);

    reportwindows::BranchPicker *Branch; // "สาขา" list and "รหัสสาขา" box
    QPushButton *BitBtn1;                // "ตกลง"

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void BitBtn1Click();
};
