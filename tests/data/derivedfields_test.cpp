// The derived values of the data module's datasets, worked through real rows on SQLite.
#include <gtest/gtest.h>

#include "data/agentcode.h"
#include "data/derivedfields.h"
#include "platform/money.h"
#include "dm_fixture.h"

namespace {

using namespace Qt::StringLiterals;

// Tests run on SQLite through DmFixture. Database1 holds the compulsory tables, STICKER and PRB,
// along with the PREFIX and PROVINCE lookups. Database2 holds MOTOR, AGENT, PAY, POLMOTOR and the
// package tables.
class DerivedFields : public testing::Test, protected DmFixture
{
protected:
    // If SQLite fails to start, the fatal assertion makes gtest skip the test body.
    void SetUp() override { ASSERT_TRUE(start(Server::Sqlite)); }

    // STICKER form of a compulsory policy, held by `agent`, and optionally its PRB row.
    void compulsory(const QString &prbpolno, const QString &agent, bool withPrb, double prem = 600, double net = 645.21)
    {
        // The STICKER row is always written, with STICKNO set to "S-" plus the number so the tests
        // can predict stickno. The PRB row is optional and carries fixed CODE, STAMP and EFFDATE
        // values.
        insert(dm->Database1, u"STICKER"_s, {{u"POLNO"_s, prbpolno}, {u"STICKNO"_s, u"S-"_s + prbpolno}, {u"AGENT"_s, agent}});
        if (withPrb)
            insert(dm->Database1, u"PRB"_s,
                   {{u"POLNO"_s, prbpolno}, {u"STICKNO"_s, u"S-"_s + prbpolno}, {u"CODE"_s, u"1.10"_s}, {u"PREM"_s, prem},
                    {u"STAMP"_s, 3.0}, {u"NETPREM"_s, net}, {u"EFFDATE"_s, QDate(2550, 5, 27)}});
    }
};

TEST_F(DerivedFields, EngineTextSeatsAndPaymentManner)
{
    struct Case {
        const char *polno, *code;
        QVariant csize, weight, seat, cash;
        QVariant csize2;
        const char *seat2;
        QVariant cash2, pcash, pvisa;
    };
    // csize2 appends " C.C." to CSIZE and keeps 10 characters, so "1498.5 C.C." becomes "1498.5
    // C.C". Code 320 takes WEIGHT in whole thousands, truncated: 3500 gives 3 and 999 gives 0.
    // Code 210 gives an empty string and code 999 gives null. A null SEAT reads as "0 Seats". CASH
    // values 0, 1 and 2 each have a text, while 9 and null give null. pcash and pvisa carry PAID
    // only for CASH 1 and 2 respectively.
    const Case cases[] = {
        {"00000001", "110", 1500.0, {}, 7, u"0"_s, u"1500 C.C."_s, "7 Seats", u"เครดิต"_s, 0.0, 0.0},
        {"00000002", "120", 1498.5, {}, 12, u"1"_s, u"1498.5 C.C"_s /* cut at 10 */, "12 Seats", u"เงินสด"_s, 800.0, 0.0},
        {"00000003", "320", {}, 3500.0, 3, u"2"_s, u"3 Tonage"_s, "3 Seats", u"Visa"_s, 0.0, 800.0},
        {"00000004", "320", {}, 999.0, 3, u"2"_s, u"0 Tonage"_s, "3 Seats", u"Visa"_s, 0.0, 800.0},
        {"00000005", "210", 2000.0, {}, 40, u"9"_s, u""_s, "40 Seats", {}, {}, {}},
        {"00000006", "999", 2000.0, {}, {}, {}, {}, "0 Seats", {}, {}, {}},
    };
    // Every policy pays 800, which is the amount pcash and pvisa are expected to show.
    for (const Case &c : cases)
        policy(QString::fromLatin1(c.polno), {{u"CODE"_s, QString::fromLatin1(c.code)}, {u"CSIZE"_s, c.csize},
                                              {u"WEIGHT"_s, c.weight}, {u"SEAT"_s, c.seat}, {u"CASH"_s, c.cash},
                                              {u"PAID"_s, 800.0}});
    openMotorQ();
    // byPolicy maps each POLNO in the open dataset to the named field's value.
    const auto csize2 = byPolicy(*dm->MotorQ, u"csize2"_s);
    const auto seat2 = byPolicy(*dm->MotorQ, u"seat2"_s);
    const auto cash2 = byPolicy(*dm->MotorQ, u"cash2"_s);
    const auto pcash = byPolicy(*dm->MotorQ, u"pcash"_s);
    const auto pvisa = byPolicy(*dm->MotorQ, u"pvisa"_s);
    for (const Case &c : cases) {
        const QString p = QString::fromLatin1(c.polno);
        EXPECT_EQ(csize2[p], c.csize2) << c.polno;
        EXPECT_EQ(seat2[p].toString(), QString::fromLatin1(c.seat2)) << c.polno;
        EXPECT_EQ(cash2[p], c.cash2) << c.polno;
        EXPECT_EQ(pcash[p], c.pcash) << c.polno;
        EXPECT_EQ(pvisa[p], c.pvisa) << c.polno;
    }
}

TEST_F(DerivedFields, TextsOfInsuredAgentAndBill)
{
    insert(dm->Database2, u"AGENT"_s, {{u"AGENT"_s, u"1002"_s}, {u"FNAME"_s, u"สมชาย ใจดี"_s}});
    insert(dm->Database2, u"AGENT"_s, {{u"AGENT"_s, u"1003"_s}, {u"FNAME"_s, u"ไทยประกัน"_s}});
    // The title and province for code 1 are read from the tables rather than written into the
    // test.
    const QString nai = dm->Database1.scalar(u"select NAME from PREFIX where CODE = 1"_s).toString();
    const QString bangkok = dm->Database1.scalar(u"select NAME from PROVINCE where CODE = 1"_s).toString();
    ASSERT_FALSE(nai.isEmpty());
    policy(u"00000011"_s, {{u"PREFIX"_s, 1}, {u"FNAME"_s, u"มานี"_s}, {u"LNAME"_s, u"มีนา"_s}, {u"ADDR1"_s, u"1 ถนนหนึ่ง"_s},
                           {u"ADDR2"_s, u"แขวงสอง"_s}, {u"PROVINCE"_s, 1}, {u"POSTCODE"_s, u"10200"_s},
                           {u"BRAND"_s, u"TOYOTA"_s}, {u"MODEL"_s, u"VIOS"_s}, {u"AGENT"_s, u"1002"_s},
                           {u"KEYDATE"_s, QDate(2550, 5, 27)}, {u"OUTSTANDING"_s, 10.0}, {u"CODE"_s, u"110"_s}});
    // PREFIX and PROVINCE are both set to 999, which exist in neither lookup, to exercise the
    // unknown case.
    policy(u"00000012"_s, {{u"PREFIX"_s, 999}, {u"FNAME"_s, u"ก"_s}, {u"AGENT"_s, u"1003"_s}, {u"KEYDATE"_s, QDate(2552, 1, 5)},
                           {u"OUTSTANDING"_s, 0.0}, {u"PROVINCE"_s, 999}});
    openMotorQ();
    engine::QueryDataset &q = *dm->MotorQ;
    ASSERT_TRUE(q.locate(u"POLNO"_s, u"00000011"_s));
    // name joins the title text, FNAME and LNAME with single spaces; name2 leaves out the title.
    EXPECT_EQ(q.value(u"name"_s).toString(), nai + u" มานี มีนา"_s);
    EXPECT_EQ(q.value(u"name2"_s).toString(), u"มานี มีนา"_s);
    // addr joins ADDR1, ADDR2, the province name and POSTCODE with single spaces. province13 keeps
    // only the last two of these.
    EXPECT_EQ(q.value(u"addr"_s).toString(), u"1 ถนนหนึ่ง แขวงสอง "_s + bangkok + u" 10200"_s);
    EXPECT_EQ(q.value(u"province13"_s).toString(), bangkok + u" 10200"_s);
    EXPECT_EQ(q.value(u"Brand_Model"_s).toString(), u"TOYOTA VIOS"_s);
    EXPECT_EQ(q.value(u"agent2"_s).toString(), u"(1002)"_s);
    EXPECT_EQ(q.value(u"agentname"_s).toString(), u"สมชาย ใจดี"_s);
    // agentname2 is the agent's first word with its trailing blank. If the name has no blank, it
    // is empty.
    EXPECT_EQ(q.value(u"agentname2"_s).toString(), u"สมชาย "_s) << "first word with its blank";
    // INVNO is KEYDATE written as yymmdd followed by the agent code: 2550-05-27 gives 500527, and
    // adding 1002 gives 5005271002. The second policy gives 520105 followed by 1003.
    EXPECT_EQ(q.value(u"INVNO"_s).toString(), u"5005271002"_s);
    EXPECT_EQ(q.value(u"paytyp"_s).toString(), u"เครดิต"_s);
    // paytyp2 depends on OUTSTANDING: this policy owes 10, while the second policy, which owes 0,
    // gets the other text.
    EXPECT_EQ(q.value(u"paytyp2"_s).toString(), u"ค้าง"_s);
    EXPECT_FALSE(q.value(u"desc1"_s).toString().isEmpty());

    ASSERT_TRUE(q.locate(u"POLNO"_s, u"00000012"_s));
    // An unknown title and an empty LNAME leave both separating spaces in place.
    EXPECT_EQ(q.value(u"name"_s).toString(), u" ก "_s) << "an unknown title shows no text";
    EXPECT_EQ(q.value(u"agentname2"_s).toString(), QString()) << "a name without a blank";
    EXPECT_EQ(q.value(u"INVNO"_s).toString(), u"5201051003"_s);
    EXPECT_EQ(q.value(u"paytyp2"_s).toString(), u"สด"_s);
    EXPECT_TRUE(q.value(u"desc1"_s).isNull()) << "no package code";
}

TEST_F(DerivedFields, CompulsoryValuesOnlyForFormsHeldByTheInsurer)
{
    // P0000021 has both forms and is held by 0001. P0000022 has both forms but is held by agent
    // 1002. P0000023 has a STICKER row but no PRB row. Nothing exists for a fourth number.
    compulsory(u"P0000021"_s, u"0001"_s, true);
    compulsory(u"P0000022"_s, u"1002"_s, true);
    compulsory(u"P0000023"_s, u"0001"_s, false);
    for (const char *p : {"00000021", "00000022", "00000023", "00000024"})
        policy(QString::fromLatin1(p), {{u"NETPREM"_s, 1200.0}, {u"PRBCOM"_s, 45.21}});
    openMotorQ();
    struct Case {
        const char *polno;
        QVariant prbprem, prbnetprem, prbstamp, prbpolno2, prbeffdate, stickno, prbcode;
        double net;
    };
    // Only 00000021, whose forms are held by 0001, gets the PRB amounts, so NET = 1200 + 645.21 =
    // 1845.21. 00000022 gets zeros and an empty number but still shows stickno and prbcode.
    // 00000023, which has no PRB row, gets nulls. 00000024 gets zeros with null stickno and code.
    const Case cases[] = {
        {"00000021", 600.0, 645.21, 3.0, u"P0000021"_s, QDate(2550, 5, 27), u"S-P0000021"_s, u"1.10"_s, 1845.21},
        {"00000022", 0.0, 0.0, 0.0, u""_s, {}, u"S-P0000022"_s, u"1.10"_s, 1200},
        {"00000023", {}, {}, {}, {}, {}, {}, {}, 1200},
        {"00000024", 0.0, 0.0, 0.0, u""_s, {}, {}, {}, 1200},
    };
    engine::QueryDataset &q = *dm->MotorQ;
    for (const Case &c : cases) {
        ASSERT_TRUE(q.locate(u"POLNO"_s, QString::fromLatin1(c.polno)));
        EXPECT_EQ(q.value(u"prbprem"_s), c.prbprem) << c.polno;
        EXPECT_EQ(q.value(u"prbnetprem"_s), c.prbnetprem) << c.polno;
        EXPECT_EQ(q.value(u"prbstamp"_s), c.prbstamp) << c.polno;
        EXPECT_EQ(q.value(u"prbpolno2"_s), c.prbpolno2) << c.polno;
        EXPECT_EQ(q.value(u"prbeffdate"_s), c.prbeffdate) << c.polno;
        EXPECT_EQ(q.value(u"prbcode"_s), c.prbcode) << c.polno;
        EXPECT_DOUBLE_EQ(q.value(u"NET"_s).toDouble(), c.net) << c.polno;
        EXPECT_DOUBLE_EQ(q.value(u"totalprem"_s).toDouble(), c.net) << c.polno;
        // prbtotal subtracts PRBCOM from prbnetprem: 645.21 − 45.21 = 600 for 00000021, and −45.21
        // where prbnetprem is 0.
        EXPECT_DOUBLE_EQ(q.value(u"prbtotal"_s).toDouble(), q.value(u"prbnetprem"_s).toDouble() - 45.21) << c.polno;
    }
    ASSERT_TRUE(q.locate(u"POLNO"_s, u"00000021"_s));
    // Locating a policy in MotorQ also moves PrbT onto the matching PRB row.
    EXPECT_EQ(dm->PrbT->value(u"POLNO"_s).toString(), u"P0000021"_s) << "PrbT stays on the row found";

    // MotorT follows the same rule.
    ASSERT_TRUE(dm->MotorT->locate(u"POLNO"_s, u"00000021"_s));
    EXPECT_EQ(dm->MotorT->value(u"stickno"_s).toString(), u"S-P0000021"_s);
    EXPECT_EQ(dm->MotorT->value(u"prbnetprem"_s).toDouble(), 645.21);
    // 1200 + 645.21 − 45.21 = 1800. For 00000022 the PRB amount counts as 0, so 1200 − 45.21 =
    // 1154.79, which rounds to 1155.
    EXPECT_EQ(dm->MotorT->value(u"netpaid"_s).toDouble(), 1800.0);
    ASSERT_TRUE(dm->MotorT->locate(u"POLNO"_s, u"00000022"_s));
    EXPECT_EQ(dm->MotorT->value(u"prbprem"_s).toDouble(), 0.0);
    EXPECT_EQ(dm->MotorT->value(u"netpaid"_s).toDouble(), 1155.0);
}

TEST_F(DerivedFields, NetpaidRoundsHalvesToEven)
{
    struct Case {
        const char *polno;
        double netprem, fee, motcom, prbcom, netpaid;
    };
    // netpaid is NETPREM + FEE − MOTCOM − PRBCOM rounded half to even. For example, 1000.25 + 0.25
    // = 1000.5 gives 1000, 1001.5 gives 1002, 1500 − 100.5 = 1399.5 gives 1400, and 1500 + 20 −
    // 18.5 = 1501.5 gives 1502.
    const Case cases[] = {
        {"00000031", 1000.25, 0.25, 0, 0, 1000}, {"00000032", 1001.25, 0.25, 0, 0, 1002},
        {"00000033", 1000.75, 0, 0, 0, 1001},    {"00000034", 1500, 0, 100.5, 0, 1400},
        {"00000035", 1500, 20, 0, 18.5, 1502},   {"00000036", 1000.49, 0, 0, 0, 1000},
    };
    // Every case has STATUS C, which is what Status2 turns into the cancellation text checked
    // below.
    for (const Case &c : cases)
        policy(QString::fromLatin1(c.polno), {{u"NETPREM"_s, c.netprem}, {u"FEE"_s, c.fee}, {u"MOTCOM"_s, c.motcom},
                                              {u"PRBCOM"_s, c.prbcom}, {u"STATUS"_s, u"C"_s}});
    // A policy with no amounts at all, used to check that nulls count as 0 and that an empty
    // STATUS gives no text.
    policy(u"00000037"_s, {});
    openMotorQ();
    const auto q = byPolicy(*dm->MotorQ, u"netpaid"_s);
    const auto t = byPolicy(*dm->MotorT, u"netpaid"_s);
    for (const Case &c : cases) {
        EXPECT_EQ(q[QString::fromLatin1(c.polno)].toDouble(), c.netpaid) << c.polno;
        EXPECT_EQ(t[QString::fromLatin1(c.polno)].toDouble(), c.netpaid) << c.polno;
    }
    EXPECT_EQ(q[u"00000037"_s], QVariant(0.0)) << "empty amounts count as 0";
    EXPECT_EQ(byPolicy(*dm->MotorT, u"Status2"_s)[u"00000031"_s].toString(), u"กรมธรรม์ยกเลิก"_s);
    EXPECT_EQ(byPolicy(*dm->MotorT, u"Status2"_s)[u"00000037"_s].toString(), QString());
    EXPECT_EQ(platform::netPaid(0.5, 0, 0, 0, 0), 0);
    EXPECT_EQ(platform::netPaid(2.5, 0, 0, 0, 0), 2);
    // Half to even also holds for negative values: −1.5 goes to −2, not −1.
    EXPECT_EQ(platform::netPaid(-1.5, 0, 0, 0, 0), -2);
}

TEST_F(DerivedFields, DetailListsPaymentsNewestVisitedFirst)
{
    policy(u"00000041"_s, {});
    policy(u"00000042"_s, {});
    policy(u"00000043"_s, {});
    // All payments share one PDATE. AMOUNT is 5000 everywhere, yet the detail text shows AMOUNT2,
    // so AMOUNT is not the value displayed.
    const auto pay = [&](const char *polno, int seq, const char *docno, double amount2, const QString &detail) {
        insert(dm->Database2, u"PAY"_s,
               {{u"POLNO"_s, QString::fromLatin1(polno)}, {u"PTYPE"_s, u"เงินสด"_s}, {u"AMOUNT"_s, 5000.0},
                {u"AMOUNT2"_s, amount2}, {u"PDATE"_s, QDate(2009, 2, 1)}, {u"SEQ"_s, seq},
                {u"DOCNO"_s, QString::fromLatin1(docno)}, {u"PAYDETAIL"_s, detail}});
    };
    pay("00000041", 1, "D1", 1234.5, u"ครั้งแรก"_s);
    pay("00000041", 2, "D2", 200, u"ครั้งที่สอง"_s);
    pay("00000042", 1, "D3", 7, QString(90, u'x'));
    pay("00000042", 2, "D4", 8, QString(90, u'y'));
    pay("00000042", 3, "D5", 9, QString(90, u'z'));
    openMotorQ();
    const auto detail = byPolicy(*dm->MotorQ, u"detail"_s);
    // Each payment reads "[PTYPE-AMOUNT2]  DOCNO  PAYDETAIL" followed by two spaces. Amounts use
    // thousands separators and two decimals, and higher SEQ comes first.
    EXPECT_EQ(detail[u"00000041"_s].toString(),
              u"[เงินสด-200.00]  D2  ครั้งที่สอง  [เงินสด-1,234.50]  D1  ครั้งแรก  "_s);
    // The three 90-character details run past 200 characters, so the text is cut at 200 and starts
    // with SEQ 3.
    const QString cut = detail[u"00000042"_s].toString();
    EXPECT_EQ(cut.size(), 200);
    EXPECT_TRUE(cut.startsWith(u"[เงินสด-9.00]  D5  zzz"_s)) << cut.toStdString();
    EXPECT_TRUE(detail[u"00000043"_s].isNull()) << "no payments";
    // Computing detail re-filters PayT for each row, so PayT is left on the last row computed.
    // Locating 00000041 filters it back to that policy's two payments.
    EXPECT_EQ(dm->PayT->filter(), u"Polno=00000043"_s) << "PayT keeps the filter of the last row computed";
    EXPECT_TRUE(dm->PayT->isEmpty());
    ASSERT_TRUE(dm->MotorQ->locate(u"POLNO"_s, u"00000041"_s));
    EXPECT_EQ(dm->PayT->recordCount(), 2);
}

TEST_F(DerivedFields, OldPremiumPackagesGiveTheDescriptions)
{
    // Only the old package row for code 110 is changed, so its texts differ from the current
    // PACKET row.
    dm->Database2.exec(u"update PACKET_OLD set BODY = ?, CAR_USE = ? where CODE = ?"_s,
                       {u"เก๋งเก่า"_s, u"ใช้เก่า"_s, u"110"_s});
    policy(u"00000051"_s, {{u"CODE"_s, u"110"_s}});
    openMotorQ();
    const QString current = dm->MotorQ->value(u"desc1"_s).toString();
    EXPECT_EQ(current, dm->Database2.scalar(u"select BODY from PACKET where CODE = '110'"_s).toString().trimmed());
    // PacketQ is pointed at packet_old and reopened before MotorQ is reopened, so MotorQ's
    // descriptions are read from the old rows.
    dm->PacketQ->setSql({u"select * from packet_old"_s});
    dm->PacketQ->open();
    dm->MotorQ->close();
    dm->MotorQ->open();
    EXPECT_EQ(dm->MotorQ->value(u"desc1"_s).toString(), u"เก๋งเก่า"_s);
    EXPECT_EQ(dm->MotorQ->value(u"desc2"_s).toString(), u"ใช้เก่า"_s);
}

TEST_F(DerivedFields, StockStatusAndReceiptRows)
{
    for (const auto &[polno, status] : {std::pair{"10000001", "0"}, {"10000002", "1"}, {"10000003", "1"}, {"10000004", "2"}})
        insert(dm->Database2, u"POLMOTOR"_s, {{u"POLNO"_s, QString::fromLatin1(polno)}, {u"STATUS"_s, QString::fromLatin1(status)}});
    // count(status) is read back under the name COUNT. status2 has a text for statuses 0 and 1,
    // and an empty one for 2.
    dm->PolMotorQ->setSql({u"select status,count(status) from polmotor"_s, u"group by status"_s, u"order by status"_s});
    dm->PolMotorQ->open();
    QStringList seen;
    for (dm->PolMotorQ->first(); !dm->PolMotorQ->eof(); dm->PolMotorQ->next())
        seen << dm->PolMotorQ->value(u"STATUS"_s).toString() + u":"_s + dm->PolMotorQ->value(u"COUNT"_s).toString() + u":"_s
                    + dm->PolMotorQ->value(u"status2"_s).toString();
    EXPECT_EQ(seen, (QStringList{u"0:1:ยังไม่ใช้"_s, u"1:2:ใช้แล้ว"_s, u"2:1:"_s}));

    policy(u"00000061"_s, {{u"PREFIX"_s, 1}, {u"FNAME"_s, u"ก"_s}, {u"LNAME"_s, u"ข"_s}, {u"OUTSTANDING"_s, 300.0},
                           {u"PAID"_s, 200.5}});
    dm->RecAllQ3->setSql({u"select * from motor"_s, u"where polno='00000061'"_s});
    dm->RecAllQ3->open();
    // Netpaid on RecAllQ3 is OUTSTANDING + PAID: 300 + 200.5 shows as 500.50.
    EXPECT_EQ(dm->RecAllQ3->fieldByName(u"Netpaid"_s)->displayText(), u"500.50"_s);
    EXPECT_TRUE(dm->RecAllQ3->value(u"name"_s).toString().endsWith(u" ก ข"_s));
    // The editable result stores into MOTOR.
    dm->RecAllQ3->edit();
    dm->RecAllQ3->setValue(u"OUTSTANDING"_s, 0.0);
    // post writes OUTSTANDING back to MOTOR, and Netpaid then becomes 0 + 200.5.
    dm->RecAllQ3->post();
    EXPECT_EQ(dm->Database2.scalar(u"select OUTSTANDING from MOTOR where POLNO = '00000061'"_s).toDouble(), 0.0);
    EXPECT_EQ(dm->RecAllQ3->fieldByName(u"Netpaid"_s)->displayText(), u"200.50"_s);

    // Payment lines are numbered from the lines already stored.
    engine::MemoryTable &lines = *dm->RecAll2T;
    // SEQ on append is the number of lines already held plus one, so appends give 1, 2, 3.
    for (int i = 1; i <= 3; ++i) {
        lines.append();
        EXPECT_EQ(lines.value(u"SEQ"_s).toInt(), i);
        lines.setValue(u"AMOUNT"_s, 100.0 * i);
        lines.post();
    }
    lines.first();
    lines.remove();
    lines.append();
    // After one of the three lines is removed, two remain, so the next append gets 2 + 1 = 3
    // rather than the highest SEQ plus one.
    EXPECT_EQ(lines.value(u"SEQ"_s).toInt(), 3) << "two lines left";
    lines.cancel();
}

TEST_F(DerivedFields, NewAgentCodes)
{
    struct Case {
        QStringList existing;
        const char *next;
    };
    // The next code is one above the highest all-digit four-character code, with 1001 as the
    // lowest possible result. 0001 is below that floor, so it still gives 1001. "2", "99" and
    // "ABCD" are ignored, so 1003 gives 1004. Order does not matter: 2000 and 1500 give 2001.
    const Case cases[] = {
        {{}, "1001"},
        {{u"0001"_s}, "1001"},
        {{u"0001"_s, u"1001"_s, u"1002"_s, u"1003"_s, u"1004"_s, u"1005"_s}, "1006"},
        {{u"0001"_s, u"2"_s}, "1001"},
        {{u"0001"_s, u"1003"_s, u"ABCD"_s, u"99"_s}, "1004"},
        {{u"2000"_s, u"1500"_s}, "2001"},
    };
    for (const Case &c : cases) {
        dm->Database2.exec(u"delete from AGENT"_s);
        for (const QString &code : c.existing)
            insert(dm->Database2, u"AGENT"_s, {{u"AGENT"_s, code}, {u"FNAME"_s, u"ตัวแทน "_s + code}});
        // The refresh lets append see the rows just inserted.
        dm->AgentT->refresh();
        dm->AgentT->append();
        EXPECT_EQ(dm->AgentT->value(u"AGENT"_s).toString(), QString::fromLatin1(c.next)) << c.existing.join(u',').toStdString();
        dm->AgentT->cancel();
    }
    EXPECT_EQ(data::nextAgentCode(QStringList{u"9999"_s}), QString()) << "4 digits used up: the person types the code";

    // The proposed code is stored with the row.
    dm->AgentT->append();
    dm->AgentT->setValue(u"FNAME"_s, u"ใหม่"_s);
    dm->AgentT->post();
    EXPECT_EQ(dm->Database2.scalar(u"select count(*) from AGENT where AGENT = '2001'"_s).toInt(), 1);
}

} // namespace
