/*
 * Validates a policy record against a fixed table of checks and turns the first failure into a
 * Refusal naming the column to focus. Each check pairs a column and a Thai message with a
 * predicate over the record, and checks marked sale-only run only for CheckSet::Sale. The helpers
 * read values by column name and trim text, so a field of blanks counts as empty.
 */
#include "policychecks.h"

#include <array>

namespace policy {

namespace {

QString text(const RecordAccess &policy, const char *column)
{
    return policy.value(QString::fromLatin1(column)).toString().trimmed();
}

bool empty(const RecordAccess &policy, const char *column)
{
    return text(policy, column).isEmpty();
}

double number(const RecordAccess &policy, const char *column)
{
    // Text that is not a number also gives 0, so it never exceeds a seat or weight limit.
    return policy.value(QString::fromLatin1(column)).toDouble(); // empty counts as 0
}

bool codeIn(const RecordAccess &policy, std::initializer_list<const char *> codes)
{
    // CODE is matched exactly after trimming, so "110" and " 110 " match but "0110" does not.
    const QString code = text(policy, "CODE");
    for (const char *c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

// saleOnly limits a check to CheckSet::Sale; fails returns true when the record breaks the rule.
struct Check
{
    bool saleOnly;
    const char *column;
    const char16_t *message;
    bool (*fails)(const RecordAccess &);
};

// In the order they run.
const std::array<Check, 18> kChecks{{
    {true, "PRBPOLNO", u"กรุณาป้อนเลขกรมธรรม์พรบ.", [](const RecordAccess &p) { return empty(p, "PRBPOLNO"); }},
    {false, "FNAME", u"กรุณาป้อนชื่อผู้เอาประกัน", [](const RecordAccess &p) { return empty(p, "FNAME"); }},
    {false, "ADDR1", u"กรุณาป้อนที่อยู่ผู้เอาประกัน", [](const RecordAccess &p) { return empty(p, "ADDR1"); }},
    {false, "POSTCODE", u"กรุณาป้อนรหัสไปรษณีย์", [](const RecordAccess &p) { return empty(p, "POSTCODE"); }},
    {false, "CODE", u"กรุณาป้อนรหัสรถ", [](const RecordAccess &p) { return empty(p, "CODE"); }},
    {false, "BRAND", u"กรุณาป้อนยี่ห้อรถ", [](const RecordAccess &p) { return empty(p, "BRAND"); }},
    {false, "MODEL", u"กรุณาป้อนรุ่นรถ", [](const RecordAccess &p) { return empty(p, "MODEL"); }},
    {false, "CYEAR", u"กรุณาป้อนปีรถ", [](const RecordAccess &p) { return empty(p, "CYEAR"); }},
    {false, "CYEAR", u"ปีรถต้องมี 4 หลัก", [](const RecordAccess &p) { return text(p, "CYEAR").size() != 4; }},
    {false, "REGNO", u"กรุณาป้อนทะเบียนรถ", [](const RecordAccess &p) { return empty(p, "REGNO"); }},
    {false, "SEAT", u"กรุณาป้อนจำนวนที่นั่ง", [](const RecordAccess &p) { return empty(p, "SEAT"); }},
    {false, "SEAT", u"รหัสรถ 110,120 จำนวนที่นั่งต้องไม่เกิน 7 ที่นั่ง",
     [](const RecordAccess &p) { return codeIn(p, {"110", "120"}) && number(p, "SEAT") > 7; }},
    {false, "SEAT", u"รหัสรถ 210 จำนวนที่นั่งต้องไม่เกิน 20 ที่นั่ง",
     [](const RecordAccess &p) { return codeIn(p, {"210"}) && number(p, "SEAT") > 20; }},
    {false, "SEAT", u"รหัสรถ 320 จำนวนที่นั่งต้องไม่เกิน 3 ที่นั่ง",
     [](const RecordAccess &p) { return codeIn(p, {"320"}) && number(p, "SEAT") > 3; }},
    {false, "CSIZE", u"กรุณาป้อนขนาดเครื่องยนต์",
     [](const RecordAccess &p) { return codeIn(p, {"110", "120"}) && empty(p, "CSIZE"); }},
    {false, "WEIGHT", u"กรุณาป้อนน้ำหนักรถ", [](const RecordAccess &p) { return codeIn(p, {"320"}) && empty(p, "WEIGHT"); }},
    {false, "WEIGHT", u"รหัสรถ 320 น้ำหนักรถต้องไม่เกิน 4000 กก.",
     [](const RecordAccess &p) { return codeIn(p, {"320"}) && number(p, "WEIGHT") > 4000; }},
    {false, "CHASSI", u"กรุณาป้อนเลขตัวถัง", [](const RecordAccess &p) { return empty(p, "CHASSI"); }},
}};

} // namespace

// The table order decides which message is shown. A blank CYEAR fails the "enter the year" check
// before the four-character check, and car code 110 with SEAT "9" is refused for its seat count
// only once every earlier column is filled.
std::optional<platform::Refusal> firstFailedCheck(const RecordAccess &policy, CheckSet set)
{
    for (const Check &check : kChecks) {
        if (check.saleOnly && set != CheckSet::Sale)
            continue;
        if (check.fails(policy))
            return platform::Refusal{QString::fromUtf16(check.message), {}, QString::fromLatin1(check.column), {}};
    }
    return std::nullopt;
}

} // namespace policy
