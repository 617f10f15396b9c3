#pragma once
// A policy window that asks before it goes: closing it and Escape (reject) both pass
// through mayClose(), which by default asks "คุณต้องการออกจากโปรแกรม  ใช่หรือไม่?".
// A window with a rule of its own (e.g. unsaved work) overrides mayClose() and
// calls this one once its own rule lets the window go.
#include <QDialog>

class AskingCloseDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    virtual bool mayClose();
};
