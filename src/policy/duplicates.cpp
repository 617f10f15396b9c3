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
    // One statement finds both kinds and tells them apart: on a server every statement
    // is a round trip, and outside a held read a transaction of its own. The reads of
    // the save that follow (the agent's row) share the held read.
    connection.holdRead();
    engine::Rows rows = connection.select(
        QStringLiteral("select polno, case when regno=? and province=? then 0 else 1 end from motor "
                       "where effdate>=? and effdate<=? and polno<>? and ((regno=? and province=?) or chassi=?)"),
        {key.regno, key.province, key.effdate.addDays(-kDuplicateWindowDays), key.effdate.addDays(kDuplicateWindowDays),
         key.polno, key.regno, key.province, key.chassi});
    std::optional<QString> byChassis;
    while (rows.next()) {
        const QString polno = rows.value(0).toString().trimmed();
        if (rows.value(1).toInt() == 0)
            return polno;
        if (!byChassis)
            byChassis = polno;
    }
    return byChassis;
}

} // namespace policy
