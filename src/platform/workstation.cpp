#include "workstation.h"

#include <QSysInfo>

namespace platform {

Workstation Workstation::current()
{
    Workstation w;
    w.computer = QSysInfo::machineHostName();
    // Windows names the user in USERNAME, the others in USER (LOGNAME in a login shell).
    for (const char *variable : {"USERNAME", "USER", "LOGNAME"}) {
        w.user = qEnvironmentVariable(variable);
        if (!w.user.isEmpty())
            break;
    }
    if (w.computer.isEmpty())
        w.computer = QStringLiteral("?");
    if (w.user.isEmpty())
        w.user = QStringLiteral("?");
    return w;
}

QString Workstation::text() const
{
    return user + QStringLiteral(" @ ") + computer;
}

} // namespace platform
