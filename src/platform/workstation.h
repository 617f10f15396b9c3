#pragma once
// Who works at this counter: the computer's name and the operating-system user
// logged on to it. The policy history and the send ledger record it with each entry.
#include <QString>

namespace platform {

struct Workstation
{
    QString computer;
    QString user;

    // The running program's computer and user; "?" for a name the system does not give.
    static Workstation current();
    // "user @ computer", as the history windows show it.
    QString text() const;
};

} // namespace platform
