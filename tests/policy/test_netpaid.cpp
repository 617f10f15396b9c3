// The amount due is one rule: the rating's outstanding amount and the netpaid of a
// MotorQ row over the same stored amounts agree, including the halves.
#include <gtest/gtest.h>

#include "dm_fixture.h"
#include "policy/rating.h"

namespace {

using namespace Qt::StringLiterals;

class NetPaidEverywhere : public testing::Test, protected DmFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(start(Server::Sqlite)); }
};

TEST_F(NetPaidEverywhere, RatingAndMotorQRowAgree)
{
    struct Case {
        const char *polno;
        double netprem, prbnetprem, fee, motcom, prbcom;
        double netpaid;
    };
    const Case cases[] = {
        {"00000051", 1000.25, 0, 0.25, 0, 0, 1000},       {"00000052", 1001.25, 0, 0.25, 0, 0, 1002},
        {"00000053", 1074.28, 645.21, 0, 100, 50, 1569},  {"00000054", 1074.28, 645.21, 10, 100, 50, 1579},
        {"00000055", 1000, 0.5, 0, 0, 0, 1000},           {"00000056", 1500, 0, 0, 100.5, 0, 1400},
        {"00000057", 0, 0, 0, 1.5, 0, -2},
        // The stored doubles of 999.99 and 0.01 add up to a hair above 1000.5 in
        // extended precision, so both sides give 1001, not the even 1000.
        {"00000058", 999.99, 0.5, 0.01, 0, 0, 1001},
    };
    for (const Case &c : cases) {
        const QString polno = QString::fromLatin1(c.polno);
        const QString prbpolno = u"P"_s + polno.right(7);
        if (c.prbnetprem != 0) {
            // A compulsory form held by the insurer's own agent counts in the row.
            insert(dm->Database1, u"STICKER"_s, {{u"POLNO"_s, prbpolno}, {u"STICKNO"_s, u"S"_s + polno}, {u"AGENT"_s, u"0001"_s}});
            insert(dm->Database1, u"PRB"_s, {{u"POLNO"_s, prbpolno}, {u"STICKNO"_s, u"S"_s + polno}, {u"PREM"_s, 600.0},
                                              {u"STAMP"_s, 3.0}, {u"NETPREM"_s, c.prbnetprem}});
        }
        policy(polno, {{u"NETPREM"_s, c.netprem}, {u"FEE"_s, c.fee}, {u"MOTCOM"_s, c.motcom}, {u"PRBCOM"_s, c.prbcom},
                       {u"AGENT"_s, u"0001"_s}});
    }
    openMotorQ();
    const auto motorQ = byPolicy(*dm->MotorQ, u"netpaid"_s);
    for (const Case &c : cases) {
        policy::PolicyAmounts amounts;
        amounts.agent = u"0001"_s; // the direct sale keeps the typed discounts
        amounts.netprem = c.netprem;
        amounts.prbprem = c.prbnetprem != 0 ? 600 : 0;
        amounts.prbnetprem = c.prbnetprem;
        amounts.fee = c.fee;
        amounts.motcom = c.motcom;
        amounts.prbcom = c.prbcom;
        const double rated = policy::agentDiscounts(amounts, {}).outstanding;
        EXPECT_EQ(rated, c.netpaid) << c.polno;
        EXPECT_EQ(motorQ.value(QString::fromLatin1(c.polno)).toDouble(), c.netpaid) << c.polno;
    }
}

} // namespace
