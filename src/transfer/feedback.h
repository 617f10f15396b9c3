#pragma once
// What a send or a receive tells the person at the counter while it works. The
// windows answer through the program's message boxes and show the progress.
#include <QDate>
#include <QString>

namespace transfer {

class Feedback
{
public:
    virtual ~Feedback() = default;
    virtual void error(const QString &text) = 0;
    virtual void information(const QString &text) = 0;
    // An error box with OK and Cancel; true for OK.
    virtual bool retry(const QString &text) = 0;
    // The FTP send starts day `number` of `count` (counted from 1).
    virtual void dayStarted(const QDate &day, int number, int count) = 0;
};

} // namespace transfer
