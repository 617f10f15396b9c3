// The filter text as a pure function: what each way of writing a filter gives.
#include <gtest/gtest.h>

#include "engine/filtertext.h"

namespace {

using engine::FilterTerm;
using engine::parseFilterText;

TEST(FilterText, TermsOfEachWayOfWritingAFilter)
{
    struct Case {
        const char16_t *text;
        QList<FilterTerm> terms;
    };
    const Case cases[] = {
        {u"Polno=12345678", {{u"Polno"_qs, u"12345678"_qs}}},
        {u"STATUS='0'", {{u"STATUS"_qs, u"0"_qs}}},
        {u"AGENT = \"1001\" and STATUS='C'", {{u"AGENT"_qs, u"1001"_qs}, {u"STATUS"_qs, u"C"_qs}}},
        {u"A=1 AND B=2", {{u"A"_qs, u"1"_qs}, {u"B"_qs, u"2"_qs}}},
        {u"NAME='fish and chips' and X=1", {{u"NAME"_qs, u"fish and chips"_qs}, {u"X"_qs, u"1"_qs}}},
        {u"NAME='O''Brien'", {{u"NAME"_qs, u"O'Brien"_qs}}},
        {u"NAME='a=b'", {{u"NAME"_qs, u"a=b"_qs}}},
        {u"FNAME='สมชาย'", {{u"FNAME"_qs, u"สมชาย"_qs}}},
        {u"X=", {{u"X"_qs, QString()}}},
        {u"   ", {}},
    };
    for (const Case &c : cases) {
        const auto terms = parseFilterText(QString::fromUtf16(c.text));
        ASSERT_TRUE(terms.has_value()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(*terms, c.terms) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(FilterText, TextThatIsNoEqualityIsRefused)
{
    // A field is a name: a quote or blank in it would read otherwise once printed
    // (found by the filter text fuzz target).
    for (const char *text : {"Polno", "=5", "A=1 and B", "A=1 and  and B=2", "STA' and FNAME='x'", "A B=1", "1A=2"})
        EXPECT_FALSE(parseFilterText(QLatin1String(text)).has_value()) << text;
}

// The printed filter quotes every value, so that quotes, "and" and "=" in a value
// read back as themselves.
TEST(FilterText, PrintedTermsReadBackAsThemselves)
{
    const QList<FilterTerm> terms{{u"POLNO"_qs, u"1 and STATUS=2"_qs}, {u"FNAME"_qs, u"O'Neil \"Co\" ''"_qs},
                                  {u"X"_qs, QString()}, {u"LNAME"_qs, u"  สมชาย  "_qs}};
    const QString printed = engine::filterText(terms);
    EXPECT_EQ(printed, u"POLNO='1 and STATUS=2' and FNAME='O''Neil \"Co\" ''''' and X='' and LNAME='  สมชาย  '"_qs);
    EXPECT_EQ(parseFilterText(printed), terms);
}

} // namespace
