// The sale's rules over a plain record: the values a new sale starts with in each
// edition, what a store or a print does after the checks (sale and amendment), the
// copy from the compulsory policy and the back-dating rule.
#include <gtest/gtest.h>

#include "policy/sale.h"

namespace {

using namespace Qt::StringLiterals;
using policy::CheckSet;
using policy::Completion;
using policy::MapRecord;

// Stored dates run 543 years ahead of the clock's year; compare the inserted timestamp in the sale
// start below with this day.
const QDate kToday(2550, 5, 27);

TEST(NewSale, DefaultsOfEachEdition)
{
    // The sale start holds today, a time text, the claimed number with its RECDATE, and the
    // insertion timestamp.
    const policy::SaleStart start{kToday, u"14:35"_s, {u"50000001"_s, QDate(2550, 1, 3)},
                                  QDateTime(QDate(2007, 5, 27), QTime(14, 35, 10))};
    // Every edition writes these ten values. The time text is expected under CAR_SIZE, and the
    // number and RECDATE come from the claimed stock entry.
    const QVariantMap common = {{u"KEYDATE"_s, kToday},      {u"POLDATE"_s, kToday},    {u"EFFDATE"_s, kToday},
                                {u"MOTORTYPE"_s, u"1"_s},    {u"PROVINCE"_s, 1},        {u"POLTYP"_s, u"0"_s},
                                {u"CASH"_s, u"0"_s},         {u"CAR_SIZE"_s, u"14:35"_s}, {u"POLNO"_s, u"50000001"_s},
                                {u"RECDATE"_s, QDate(2550, 1, 3)}};
    // Only the Basic edition adds TRANSFER and the insertion timestamp.
    QVariantMap basic = common;
    basic.insert(u"TRANSFER"_s, u"N"_s);
    basic.insert(u"T_INSERT"_s, start.inserted);
    for (const auto &[edition, expected] : {std::pair{edition::Edition::Full, common}, std::pair{edition::Edition::Basic, basic}}) {
        MapRecord row;
        policy::fillNewSale(row, start, edition);
        // The whole map is compared, so any extra column the fill writes also fails.
        EXPECT_EQ(row.values(), expected) << (edition == edition::Edition::Full ? "full" : "basic");
    }
}

// A policy that passes every check, with a compulsory premium so that a store marks
// it, keyed by the direct sale (whose discounts are typed).
QVariantMap complete()
{
    // NETPREM 1000 plus prbnetprem 600, with no fee, payment or commission, rates to the 1600
    // outstanding that the store cases expect. The nonzero prbprem is what makes a store write A.
    return {{u"PRBPOLNO"_s, u"P5000001"_s}, {u"FNAME"_s, u"สมศักดิ์"_s}, {u"ADDR1"_s, u"10 ถนนสุขุมวิท"_s},
            {u"POSTCODE"_s, u"10110"_s},   {u"CODE"_s, u"110"_s},      {u"BRAND"_s, u"TOYOTA"_s},
            {u"MODEL"_s, u"VIOS"_s},       {u"CYEAR"_s, u"2007"_s},    {u"REGNO"_s, u"1กข 1234"_s},
            {u"SEAT"_s, 7},                {u"CSIZE"_s, 1500.0},       {u"CHASSI"_s, u"CH880001"_s},
            {u"NETPREM"_s, 1000.0},        {u"prbnetprem"_s, 600.0},   {u"prbprem"_s, 600.0},
            {u"FEE"_s, 0.0},               {u"PAID"_s, 0.0},           {u"AGENT"_s, u"0001"_s},
            {u"STATUS"_s, u"C"_s}};
}

TEST(CompletePolicy, ChecksFirstThenTheRatingsLastStep)
{
    // Empty package and agent records; the policy's own AGENT value is what keeps its typed
    // discounts.
    const MapRecord package, agent;
    struct Case
    {
        const char *what;
        QVariantMap changes;
        CheckSet set;
        Completion completion;
        // What the duplicate-search callback returns: a stored policy number, or nothing.
        std::optional<QString> duplicateOf;
        std::optional<platform::Refusal> failure;
        QVariantMap written; // the values the completion wrote (checked only without failure)
    };
    // Print writes no A and no OUTSTANDING, and an amendment store keeps STATUS "C". A check
    // failure is refused before the duplicate search, while a duplicate refusal has an empty
    // field. The amendment never refuses a duplicate.
    const Case cases[] = {
        {"sale, store: marked, rated, status cleared", {}, CheckSet::Sale, Completion::Store, {}, {},
         {{u"A"_s, u"1"_s}, {u"OUTSTANDING"_s, 1600.0}, {u"STATUS"_s, QString()}}},
        {"sale, print: not rated yet", {}, CheckSet::Sale, Completion::Print, {}, {}, {{u"STATUS"_s, QString()}}},
        {"amendment, store: a cancelled policy stays cancelled", {}, CheckSet::Amendment, Completion::Store, {}, {},
         {{u"A"_s, u"1"_s}, {u"OUTSTANDING"_s, 1600.0}}},
        {"a failed check: nothing written", {{u"FNAME"_s, u" "_s}}, CheckSet::Sale, Completion::Store, {},
         platform::Refusal{u"กรุณาป้อนชื่อผู้เอาประกัน"_s, {}, u"FNAME"_s, {}}, {}},
        {"the check comes before the duplicate", {{u"PRBPOLNO"_s, QString()}}, CheckSet::Sale, Completion::Store,
         u"50000009"_s, platform::Refusal{u"กรุณาป้อนเลขกรมธรรม์พรบ."_s, {}, u"PRBPOLNO"_s, {}}, {}},
        {"a duplicate sale names no box", {}, CheckSet::Sale, Completion::Print, u"50000009"_s,
         platform::Refusal{policy::kDuplicateMessage, {}, QString(), {}}, {}},
        {"the amendment knows no duplicate", {}, CheckSet::Amendment, Completion::Print, u"50000009"_s, {}, {}},
    };
    for (const Case &c : cases) {
        QVariantMap before = complete();
        for (auto it = c.changes.cbegin(); it != c.changes.cend(); ++it)
            before.insert(it.key(), it.value());
        MapRecord row(before);
        // Counts calls to the callback, so the test can tell when the stored policies were
        // searched.
        int searched = 0;
        const auto failure = policy::completePolicy({row, package, agent}, c.set, c.completion, [&] {
            ++searched;
            return c.duplicateOf;
        });
        // The stored policies are searched only for a sale that passed its checks.
        EXPECT_EQ(searched, c.set == CheckSet::Sale && (!failure || failure->field.isEmpty()) ? 1 : 0) << c.what;
        // Compares the whole refusal, so message, field and the other parts must all match.
        EXPECT_EQ(failure, c.failure) << c.what;
        if (failure) {
            // A refusal leaves every value of the row as it was before the completion.
            EXPECT_EQ(row.values(), before) << c.what;
            continue;
        }
        for (auto it = c.written.cbegin(); it != c.written.cend(); ++it)
            EXPECT_EQ(row.value(it.key()), it.value()) << c.what << " " << it.key().toStdString();
        // A must be absent, not merely empty, whenever the case does not expect it written.
        if (!c.written.contains(u"A"_s))
            EXPECT_FALSE(row.values().contains(u"A"_s)) << c.what;
        // STATUS keeps complete()'s "C" unless the case expects it cleared.
        if (!c.written.contains(u"STATUS"_s))
            EXPECT_EQ(row.value(u"STATUS"_s), u"C"_s) << c.what;
    }
}

TEST(FillFromCompulsory, CopiesFifteenValuesAndNothingElse)
{
    // PRBTYPE is read into MOTORTYPE, while the compulsory policy's own POLNO and PREM are not
    // copied.
    QVariantMap compulsory = {{u"PRBTYPE"_s, u"2"_s}, {u"POLNO"_s, u"P5000001"_s}, {u"PREM"_s, 600.0}};
    // These 14 columns plus MOTORTYPE make the 15 values.
    const QStringList copied = {u"PREFIX"_s, u"FNAME"_s,  u"LNAME"_s,  u"ADDR1"_s, u"ADDR2"_s,
                                u"PROVINCE"_s, u"POSTCODE"_s, u"BRAND"_s, u"REGNO"_s, u"SEAT"_s,
                                u"CSIZE"_s, u"WEIGHT"_s, u"CHASSI"_s, u"MOTORNO"_s};
    // Each value is its own column name in lower case, so a value copied into the wrong column
    // would show in the comparison.
    for (const QString &c : copied)
        compulsory.insert(c, c.toLower());
    // The stale PREFIX must be overwritten, and POLNO must survive.
    MapRecord policy({{u"POLNO"_s, u"50000001"_s}, {u"PREFIX"_s, u"old"_s}});
    policy::fillFromCompulsory(policy, MapRecord(compulsory));

    QVariantMap expected = {{u"POLNO"_s, u"50000001"_s}, {u"MOTORTYPE"_s, u"2"_s}};
    for (const QString &c : copied)
        expected.insert(c, c.toLower());
    EXPECT_EQ(policy.values(), expected);
    EXPECT_EQ(policy.values().size(), 16); // its own number and the 15 values
}

TEST(BackDating, OnlyACoverStartingBeforeTodayIsRefused)
{
    struct Case
    {
        QVariant effective;
        QDate today;
        bool refused;
    };
    // Refused only when the effective date is before today. The same day and a later day pass, and
    // a missing effective date or a missing today also passes.
    const Case cases[] = {
        {kToday.addDays(-1), kToday, true},  {kToday, kToday, false},    {kToday.addDays(1), kToday, false},
        {QVariant(), kToday, false},         {kToday.addDays(-1), QDate(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(policy::isBackDated(MapRecord({{u"EFFDATE"_s, c.effective}}), c.today), c.refused)
            << c.effective.toString().toStdString() << " on " << c.today.toString().toStdString();
}

} // namespace
