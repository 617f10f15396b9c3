#pragma once
// Waits for each report preview a dialog opens, keeps what it showed and closes it
// the way the user does, so a test sees every run of a dialog's OK button.
#include <QApplication>
#include <QTimer>

#include "reportwriter/preview.h"

class PreviewCatcher
{
public:
    struct Seen
    {
        reportwriter::DisplayList list;
        QString title;
        bool maximised = false;
    };

    PreviewCatcher()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *preview = qobject_cast<reportwriter::PreviewDialog *>(w);
                if (!preview || !preview->isVisible())
                    continue;
                m_seen.append({preview->displayList(), preview->windowTitle(),
                               bool(preview->windowState() & Qt::WindowMaximized)});
                preview->reject();
            }
        });
        m_timer.start();
    }

    const QList<Seen> &seen() const { return m_seen; }
    // The texts of the items of that name on every page of the last preview.
    QStringList lastTexts(const QString &name) const
    {
        QStringList out;
        if (m_seen.isEmpty())
            return out;
        for (const auto &page : m_seen.last().list.pages)
            for (const auto &item : page.items)
                if (item.name == name)
                    out << item.text;
        return out;
    }
    void clear() { m_seen.clear(); }

private:
    QTimer m_timer;
    QList<Seen> m_seen;
};
