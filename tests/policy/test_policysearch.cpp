// The policy search of the search window and the enquiry: which box decides, the
// condition and order of each edition, run on the data module's MotorQ over a small
// set of policies, on SQLite and on the Firebird server.
#include <gtest/gtest.h>

#include "dm_fixture.h"
#include "policy/policysearch.h"

namespace {

using namespace Qt::StringLiterals;
using policy::SearchBoxes;
using policy::SearchRule;
using edition::Edition;

// Runs every test once per server; SetUp skips the Firebird run when no test server can be
// reached.
class PolicySearch : public testing::TestWithParam<Server>, protected DmFixture
{
protected:
    void SetUp() override
    {
        // start() returns false when the server is unavailable, and the test is then skipped
        // rather than failed.
        if (!start(GetParam()))
            GTEST_SKIP() << "no Firebird test server";
        // Registration and name orders differ from the number order on purpose.
        add(u"12345678"_s, u"กข 3"_s, u"สมชาย"_s, u"ใจดี"_s);
        add(u"12340001"_s, u"กข 9"_s, u"สมหญิง"_s, u"รักษ์ดี"_s);
        // This name carries a quote for the case that searches for "O'".
        add(u"12345679"_s, u"กค 1"_s, u"O'Neil"_s, u"ใจงาม"_s);
        add(u"99000001"_s, u"กข 1"_s, u"ประยุทธ"_s, u"ใจดีมาก"_s);
        // These two rows differ only by Latin letter case in registration, first name and last
        // name, for the case-rule test.
        add(u"55000001"_s, u"Ab 12"_s, u"anna"_s, u"Smith"_s);
        add(u"55000002"_s, u"ab 34"_s, u"Anna"_s, u"smith"_s);
    }
    void add(const QString &polno, const QString &regno, const QString &fname, const QString &lname)
    {
        policy(polno, {{u"REGNO"_s, regno}, {u"FNAME"_s, fname}, {u"LNAME"_s, lname}});
    }
    // The policy numbers found, in the order MotorQ gives them; "-" when nothing ran.
    QStringList found(const SearchBoxes &boxes, SearchRule rule, Edition e)
    {
        // An empty result means no statement was built, as when every box is empty; that is
        // reported as "-".
        const auto statement = policy::policySearch(boxes, rule, e);
        if (!statement)
            return {u"-"_s};
        dm->MotorQ->open(*statement);
        QStringList out;
        // Reads POLNO row by row, so the list keeps the ORDER BY of the statement that the edition
        // chose.
        for (dm->MotorQ->first(); !dm->MotorQ->eof(); dm->MotorQ->next())
            out << dm->MotorQ->value(u"POLNO"_s).toString();
        return out;
    }
};

TEST_P(PolicySearch, BoxesOrdersAndDecidingBox)
{
    const auto Last = SearchRule::LastBoxDecides;
    const auto First = SearchRule::FirstBoxDecides;
    struct Case {
        const char *what;
        SearchBoxes boxes;
        SearchRule rule;
        Edition edition;
        QStringList expected;
    };
    // Eight characters match one number exactly, so "12345670" finds nothing even though its first
    // seven match two policies. Fewer characters match as a prefix. With the search-window rule in
    // Basic, registration and name searches sort by that column ("กข 1" < "กข 3" < "กข 9" gives
    // 99000001, 12345678, 12340001). The Full edition and the enquiry sort by number. When both
    // the number and last-name boxes hold text, only the deciding box filters. A quote searches as
    // itself: "O'" finds O'Neil, and texts with an or clause find nothing.
    const Case cases[] = {
        {"8 characters: that policy", {u"12345678"_s, {}, {}, {}}, Last, Edition::Full, {u"12345678"_s}},
        {"8 characters: no prefix match", {u"1234567"_s + u"0"_s, {}, {}, {}}, First, Edition::Full, {}},
        {"prefix, number order", {u"1234"_s, {}, {}, {}}, Last, Edition::Basic,
         {u"12340001"_s, u"12345678"_s, u"12345679"_s}},
        {"7 digits", {u"1234567"_s, {}, {}, {}}, First, Edition::Full, {u"12345678"_s, u"12345679"_s}},
        {"registration, full: number order", {{}, u"กข"_s, {}, {}}, Last, Edition::Full,
         {u"12340001"_s, u"12345678"_s, u"99000001"_s}},
        {"registration, basic: registration order", {{}, u"กข"_s, {}, {}}, Last, Edition::Basic,
         {u"99000001"_s, u"12345678"_s, u"12340001"_s}},
        {"registration, enquiry in basic: number order", {{}, u"กข"_s, {}, {}}, First, Edition::Basic,
         {u"12340001"_s, u"12345678"_s, u"99000001"_s}},
        {"first name, basic: name order", {{}, {}, u"สม"_s, {}}, Last, Edition::Basic,
         {u"12345678"_s, u"12340001"_s}},
        {"last name, full", {{}, {}, {}, u"ใจดี"_s}, Last, Edition::Full, {u"12345678"_s, u"99000001"_s}},
        {"last name, basic: name order", {{}, {}, {}, u"ใจ"_s}, Last, Edition::Basic,
         {u"12345679"_s, u"12345678"_s, u"99000001"_s}},
        {"all empty: nothing runs", {}, Last, Edition::Full, {u"-"_s}},
        {"all empty in the enquiry", {}, First, Edition::Full, {u"-"_s}},
        {"search window: the last box decides", {u"1234"_s, {}, {}, u"ใจดีมาก"_s}, Last, Edition::Full,
         {u"99000001"_s}},
        {"enquiry: the first box decides", {u"1234"_s, {}, {}, u"ใจดีมาก"_s}, First, Edition::Full,
         {u"12340001"_s, u"12345678"_s, u"12345679"_s}},
        {"a quote is a character", {{}, {}, u"O'"_s, {}}, Last, Edition::Full, {u"12345679"_s}},
        {"a quote in the number box", {u"1' or '1'='1"_s, {}, {}, {}}, First, Edition::Full, {}},
        {"a quote in the registration box", {{}, u"' or ''='"_s, {}, {}}, Last, Edition::Basic, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(found(c.boxes, c.rule, c.edition), c.expected) << c.what;
}

// LIKE compares Latin letters without case on SQLite and with case on Firebird.
TEST_P(PolicySearch, PrefixFollowsTheServersCaseRule)
{
    // Only SQLite is expected to match Latin letters without regard to case.
    const bool caseless = GetParam() == Server::Sqlite;
    const QStringList both{u"55000001"_s, u"55000002"_s};
    // "ab" finds only "ab 34" on Firebird; on SQLite it finds "Ab 12" as well.
    EXPECT_EQ(found({{}, u"ab"_s, {}, {}}, SearchRule::LastBoxDecides, Edition::Full),
              caseless ? both : QStringList{u"55000002"_s});
    // "Ann" matches "Anna" (55000002) but not "anna" unless the server ignores case.
    EXPECT_EQ(found({{}, {}, u"Ann"_s, {}}, SearchRule::FirstBoxDecides, Edition::Full),
              caseless ? both : QStringList{u"55000002"_s});
    EXPECT_EQ(found({{}, {}, {}, u"smith"_s}, SearchRule::LastBoxDecides, Edition::Full),
              caseless ? both : QStringList{u"55000002"_s});
}

// A box filled to the column's width still searches (the pattern is one longer).
TEST_P(PolicySearch, TextAsLongAsTheColumn)
{
    // Ten characters, the width the search must still handle with its extra pattern character.
    add(u"66000001"_s, u"1234567890"_s, u"x"_s, u"y"_s);
    EXPECT_EQ(found({{}, u"1234567890"_s, {}, {}}, SearchRule::LastBoxDecides, Edition::Full),
              QStringList{u"66000001"_s});
    // Seven digits take the prefix path, as in the "7 digits" case above.
    EXPECT_EQ(found({u"6600000"_s, {}, {}, {}}, SearchRule::FirstBoxDecides, Edition::Full),
              QStringList{u"66000001"_s});
}

// serverName gives each instance a readable suffix per server.
INSTANTIATE_TEST_SUITE_P(Servers, PolicySearch, testing::Values(Server::Sqlite, Server::Firebird), serverName);

} // namespace
