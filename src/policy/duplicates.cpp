#include "duplicates.h"

#include "engine/connection.h"
#include "policy/recordaccess.h"

namespace policy {

DuplicateKey DuplicateKey::of(const RecordAccess &policy)
{
    DuplicateKey key;
    key.polno = policy.value(QStringLiteral("POLNO")).toString().trimmed();
    key.effdate = policy.value(QStringLiteral("EFFDATE")).toDate();
    // Compared as typed: trailing blanks of a fixed-width column are not part of it.
    key.regno = policy.value(QStringLiteral("REGNO")).toString();
    key.province = policy.value(QStringLiteral("PROVINCE"));
    key.chassi = policy.value(QStringLiteral("CHASSI")).toString();
    return key;
}

std::optional<QString> findDuplicate(engine::Connection &connection, const DuplicateKey &key)
{
    if (!key.effdate.isValid())
        return std::nullopt;
    const QString within = QStringLiteral("select polno from motor where effdate>=? and effdate<=? and polno<>? ");
    const QVariantList window{key.effdate.addDays(-kDuplicateWindowDays), key.effdate.addDays(kDuplicateWindowDays),
                              key.polno};
    const QVariant byRegistration = connection.scalar(within + QStringLiteral("and regno=? and province=?"),
                                                      window + QVariantList{key.regno, key.province});
    if (byRegistration.isValid() && !byRegistration.isNull())
        return byRegistration.toString().trimmed();
    const QVariant byChassis = connection.scalar(within + QStringLiteral("and chassi=?"), window + QVariantList{key.chassi});
    if (byChassis.isValid() && !byChassis.isNull())
        return byChassis.toString().trimmed();
    return std::nullopt;
}

} // namespace policy
