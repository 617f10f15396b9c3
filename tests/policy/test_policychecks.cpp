// The policy checks over a plain record: each check in turn, its order, the limits
// of the packages that carry them, and what the amendment leaves out.
#include <gtest/gtest.h>

#include "policy/policychecks.h"

namespace {

using policy::CheckSet;
using policy::MapRecord;

// A policy that passes every check: a private car, code 110.
QVariantMap complete()
{
    // SEAT is 7, the most a 110 allows (the 8-seat case fails). WEIGHT is null because only code
    // 320 asks for a weight. CSIZE is set because a 110 needs an engine size.
    return {{QStringLiteral("PRBPOLNO"), QStringLiteral("P5000001")}, {QStringLiteral("FNAME"), QStringLiteral("สมศักดิ์")},
            {QStringLiteral("ADDR1"), QStringLiteral("10 ถนนสุขุมวิท")}, {QStringLiteral("POSTCODE"), QStringLiteral("10110")},
            {QStringLiteral("CODE"), QStringLiteral("110")},          {QStringLiteral("BRAND"), QStringLiteral("TOYOTA")},
            {QStringLiteral("MODEL"), QStringLiteral("VIOS")},        {QStringLiteral("CYEAR"), QStringLiteral("2007")},
            {QStringLiteral("REGNO"), QStringLiteral("1กข 1234")},   {QStringLiteral("SEAT"), 7},
            {QStringLiteral("CSIZE"), 1500.0},                        {QStringLiteral("WEIGHT"), QVariant()},
            {QStringLiteral("CHASSI"), QStringLiteral("CH880001")}};
}

// One parameter: the values laid over complete(), and the field and message of the first check
// expected to fail.
struct Case
{
    const char *name;
    QVariantMap changes;
    const char *column;       // nullptr: passes
    // A UTF-16 literal, compared after QString::fromUtf16; it is not read when column is null.
    const char16_t *message;
};

// gtest calls this to print a parameter, so a failing case shows its name rather than the bytes of
// the struct.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class PolicyChecks : public testing::TestWithParam<Case>
{
};

TEST_P(PolicyChecks, FirstFailureNamesFieldAndMessage)
{
    QVariantMap values = complete();
    // insert replaces any key already in complete(), so a change to QVariant() leaves the column
    // present but null.
    for (auto it = GetParam().changes.cbegin(); it != GetParam().changes.cend(); ++it)
        values.insert(it.key(), it.value());
    const auto failure = policy::firstFailedCheck(MapRecord(values), CheckSet::Sale);
    if (!GetParam().column) {
        // gtest builds the streamed text only when the expectation fails, which is exactly when
        // failure holds a value, so the dereference runs only then.
        EXPECT_FALSE(failure) << failure->action.toStdString();
        return;
    }
    // ASSERT ends the test here, so the field and action reads below never touch an empty result.
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->field, QString::fromLatin1(GetParam().column));
    EXPECT_EQ(failure->action, QString::fromUtf16(GetParam().message));
}

// Some cases blank a field with E and others with QVariant(); each of these cases expects its
// field to fail.
const QString E; // an empty field
// Builds one brace-initialised map entry, so each change in the case list fits on a line.
#define V(column, value) {QStringLiteral(column), QVariant(value)}

INSTANTIATE_TEST_SUITE_P(
    EachCheck, PolicyChecks,
    testing::Values(
        Case{"complete", {}, nullptr, nullptr},
        Case{"no compulsory number", {V("PRBPOLNO", E)}, "PRBPOLNO", u"กรุณาป้อนเลขกรมธรรม์พรบ."},
        Case{"blank first name", {V("FNAME", QStringLiteral("   "))}, "FNAME", u"กรุณาป้อนชื่อผู้เอาประกัน"},
        Case{"no address", {V("ADDR1", QVariant())}, "ADDR1", u"กรุณาป้อนที่อยู่ผู้เอาประกัน"},
        Case{"no postcode", {V("POSTCODE", E)}, "POSTCODE", u"กรุณาป้อนรหัสไปรษณีย์"},
        Case{"no package", {V("CODE", E)}, "CODE", u"กรุณาป้อนรหัสรถ"},
        Case{"no brand", {V("BRAND", E)}, "BRAND", u"กรุณาป้อนยี่ห้อรถ"},
        Case{"no model", {V("MODEL", E)}, "MODEL", u"กรุณาป้อนรุ่นรถ"},
        Case{"no car year", {V("CYEAR", E)}, "CYEAR", u"กรุณาป้อนปีรถ"},
        Case{"two-digit car year", {V("CYEAR", QStringLiteral("07"))}, "CYEAR", u"ปีรถต้องมี 4 หลัก"},
        Case{"padded two-digit car year", {V("CYEAR", QStringLiteral("07  "))}, "CYEAR", u"ปีรถต้องมี 4 หลัก"},
        Case{"no registration", {V("REGNO", E)}, "REGNO", u"กรุณาป้อนทะเบียนรถ"},
        Case{"no seats", {V("SEAT", QVariant())}, "SEAT", u"กรุณาป้อนจำนวนที่นั่ง"},
        Case{"110 with 8 seats", {V("SEAT", 8)}, "SEAT", u"รหัสรถ 110,120 จำนวนที่นั่งต้องไม่เกิน 7 ที่นั่ง"},
        Case{"120 with 8 seats", {V("CODE", QStringLiteral("120")), V("SEAT", 8)}, "SEAT",
             u"รหัสรถ 110,120 จำนวนที่นั่งต้องไม่เกิน 7 ที่นั่ง"},
        Case{"210 with 20 seats", {V("CODE", QStringLiteral("210")), V("SEAT", 20)}, nullptr, nullptr},
        Case{"210 with 21 seats", {V("CODE", QStringLiteral("210")), V("SEAT", 21)}, "SEAT",
             u"รหัสรถ 210 จำนวนที่นั่งต้องไม่เกิน 20 ที่นั่ง"},
        Case{"320 with 3 seats and 4000 kg, no engine size",
             {V("CODE", QStringLiteral("320")), V("SEAT", 3), V("WEIGHT", 4000.0), V("CSIZE", QVariant())}, nullptr,
             nullptr},
        Case{"320 with 4 seats", {V("CODE", QStringLiteral("320")), V("SEAT", 4), V("WEIGHT", 4000.0)}, "SEAT",
             u"รหัสรถ 320 จำนวนที่นั่งต้องไม่เกิน 3 ที่นั่ง"},
        Case{"320 at 4000.5 kg", {V("CODE", QStringLiteral("320")), V("SEAT", 3), V("WEIGHT", 4000.5)}, "WEIGHT",
             u"รหัสรถ 320 น้ำหนักรถต้องไม่เกิน 4000 กก."},
        Case{"320 without weight", {V("CODE", QStringLiteral("320")), V("SEAT", 3)}, "WEIGHT", u"กรุณาป้อนน้ำหนักรถ"},
        Case{"110 without engine size", {V("CSIZE", QVariant())}, "CSIZE", u"กรุณาป้อนขนาดเครื่องยนต์"},
        Case{"any other code: no limits", {V("CODE", QStringLiteral("230")), V("SEAT", 40), V("CSIZE", QVariant())},
             nullptr, nullptr},
        Case{"no chassis", {V("CHASSI", E)}, "CHASSI", u"กรุณาป้อนเลขตัวถัง"},
        Case{"first failure wins", {V("FNAME", E), V("CHASSI", E), V("SEAT", QVariant())}, "FNAME",
             u"กรุณาป้อนชื่อผู้เอาประกัน"}),
    [](const testing::TestParamInfo<Case> &info) {
        // gtest accepts only letters, digits and underscores in parameter names, so every other
        // character becomes '_'. For example, "110 with 8 seats" becomes "110_with_8_seats". Each
        // sanitised name must stay unique.
        std::string n = info.param.name;
        for (char &c : n)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

// The amendment set drops only the compulsory-number check: the record passes with that number
// empty, and then fails on FNAME once it is blanked too.
TEST(PolicyChecksAmendment, CompulsoryNumberIsNotRequired)
{
    QVariantMap values = complete();
    values.insert(QStringLiteral("PRBPOLNO"), QString());
    EXPECT_FALSE(policy::firstFailedCheck(MapRecord(values), CheckSet::Amendment));
    // Blanks FNAME in the same map that already has PRBPOLNO empty, so the failure reported must
    // come from FNAME and not PRBPOLNO.
    values.insert(QStringLiteral("FNAME"), QString());
    const auto failure = policy::firstFailedCheck(MapRecord(values), CheckSet::Amendment);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->field, QStringLiteral("FNAME"));
}

} // namespace
