#pragma once
// Cancelling a stored policy: only its STATUS becomes "C". The row keeps every
// amount, its stock number stays used and its payments stay; reports and derived
// fields recognise the cancelled policy by its status. Cancelling a cancelled
// policy sets "C" again. The change is recorded in the policy's history.
#include <QString>

#include "platform/workstation.h"

namespace engine {
class Connection;
}

namespace policy {

inline constexpr char16_t kCancelledStatus[] = u"C";

// Sets STATUS "C" on the policy, with its history, in one transaction. Raises
// platform::Error when no stored policy has that number (nothing is changed then),
// engine::DbError when the database refuses.
void cancelPolicy(engine::Connection &connection, const QString &polno, const platform::Workstation &who);

} // namespace policy
