#include "cancellation.h"

#include "engine/connection.h"
#include "history.h"
#include "platform/error.h"

namespace policy {

void cancelPolicy(engine::Connection &connection, const QString &polno, const platform::Workstation &who)
{
    changeWithHistory(connection, polno, who, [&] {
        const int changed = connection.exec(QStringLiteral("update motor set status=? where polno=?"),
                                            {QString::fromUtf16(kCancelledStatus), polno});
        // Another counter may have removed the policy since it was found: say so rather
        // than report a cancellation that did not happen.
        if (changed == 0)
            throw platform::Error(QStringLiteral("ไม่พบกรมธรรม์เลขที่ %1").arg(polno));
    });
}

} // namespace policy
