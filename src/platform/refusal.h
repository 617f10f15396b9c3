#pragma once
// What a person is told when the program cannot do what was asked: what could not
// be done and why, in Thai, with what to do about it; which box gets the focus; and
// the driver's or server's own text, which goes to the program's log and never onto
// the screen. The engine makes one from a database error (engine::refusalOf), a
// window shows it with widgets::refuse.
#include <QString>

#include "error.h"

namespace platform {

struct Refusal
{
    QString action; // what could not be done: "บันทึกการชำระเงินไม่ได้"
    QString reason; // why, and what to do
    QString field;  // the column of the box to put right; empty: the focus stays
    QString log;    // the driver's own text, for the log only

    // What the message box says.
    QString text() const { return reason.isEmpty() ? action : action + QLatin1Char('\n') + reason; }
    bool operator==(const Refusal &) const = default;
};

// An error raised by work that knows what it could not do; its message is the
// refusal's text, its driver text stays in refusal().log.
class RefusalError : public Error
{
public:
    explicit RefusalError(Refusal refusal) : Error(refusal.text()), m_refusal(std::move(refusal)) {}
    const Refusal &refusal() const { return m_refusal; }

private:
    Refusal m_refusal;
};

} // namespace platform
