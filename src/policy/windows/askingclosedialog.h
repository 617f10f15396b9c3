#pragma once
// A policy window that asks before it goes: closing it and Escape (reject) both pass
// through mayClose(), which by default asks "คุณต้องการออกจากโปรแกรม  ใช่หรือไม่?".
// A window with a rule of its own (e.g. unsaved work) overrides mayClose() and
// calls this one once its own rule lets the window go.
//
// The policy windows also share how their command buttons are made and laid out.
#include <QDialog>
#include <QPushButton>
#include <initializer_list>

class QBoxLayout;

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

    // A command button: its component name, its caption and the slot it runs. Enter
    // in a field moves on; Enter on a button presses it.
    template <class Window, class Result>
    QPushButton *commandButton(const char *name, const QString &caption, Result (Window::*slot)())
    {
        QPushButton *button = makeCommandButton(name, caption);
        connect(button, &QPushButton::clicked, static_cast<Window *>(this), slot);
        return button;
    }
    // The buttons in one centred row at the foot of `layout`, in this tab order after
    // `previous` (when given); a null button is left out.
    void addButtonRow(QBoxLayout *layout, QWidget *previous, std::initializer_list<QPushButton *> buttons);

private:
    QPushButton *makeCommandButton(const char *name, const QString &caption);
};
