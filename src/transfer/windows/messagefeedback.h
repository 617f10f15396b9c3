#pragma once
// A send's or a receive's messages shown through the program's message boxes.
#include "transfer/feedback.h"
#include "widgets/messages.h"

namespace transferwindows {

class MessageFeedback : public transfer::Feedback
{
public:
    void error(const QString &text) override { widgets::messages().error(text); }
    void information(const QString &text) override { widgets::messages().information(text); }
    bool retry(const QString &text) override { return widgets::messages().questionOkCancel(text); }
    void dayStarted(const QDate &, int, int) override {}
};

} // namespace transferwindows
