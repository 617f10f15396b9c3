// The printer-margin store and the margin rules of the range dialog and of the
// basic edition's print-one-policy, against the store's file in a temporary folder.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/marginstore.h"
#include "report/margins.h"
#include "temp_stores.h"

using platform::MarginStore;
using report::FormMargins;
using report::MarginTexts;
using report::PolicyPrint;
using E = edition::Edition;

namespace {

// Builds the three field texts from UTF-8 literals in top, left, length order, so each case fits
// on one line.
MarginTexts mt(const char *top, const char *left, const char *length)
{
    return {QString::fromUtf8(top), QString::fromUtf8(left), QString::fromUtf8(length)};
}

// Reads the six names in a fixed order: the schedule's three, then the sticker's three. EXPECT_EQ
// against kDefaults or another expected list compares element by element, so any expected list
// must follow the same order.
QList<QPair<QString, QString>> all(const MarginStore &s)
{
    QList<QPair<QString, QString>> out;
    for (const QString &name : {MarginStore::Margintop, MarginStore::Marginleft, MarginStore::Length,
                                MarginStore::Margintop2, MarginStore::Marginleft2, MarginStore::Length2})
        out.append({name, s.value(name)});
    return out;
}

// The six texts createReg writes when it creates the key, listed in the order all() reads them.
// EXPECT_EQ(all(store), kDefaults) therefore holds only when every one of the six names carries
// exactly these texts.
const QList<QPair<QString, QString>> kDefaults{
    {QStringLiteral("Margintop"), QStringLiteral("0.17")}, {QStringLiteral("Marginleft"), QStringLiteral("0.28")},
    {QStringLiteral("Length"), QStringLiteral("12")},      {QStringLiteral("Margintop2"), QStringLiteral("0.25")},
    {QStringLiteral("Marginleft2"), QStringLiteral("0.25")}, {QStringLiteral("Length2"), QStringLiteral("5")}};

} // namespace

// createReg returns true only when it creates the key. Once a key exists it returns false and
// leaves the stored values as they are.
TEST(MarginStore, CreateRegWritesTheSixDefaultsOnlyWhenTheKeyIsMissing)
{
    TempStores stores;
    MarginStore store;
    EXPECT_FALSE(store.keyExists());
    EXPECT_TRUE(store.createReg());
    EXPECT_EQ(all(store), kDefaults);

    // write sets only the names it is given, so after this call Margintop holds 0.5 and the other
    // five keep their defaults; createReg must then return false because the key exists, and must
    // not rewrite the defaults over the new value.
    store.write({{MarginStore::Margintop, QStringLiteral("0.5")}});
    EXPECT_FALSE(store.createReg());
    EXPECT_EQ(MarginStore().value(MarginStore::Margintop), QStringLiteral("0.5")); // read back from the file
    EXPECT_EQ(store.value(MarginStore::Length), QStringLiteral("12"));
}

TEST(MarginStore, AStoreThatCannotBeWrittenRaisesAndStaysMissing)
{
    TempStores stores;
    QFile blocker(stores.path(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    MarginStore store(stores.path(QStringLiteral("blocked/margins.ini")));
    EXPECT_THROW(store.createReg(), platform::Error);
    EXPECT_FALSE(store.keyExists());
}

// What the dialog shows, by edition, form and what the store held before.
struct ShowCase
{
    const char *name;
    E edition;
    PolicyPrint form;
    QList<QPair<QString, QString>> stored;   // empty: no key
    // The three texts marginsOnShow must return for the dialog's fields.
    MarginTexts shown;
    // Whether the store has a key after marginsOnShow returns, checked with keyExists.
    bool keyAfter;
    QList<QPair<QString, QString>> storeAfter; // when keyAfter
};

class MarginsOnShow : public ::testing::TestWithParam<ShowCase>
{
};

// The store is written before the call only when the case has stored pairs. Each storeAfter pair
// is looked up in all(), so it is a subset check: names a case does not list go unchecked.
TEST_P(MarginsOnShow, FieldsAndStore)
{
    const ShowCase &c = GetParam();
    TempStores stores;
    MarginStore store;
    if (!c.stored.isEmpty())
        store.write(c.stored);
    EXPECT_EQ(report::marginsOnShow(c.form, store, c.edition), c.shown);
    EXPECT_EQ(store.keyExists(), c.keyAfter);
    if (c.keyAfter) {
        const auto after = all(store);
        for (const auto &v : c.storeAfter)
            EXPECT_TRUE(after.contains(v)) << v.first.toStdString();
    }
}

// Holds only the schedule's three names; none of the sticker's names ending in 2 are set.
const QList<QPair<QString, QString>> kFullSchedule{{QStringLiteral("Margintop"), QStringLiteral("0.4")},
                                                    {QStringLiteral("Marginleft"), QStringLiteral("0.3")},
                                                    {QStringLiteral("Length"), QStringLiteral("15.5")}};

// The lambda names each case after ShowCase::name, so those names must be unique and valid test
// names. Compare FullOtherFormStored with BasicStored: both store only the schedule. The full
// edition shows the sticker's design values, 0.25, 0.25 and 4.995. The basic edition shows the
// stored sticker texts, which are absent, so all three fields are empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarginsOnShow,
    ::testing::Values(
        // first start of the full edition: design values, the key is not created
        ShowCase{"FullFirstSchedule", E::Full, PolicyPrint::Schedule, {}, mt("0.25", "0.25", "16"), false, {}},
        ShowCase{"FullFirstSticker", E::Full, PolicyPrint::Sticker, {}, mt("0.25", "0.25", "4.995"), false, {}},
        ShowCase{"FullStored", E::Full, PolicyPrint::Schedule, kFullSchedule, mt("0.4", "0.3", "15.5"), true, {}},
        // only the schedule's values are stored: the sticker shows its design values
        ShowCase{"FullOtherFormStored", E::Full, PolicyPrint::Sticker, kFullSchedule, mt("0.25", "0.25", "4.995"),
                 true, {}},
        // first start of the basic edition: the six defaults are created, the fields
        // show the design values
        ShowCase{"BasicFirstSchedule", E::Basic, PolicyPrint::Schedule, {}, mt("0.05", "0.25", "12"), true, kDefaults},
        ShowCase{"BasicFirstSticker", E::Basic, PolicyPrint::Sticker, {}, mt("0.25", "0.25", "4.995"), true, kDefaults},
        // a key that opens shows its texts as they are, missing ones empty
        ShowCase{"BasicStored", E::Basic, PolicyPrint::Sticker, kFullSchedule, mt("", "", ""), true, kFullSchedule}),
    [](const auto &info) { return std::string(info.param.name); });

// Accepted cases: surrounding blanks are ignored, and a bare leading or trailing point is allowed,
// so " 0.5 " gives 0.5, ".3" gives 0.3 and "12." gives 12. Zero is a valid margin but not a valid
// length. Refused cases: an empty field, letters, a comma decimal, an exponent as in "1e2", and a
// negative number.
TEST(MarginFields, UsableNumbersAndRefusals)
{
    struct Case
    {
        MarginTexts texts;
        int refusedField;      // -1 accepted
        FormMargins margins;   // when accepted
    };
    const Case cases[] = {
        {mt("0.25", "0.25", "16"), -1, {0.25, 0.25, 16}},
        {mt(" 0.5 ", ".3", "12."), -1, {0.5, 0.3, 12}},
        {mt("0", "0", "4.995"), -1, {0, 0, 4.995}},
        {mt("", "0.25", "16"), 0, {}},
        {mt("0.25", "abc", "16"), 1, {}},
        {mt("0.25", "0.25", "0,5"), 2, {}},
        {mt("1e2", "0.25", "16"), 0, {}},
        {mt("0.25", "-0.1", "16"), 1, {}},
        {mt("0.25", "0.25", "0"), 2, {}},
        {mt("0.25", "0.25", ""), 2, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.texts.top.toStdString() + "|" + c.texts.left.toStdString() + "|" + c.texts.length.toStdString());
        // refuseMargins and toMargins must agree on every case: when refuseMargins returns
        // nothing, toMargins yields the numbers; when it returns a refusal, toMargins throws
        // platform::Error.
        const auto refusal = report::refuseMargins(c.texts);
        if (c.refusedField < 0) {
            EXPECT_FALSE(refusal.has_value());
            EXPECT_EQ(report::toMargins(c.texts), c.margins);
        } else {
            ASSERT_TRUE(refusal.has_value());
            // refusedField indexes both kMarginFields and kMarginLabels, with 0 for top, 1 for
            // left and 2 for length. The refusal names its field and its message begins with that
            // field's label.
            EXPECT_EQ(refusal->field, QString::fromLatin1(report::kMarginFields[size_t(c.refusedField)]));
            EXPECT_TRUE(refusal->text().startsWith(report::kMarginLabels[size_t(c.refusedField)]))
                << refusal->text().toStdString();
            EXPECT_THROW(report::toMargins(c.texts), platform::Error);
        }
    }
}

// storeMargins writes the sticker under the names ending in 2 and the schedule under the plain
// names. Storing the schedule second leaves the sticker's values intact, as all six values show.
TEST(MarginFields, StoredUnderTheFormsOwnNames)
{
    TempStores stores;
    MarginStore store;
    report::storeMargins(PolicyPrint::Sticker, mt("0.3", "0.2", "5"), store);
    report::storeMargins(PolicyPrint::Schedule, mt("0.5", "0.25", "16"), store);
    EXPECT_EQ(all(store), (QList<QPair<QString, QString>>{{QStringLiteral("Margintop"), QStringLiteral("0.5")},
                                                           {QStringLiteral("Marginleft"), QStringLiteral("0.25")},
                                                           {QStringLiteral("Length"), QStringLiteral("16")},
                                                           {QStringLiteral("Margintop2"), QStringLiteral("0.3")},
                                                           {QStringLiteral("Marginleft2"), QStringLiteral("0.2")},
                                                           {QStringLiteral("Length2"), QStringLiteral("5")}}));
}

TEST(StoredMargins, BasicEditionAppliesAllSixOrCreatesTheDefaults)
{
    TempStores stores;
    MarginStore store;
    {
        report::TReport2 r(E::Basic);
        report::applyStoredMargins(r, store); // no key: created, design values stay
        EXPECT_EQ(all(store), kDefaults);
        EXPECT_EQ(r.margins(PolicyPrint::Schedule), (FormMargins{0.05, 0.25, 12}));
        EXPECT_EQ(r.margins(PolicyPrint::Sticker), (FormMargins{0.25, 0.25, 4.995}));
    }
    {
        report::TReport2 r(E::Basic);
        report::applyStoredMargins(r, store); // the defaults now apply
        EXPECT_EQ(r.margins(PolicyPrint::Schedule), (FormMargins{0.17, 0.28, 12}));
        EXPECT_EQ(r.margins(PolicyPrint::Sticker), (FormMargins{0.25, 0.25, 5}));
    }
}

TEST(StoredMargins, AMissingValueKeepsTheDesignValueAndABadOneIsNamed)
{
    TempStores stores;
    MarginStore store;
    // the full edition's dialog stored the schedule only
    store.write({{MarginStore::Margintop, QStringLiteral("0.5")},
                 {MarginStore::Marginleft, QStringLiteral("0.3")},
                 {MarginStore::Length, QStringLiteral("11")}});
    report::TReport2 r(E::Basic);
    report::applyStoredMargins(r, store);
    EXPECT_EQ(r.margins(PolicyPrint::Schedule), (FormMargins{0.5, 0.3, 11}));
    EXPECT_EQ(r.margins(PolicyPrint::Sticker), (FormMargins{0.25, 0.25, 4.995}));

    // Only Marginleft2 is added, on top of the three schedule values already stored; the sticker's
    // other two names stay missing.
    store.write({{MarginStore::Marginleft2, QStringLiteral("abc")}});
    report::TReport2 bad(E::Basic);
    // A try/catch is used instead of EXPECT_THROW so the message can be checked for the name of
    // the stored value that failed.
    try {
        report::applyStoredMargins(bad, store);
        ADD_FAILURE() << "a stored margin that is no number was applied";
    } catch (const platform::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Marginleft2"))) << e.message().toStdString();
    }
}
