#pragma once
// The tests' Messages: keeps every message shown and answers questions from a
// script (Yes / OK unless told otherwise). Installed for its lifetime.
#include <QList>
#include <QString>
#include <functional>
#include <utility>

#include "qt_printers.h"
#include "widgets/messages.h"

struct RecordedMessage {
    widgets::MessageKind kind;
    QString text;
    widgets::MessageIcon icon = widgets::MessageIcon::Error;
};

class RecordingMessages : public widgets::Messages
{
public:
    RecordingMessages() { install(this); }
    ~RecordingMessages() override { install(nullptr); }

    void error(const QString &text) override { m_shown.append({widgets::MessageKind::Error, text}); }
    void information(const QString &text, widgets::MessageIcon icon = widgets::MessageIcon::Information) override
    {
        m_shown.append({widgets::MessageKind::Information, text, icon});
    }
    void warning(const QString &text) override
    {
        m_shown.append({widgets::MessageKind::Warning, text, widgets::MessageIcon::Warning});
    }
    bool questionYesNo(const QString &text, widgets::MessageIcon icon = widgets::MessageIcon::Confirmation) override
    {
        return answer(widgets::MessageKind::QuestionYesNo, text, icon);
    }
    bool questionOkCancel(const QString &text) override
    {
        return answer(widgets::MessageKind::QuestionOkCancel, text, widgets::MessageIcon::Confirmation);
    }

    // Runs `act` once while the next question is up: what another counter does
    // meanwhile.
    void whileNextQuestion(std::function<void()> act) { m_whileAsking = std::move(act); }
    // Answers for the next questions, in order; when they run out the answer is yes.
    void answerNext(std::initializer_list<bool> answers) { m_answers.append(answers); }
    const QList<RecordedMessage> &shown() const { return m_shown; }
    QStringList texts() const
    {
        QStringList out;
        for (const auto &m : m_shown)
            out << m.text;
        return out;
    }
    QString last() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    void clear() { m_shown.clear(); }

private:
    bool answer(widgets::MessageKind kind, const QString &text, widgets::MessageIcon icon)
    {
        m_shown.append({kind, text, icon});
        if (auto act = std::exchange(m_whileAsking, {}))
            act();
        return m_answers.isEmpty() ? true : m_answers.takeFirst();
    }
    QList<RecordedMessage> m_shown;
    QList<bool> m_answers;
    std::function<void()> m_whileAsking;
};
