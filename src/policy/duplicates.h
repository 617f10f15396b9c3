#pragma once
// A sale is refused as a duplicate when another policy whose effective date lies at
// most 60 days before or after this one's has the same registration number in the
// same province, or the same chassis number in any province. The values are bound
// as typed (a quote is just a character) and the policy itself never counts, so
// the answer does not depend on the order the server returns rows in.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace engine {
class Connection;
}

namespace policy {

class RecordAccess;

struct DuplicateKey
{
    QString polno;     // the policy being sold (may already be stored by a print)
    QDate effdate;     // EFFDATE
    QString regno;     // REGNO
    QVariant province; // PROVINCE
    QString chassi;    // CHASSI

    static DuplicateKey of(const RecordAccess &policy);
};

inline constexpr int kDuplicateWindowDays = 60;

// The number of another policy that makes this one a duplicate, by registration
// first, then by chassis; nothing when there is none or the effective date is empty.
std::optional<QString> findDuplicate(engine::Connection &connection, const DuplicateKey &key);

} // namespace policy
