/*
 * Implements the helpers that window tests share. Key presses are sent straight to a widget as
 * events, and windows are shown and waited on until active. Buttons are clicked by caption, and
 * fields are retyped and left with Enter. Screenshots are saved only on request. DemoInstallation
 * sets the edition and a fixed clock, runs the installer in demo mode and opens a data module on
 * the result. Its destructor closes the module first, then undoes the clock and the edition.
 */
#include "window_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "data/installer.h"
#include "edition/edition.h"
#include "platform/aliasregistry.h"
#include "platform/clock.h"

namespace windowtest {

void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        // Key code 0 with only the text set means the widget takes the character itself, so Thai
        // characters with no key of their own still arrive. sendEvent delivers each press and
        // release at once, before the next character.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void pressEnter(QWidget *widget)
{
    QTest::keyClick(widget, Qt::Key_Return);
}

void showWindow(QWidget *window)
{
    window->show();
    window->activateWindow();
    // These ASSERTs return only from this helper, not from the calling test, so a window that
    // never appears shows up as a failure here while the test runs on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

void clickButton(QWidget *window, const QString &caption)
{
    QAbstractButton *button = widgets::buttonByCaption(window, caption);
    ASSERT_NE(button, nullptr) << caption.toStdString();
    ASSERT_TRUE(button->isEnabled()) << caption.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void retypeAndLeave(QWidget *field, const QString &text)
{
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::MouseFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->selectAll();
        // In a box without a mask, Backspace removes the selected text. A masked box would keep
        // its literals, so the cursor goes to the start instead and the typed text overwrites from
        // there.
        if (edit->inputMask().isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            edit->setCursorPosition(0);
    }
    typeText(field, text);
    pressEnter(field);
}

void typeInto(QWidget *field, const QString &text)
{
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::MouseFocusReason);
    typeText(field, text);
}

void screenshot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("QALMOTOR_SCREENSHOTS");
    // With the variable unset nothing is created or written, so ordinary runs leave no files
    // behind.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // Pending events are processed first so the grab shows the window as last updated, not half
    // painted.
    QApplication::processEvents();
    window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QDate fixedToday()
{
    return QDate(2550, 5, 27);
}

DemoInstallation::DemoInstallation(bool fullEdition)
{
    edition::set(fullEdition ? edition::Edition::Full : edition::Edition::Basic);
    // The clock is fixed before the installer runs and before the data module opens, and it stays
    // fixed until the destructor resets it.
    platform::Clock::setFixed(QDateTime(QDate(2007, 5, 27), QTime(10, 0)));
    data::InstallOptions options;
    options.demo = true;
    data::Installer(options).run();
    m_dm = std::make_unique<TDm>(platform::AliasRegistry());
}

DemoInstallation::~DemoInstallation()
{
    // The data module is released before the clock and edition are restored. The edition always
    // goes back to Full, whichever one the constructor chose.
    m_dm.reset();
    platform::Clock::reset();
    edition::set(edition::Edition::Full);
}

QVariant DemoInstallation::scalar(const QString &sql, const QVariantList &values)
{
    // The statement runs on Database2, the same connection that motor() hands out, so inserts made
    // through motor() are visible here.
    return m_dm->Database2.scalar(sql, values);
}

} // namespace windowtest
