#pragma once
// What a send or a receive tells the person at the counter while it works. The
// windows answer through the program's message boxes and show the progress.
#include <QDate>
#include <QString>

#include "platform/log.h"
#include "platform/refusal.h"

namespace transfer {

class Feedback
{
public:
    virtual ~Feedback() = default;
    virtual void error(const QString &text) = 0;
    // What could not be done: the driver's text to the program's log, the words as
    // an error.
    void refuse(const platform::Refusal &refusal)
    {
        if (!refusal.log.isEmpty())
            platform::writeLog(refusal.action, refusal.log);
        error(refusal.text());
    }
    virtual void information(const QString &text) = 0;
    // An error box with OK and Cancel; true for OK.
    virtual bool retry(const QString &text) = 0;
    // The FTP send starts day `number` of `count` (counted from 1).
    virtual void dayStarted(const QDate &day, int number, int count) = 0;
};

} // namespace transfer
