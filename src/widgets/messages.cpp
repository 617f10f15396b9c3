/*
 * Implements the message seam with QMessageBox. current() hands out the installed implementation;
 * when none is installed, it gives one BoxMessages kept for the rest of the program. Every box is
 * titled by title() and parented to the active window, which may be none.
 */
#include "messages.h"

#include <QApplication>
#include <QMessageBox>

namespace widgets {

namespace {
Messages *g_installed = nullptr;

QWidget *owner()
{
    return QApplication::activeWindow();
}

// The caption of every message box; the windows' own titles carry no program name.
QString title()
{
    return QStringLiteral("Qalmotor");
}
QMessageBox::Icon boxIcon(MessageIcon icon)
{
    // Information, and any value outside the listed ones, falls through to the return after the
    // switch.
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Confirmation:
        return QMessageBox::Question;
    case MessageIcon::Plain:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

QMessageBox::StandardButton ask(MessageIcon icon, const QString &text, QMessageBox::StandardButtons buttons)
{
    // A box built by hand lets information and questionYesNo show the caller's icon; the other
    // methods use Qt's static boxes, each with its fixed icon.
    QMessageBox box(boxIcon(icon), title(), text, buttons, owner());
    return QMessageBox::StandardButton(box.exec());
}
} // namespace

Messages &Messages::current()
{
    static BoxMessages boxes;
    return g_installed ? *g_installed : boxes;
}

void Messages::install(Messages *messages)
{
    g_installed = messages;
}

void BoxMessages::error(const QString &text)
{
    QMessageBox::critical(owner(), title(), text);
}

void BoxMessages::information(const QString &text, MessageIcon icon)
{
    ask(icon, text, QMessageBox::Ok);
}

void BoxMessages::warning(const QString &text)
{
    QMessageBox::warning(owner(), title(), text);
}

bool BoxMessages::questionYesNo(const QString &text, MessageIcon icon)
{
    return ask(icon, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool BoxMessages::questionOkCancel(const QString &text)
{
    return QMessageBox::question(owner(), title(), text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace widgets
