#pragma once
// Closes the print previews that the code under test opens modally, the way a
// person would after looking at them, and keeps what each one showed. Header only:
// for tests that link the report writer.
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "reportwriter/preview.h"

class PreviewCatcher
{
public:
    // `look` (optional) sees each preview on screen before it is closed.
    explicit PreviewCatcher(std::function<void(reportwriter::PreviewDialog &)> look = {})
        : m_look(std::move(look))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    // What the previews showed, in the order they were opened.
    const QList<reportwriter::DisplayList> &shown() const { return m_shown; }
    int count() const { return int(m_shown.size()); }
    const reportwriter::DisplayList &last() const { return m_shown.last(); }

private:
    void poll()
    {
        auto *preview = qobject_cast<reportwriter::PreviewDialog *>(QApplication::activeModalWidget());
        if (!preview || !preview->isVisible() || preview == m_closing)
            return;
        m_closing = preview;
        m_shown.append(preview->displayList());
        if (m_look)
            m_look(*preview);
        preview->reject();
    }

    std::function<void(reportwriter::PreviewDialog &)> m_look;
    QTimer m_timer;
    QList<reportwriter::DisplayList> m_shown;
    QPointer<reportwriter::PreviewDialog> m_closing;
};
