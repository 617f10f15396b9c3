// The data module's datasets as the windows find them: names, start texts, start
// states, fields of both editions, grid headings, masks, and the aggregate
// columns on both database servers.
#include <gtest/gtest.h>

#include "dm_fixture.h"
#include "data/schema.h"
#include "engine/dialect.h"

namespace {

using namespace Qt::StringLiterals;

QStringList fieldNames(const engine::Dataset &d)
{
    QStringList names;
    for (const auto &f : d.fields())
        names << f->name();
    return names;
}

class DataModule : public testing::TestWithParam<Server>, protected DmFixture
{
protected:
    void SetUp() override
    {
        if (!start(GetParam()))
            GTEST_SKIP() << "no Firebird test server";
    }
};

// Each row of the table below is checked against the module as it stands right after construction,
// before any test data is stored.
TEST_P(DataModule, StartTextsAndStates)
{
    // One expected dataset: whether it is active right after construction and, for query datasets,
    // the SQL lines it holds.
    struct Case {
        engine::Dataset *dataset;
        bool open;
        // An empty list on a query dataset means it starts with no SQL. Table datasets fail the
        // qobject_cast below, so this field is not read for them.
        QStringList sql; // for queries
    };
    const Case cases[] = {
        {dm->Sticker2T, true, {}},
        {dm->Sticker2Q, false, {u"select * from sticker2"_s, u"where polno='99999999'"_s}},
        {dm->PolMotorT, true, {}},
        {dm->ExecQ, false, {}},
        {dm->MotorT, true, {}},
        {dm->ProvinceT, true, {}},
        {dm->PrefixT, true, {}},
        {dm->PrbT, true, {}},
        {dm->BrandQ, true, {u"select distinct brand from car_model"_s}},
        {dm->PacketQ, true, {u"select * from packet"_s}},
        {dm->BrandQ2, false, {u"select * from car_model"_s, u"where brand=:prm"_s}},
        {dm->MotorQ, false, {u"select * from motor"_s, u"where polno='99999999'"_s, u"and keydate>=:Prm1"_s, u"and keydate<=:Prm2"_s}},
        {dm->PolMotorQ, false, {u"select status,count(status) from polmotor"_s, u"group by status"_s}},
        {dm->PolMotorQ2, false, {u"select * from polmotor"_s, u"where polno='99999999'"_s}},
        {dm->TransferT, false, {}},
        {dm->MotorQ3, false, {u"select min(polno) from polmotor"_s, u"where status='0'"_s}},
        {dm->BrandT, true, {}},
        {dm->AgentT, true, {}},
        {dm->AgentQ, false, {u"select max(Agent) from agent"_s}},
        {dm->AgentQ2, false, {u"select * from agent"_s}},
        {dm->RecAllQ, false, {u"select agent,count(*) from motor"_s, u"where outstanding>0"_s, u"and agent<>''"_s, u"group by agent"_s}},
        {dm->RecAllQ3, false, {u"select * from motor"_s, u"where polno='99999999'"_s}},
        {dm->RecAllQ2, false, {u"select count(*) from motor"_s, u"where outstanding>0"_s, u"and agent<>''"_s}},
        {dm->RecAllT, false, {}},
        {dm->PayTypeT, true, {}},
        {dm->RecAll2T, true, {}},
        {dm->PayT, true, {}},
        {dm->PayQ, true, {u"select * from pay"_s, u"where polno=:prm"_s}},
        {dm->StickerT, true, {}},
        {dm->Query1, false, {}},
    };
    // ASSERT_NE ends the test at the first null entry, before name() would be called on it.
    for (const Case &c : cases) {
        ASSERT_NE(c.dataset, nullptr);
        const std::string name = c.dataset->name().toStdString();
        EXPECT_EQ(c.dataset->isActive(), c.open) << name;
        // Only query datasets carry SQL and a connection to compare. Table datasets are checked
        // for their active state alone.
        if (auto *q = qobject_cast<engine::QueryDataset *>(c.dataset)) {
            EXPECT_EQ(q->sql(), c.sql) << name;
            // Every query dataset except Query1 is bound to Database2; Query1 starts with no
            // connection at all.
            EXPECT_EQ(q->connection(), c.dataset == dm->Query1 ? nullptr : &dm->Database2) << name;
        }
    }
    // These two table datasets are the ones expected on Database1 rather than Database2.
    EXPECT_EQ(dm->PrbT->connection(), &dm->Database1);
    EXPECT_EQ(dm->StickerT->connection(), &dm->Database1);
    // PayQ is open at start, but its :prm parameter is unset, so its where clause matches no row.
    EXPECT_TRUE(dm->PayQ->isEmpty()) << "its parameter is unset";
    // PayT counts as filtered even though its filter text is empty.
    EXPECT_TRUE(dm->PayT->isFiltered());
    EXPECT_EQ(dm->PayT->filter(), QString());
    // Constructing the module leaves Database3 closed.
    EXPECT_FALSE(dm->Database3.isOpen());
    for (engine::DataSource *ds : {dm->MotorTDs, dm->AgentTDs, dm->PayTDs, dm->RecAll2TDs})
        EXPECT_TRUE(ds->isEnabled());
    EXPECT_EQ(dm->MotorTDs->dataset(), dm->MotorT);
    EXPECT_EQ(dm->MotorQDs->dataset(), dm->MotorQ);
    // The global Dm points at the module the fixture built.
    EXPECT_EQ(Dm, dm.get());

    // The sticker table is in the number stock; the package list holds the installation's packages.
    EXPECT_EQ(dm->PacketQ->recordCount(), 4);
    // This is the same PROVINCE count the installer test expects after a fresh installation.
    EXPECT_EQ(dm->ProvinceT->recordCount(), 77);
}

// A first module drops the two local tables and stores a row. A second module built afterwards
// must recreate the tables at construction and keep the row.
TEST_P(DataModule, AnInstallationWithoutTheLocalTablesGetsThemAtStart)
{
    // An installation made before the policy history and the send ledger existed.
    dm.reset();
    {
        // The fixture's module was reset above, so this scoped module is the only one open while
        // the tables are dropped. It is destroyed at the closing brace, before the next module is
        // built.
        auto installed = std::make_unique<TDm>(platform::AliasRegistry());
        for (const QString &table : {u"POLICY_HISTORY"_s, u"SEND_LEDGER"_s})
            installed->Database2.exec(u"drop table "_s + table);
        // This confirms the drop took effect, so the checks below test recreation rather than a
        // table that was never removed.
        ASSERT_FALSE(data::Schema::tableExists(installed->Database2, u"SEND_LEDGER"_s));
        // A row stored before the rebuild shows that start-up adds the tables without clearing
        // existing data.
        insert(installed->Database2, u"AGENT"_s, {{u"AGENT"_s, u"1999"_s}, {u"FNAME"_s, u"Kept"_s}});
    }
    dm = std::make_unique<TDm>(platform::AliasRegistry());
    for (const QString &table : {u"POLICY_HISTORY"_s, u"SEND_LEDGER"_s})
        EXPECT_TRUE(data::Schema::tableExists(dm->Database2, table)) << table.toStdString();
    EXPECT_EQ(dm->Database2.scalar(u"select FNAME from AGENT where AGENT = ?"_s, {u"1999"_s}).toString().trimmed(), u"Kept"_s);
    // After the constructor has run, a second request to create missing local tables returns an
    // empty list, because nothing is left to create.
    EXPECT_TRUE(data::Schema::createMissingLocalTables(dm->Database2).isEmpty());
}

// Three policies are stored, two of them under code 110. MotorQ2's grouped aggregate columns must
// then carry the same names on SQLite and Firebird.
TEST_P(DataModule, MotorQ2ColumnsAreNamedAlikeOnBothServers)
{
    // Code 110 gets premiums 1000 and 1500.5, and code 320 gets 1800. NETPREM is each premium plus
    // 100, and COMMISS is 10 on every policy.
    for (const auto &[polno, code, prem] : {std::tuple{"00000001", "110", 1000.0}, {"00000002", "110", 1500.5}, {"00000003", "320", 1800.0}})
        policy(QString::fromLatin1(polno), {{u"CODE"_s, QString::fromLatin1(code)}, {u"PREM"_s, prem}, {u"NETPREM"_s, prem + 100},
                                            {u"COMMISS"_s, 10.0}});
    engine::QueryDataset &q = *dm->MotorQ2;
    q.open();
    // The aggregate columns come out as SUM, SUM_1, SUM_2 and COUNT, in that order, on either
    // server, so callers can read them by name.
    EXPECT_EQ(fieldNames(q), (QStringList{u"CODE"_s, u"SUM"_s, u"SUM_1"_s, u"SUM_2"_s, u"COUNT"_s}));
    // This moves to the code 110 group; the values below are the sums over its two policies.
    ASSERT_TRUE(q.locate(u"CODE"_s, u"110"_s));
    // 1000 + 1500.5 = 2500.5, shown with a thousands separator and two decimals.
    EXPECT_EQ(q.fieldByName(u"SUM"_s)->displayText(), u"2,500.50"_s);
    // The NETPREM sum is 1100 + 1600.5 = 2700.5.
    EXPECT_DOUBLE_EQ(q.value(u"SUM_1"_s).toDouble(), 2700.5);
    // The COMMISS sum is 10 + 10.
    EXPECT_DOUBLE_EQ(q.value(u"SUM_2"_s).toDouble(), 20.0);
    EXPECT_EQ(q.value(u"COUNT"_s).toInt(), 2);

    // The other aggregate queries read their declared columns too.
    insert(dm->Database2, u"POLMOTOR"_s, {{u"POLNO"_s, u"20000001"_s}});
    // Both stock rows give only POLNO. MotorQ3's status filter and PolMotorQ's grouping therefore
    // depend on the STATUS a row gets when none is supplied.
    insert(dm->Database2, u"POLMOTOR"_s, {{u"POLNO"_s, u"20000002"_s}});
    dm->MotorQ3->open();
    EXPECT_EQ(dm->MotorQ3->value(u"MIN"_s).toString(), u"20000001"_s) << "new stock rows read status 0";
    dm->PolMotorQ->open();
    // Both stock rows fall into one status group, so the first row's count is 2.
    EXPECT_EQ(dm->PolMotorQ->value(u"COUNT"_s).toInt(), 2);
    // status2 is not among PolMotorQ's selected columns. It is an extra field whose text is read
    // from the group's status.
    EXPECT_EQ(dm->PolMotorQ->value(u"status2"_s).toString(), u"ยังไม่ใช้"_s);
    // Giving every policy a nonempty agent and a positive outstanding amount makes all three rows
    // pass the where clauses of RecAllQ and RecAllQ2.
    dm->Database2.exec(u"update MOTOR set AGENT = '1002', OUTSTANDING = 5"_s);
    dm->RecAllQ->open();
    EXPECT_EQ(dm->RecAllQ->value(u"AGENT"_s).toString(), u"1002"_s);
    // All three policies share agent 1002, so the single group counts 3.
    EXPECT_EQ(dm->RecAllQ->value(u"COUNT"_s).toInt(), 3);
    dm->RecAllQ2->open();
    EXPECT_EQ(dm->RecAllQ2->value(u"COUNT"_s).toInt(), 3);

    // A report reads the policies of a key-date range through MotorQ's parameters.
    dm->Database2.exec(u"update MOTOR set KEYDATE = ? where POLNO = '00000002'"_s, {QDate(2550, 5, 27)});
    // This replaces MotorQ's start text, which also pins one fixed POLNO, with the key-date range
    // alone.
    dm->MotorQ->setSql({u"select * from motor"_s, u"where keydate>=:Prm1"_s, u"and keydate<=:Prm2"_s});
    // Both bounds equal the one stored key date, so the inclusive range matches only policy
    // 00000002.
    dm->MotorQ->setParam(u"Prm1"_s, QDate(2550, 5, 27));
    dm->MotorQ->setParam(u"Prm2"_s, QDate(2550, 5, 27));
    dm->MotorQ->open();
    EXPECT_EQ(dm->MotorQ->recordCount(), 1);
    EXPECT_EQ(dm->MotorQ->value(u"KEYDATE"_s), QVariant(QDate(2550, 5, 27)));
}

// One policy is stored with two payments, which are then read three ways: through MotorQ's detail
// field, through PayT and through PayQ.
TEST_P(DataModule, PaymentsOfAPolicyThroughPayTAndPayQ)
{
    policy(u"00000001"_s, {});
    // The seq 1 payment has AMOUNT2 450 and the seq 2 payment has 900. Each row's document number
    // is DOC followed by seq.
    for (int seq = 1; seq <= 2; ++seq)
        insert(dm->Database2, u"PAY"_s,
               {{u"POLNO"_s, u"00000001"_s}, {u"PTYPE"_s, u"บัตรเครดิต"_s}, {u"AMOUNT"_s, 900.0}, {u"AMOUNT2"_s, 450.0 * seq},
                {u"PDATE"_s, QDate(2009, 2, 28)}, {u"SEQ"_s, seq}, {u"DOCNO"_s, u"DOC%1"_s.arg(seq)}});
    dm->MotorQ->setSql({u"select * from motor"_s});
    dm->MotorQ->open();
    // The expected text puts the seq 2 payment before the seq 1 payment. Each entry shows the
    // payment type and AMOUNT2 with two decimals, followed by the document number.
    EXPECT_EQ(dm->MotorQ->value(u"detail"_s).toString(),
              u"[บัตรเครดิต-900.00]  DOC2    [บัตรเครดิต-450.00]  DOC1    "_s)
        << "fixed-width texts are joined without their padding";
    // Both payments belong to the only stored policy, and PayT shows both.
    EXPECT_EQ(dm->PayT->recordCount(), 2);
    EXPECT_EQ(dm->PayT->value(u"PDATE"_s), QVariant(QDate(2009, 2, 28)));

    // PayQ was opened at start with its parameter unset. It is closed, given the parameter, then
    // reopened so the query runs with the new value.
    dm->PayQ->close();
    dm->PayQ->setParam(u"prm"_s, u"00000001"_s);
    dm->PayQ->open();
    EXPECT_EQ(dm->PayQ->recordCount(), 2);
    // The first row PayQ returns shows 450.00, the seq 1 payment's AMOUNT2, formatted with two
    // decimals.
    EXPECT_EQ(dm->PayQ->fieldByName(u"AMOUNT2"_s)->displayText(), u"450.00"_s);
}

// Each test runs once per server, and serverName labels the instances Sqlite and Firebird.
INSTANTIATE_TEST_SUITE_P(Servers, DataModule, testing::Values(Server::Sqlite, Server::Firebird), serverName);

// A Full module and then a Basic module are built on SQLite. The Full fixture sits in its own
// scope, so it is destroyed, restoring the Full edition, before the Basic one starts.
TEST(DataModuleEditions, FieldsHeadingsAndMasks)
{
    {
        DmFixture full;
        ASSERT_TRUE(full.start(Server::Sqlite, edition::Edition::Full));
        TDm &dm = *full.dm;
        const QStringList motorT = fieldNames(*dm.MotorT);
        EXPECT_EQ(motorT.first(), u"POLNO"_s);
        // The Full MotorT lacks B, C and D as well as the Basic-only T_INSERT and TRANSFER, but
        // has BRANCH and PROVINCE2.
        EXPECT_FALSE(motorT.contains(u"B"_s) || motorT.contains(u"C"_s) || motorT.contains(u"D"_s));
        EXPECT_FALSE(motorT.contains(u"T_INSERT"_s) || motorT.contains(u"TRANSFER"_s));
        EXPECT_TRUE(motorT.contains(u"BRANCH"_s) && motorT.contains(u"PROVINCE2"_s));
        // The last six fields are the lower-case extras that follow the table columns.
        EXPECT_EQ(motorT.mid(motorT.size() - 6),
                  (QStringList{u"stickno"_s, u"agent22"_s, u"netpaid"_s, u"prbprem"_s, u"prbnetprem"_s, u"Status2"_s}));
        const QStringList motorQ = fieldNames(*dm.MotorQ);
        // MotorQ has neither PROVINCE2 nor BRANCH, though MotorT has both.
        EXPECT_FALSE(motorQ.contains(u"PROVINCE2"_s) || motorQ.contains(u"BRANCH"_s));
        EXPECT_EQ(motorQ.size(), 44 + 7 + 15 + 11 + 1);
        EXPECT_EQ(fieldNames(*dm.TransferT).size(), 48 - 11);

        // One expected grid heading: the label, display width and visibility of a named field.
        struct Heading {
            engine::Dataset *dataset;
            const char *field;
            QString label;
            int width;
            bool visible;
        };
        const Heading headings[] = {
            {dm.RecAllQ3, "Netpaid", u"เงินต้องชำระ"_s, 10, true},
            {dm.RecAllQ3, "PAID", u"PAID"_s, 10, false},
            {dm.RecAll2T, "PAYDETAIL", u"รายละเอียดการรับชำระ"_s, 40, true},
            {dm.RecAll2T, "AMOUNT2", u"AMOUNT2"_s, 10, false},
            {dm.PayT, "PDATE", u"วันที่จ่าย"_s, 18, true},
            {dm.PayT, "POLNO", u"POLNO"_s, 8, true},
            {dm.PayQ, "PTYPE", u"ชนิกการรับชำระ"_s, 20, true},
            {dm.PayQ, "POLNO", u"POLNO"_s, 8, false},
        };
        for (const Heading &h : headings) {
            const engine::Field *f = h.dataset->fieldByName(QString::fromLatin1(h.field));
            EXPECT_EQ(f->displayLabel(), h.label) << h.field;
            EXPECT_EQ(f->displayWidth(), h.width) << h.field;
            EXPECT_EQ(f->isVisible(), h.visible) << h.field;
        }
        // RecAllQ3's fields must match this exact order, including the lower-case entries prefix2
        // and name.
        EXPECT_EQ(fieldNames(*dm.RecAllQ3),
                  (QStringList{u"POLNO"_s, u"REGNO"_s, u"Netpaid"_s, u"OUTSTANDING"_s, u"PAID"_s, u"PREFIX"_s, u"FNAME"_s,
                               u"LNAME"_s, u"prefix2"_s, u"name"_s, u"STATUS"_s}));
        // The date fields of MotorT and PrbT share one edit mask, while CAR_SIZE has its own.
        EXPECT_EQ(dm.MotorT->fieldByName(u"EFFDATE"_s)->editMask(), u"!99/99/2500;1;_"_s);
        EXPECT_EQ(dm.PrbT->fieldByName(u"KEYDATE"_s)->editMask(), u"!99/99/2500;1;_"_s);
        EXPECT_EQ(dm.MotorT->fieldByName(u"CAR_SIZE"_s)->editMask(), u"!90:00;1;_"_s);
        // OUTSTANDING is among the money fields and gets their display format.
        EXPECT_EQ(dm.MotorT->fieldByName(u"OUTSTANDING"_s)->displayFormat(), u"#,###.00"_s);
        EXPECT_EQ(dm.MotorT->fieldByName(u"FEE"_s)->displayFormat(), QString()) << "FEE is not among the money fields";
        // PacketQ's PREM and PayT's AMOUNT have no display format set.
        EXPECT_EQ(dm.PacketQ->fieldByName(u"PREM"_s)->displayFormat(), QString());
        EXPECT_EQ(dm.PayT->fieldByName(u"AMOUNT"_s)->displayFormat(), QString());
    }
    // start sets the Basic edition before the installer and module run.
    DmFixture basic;
    ASSERT_TRUE(basic.start(Server::Sqlite, edition::Edition::Basic));
    TDm &dm = *basic.dm;
    // In the Basic edition, the RecAll datasets, PayTypeT and PayQ are not created, so their
    // members stay null.
    for (engine::Dataset *missing : {static_cast<engine::Dataset *>(dm.RecAllQ), static_cast<engine::Dataset *>(dm.RecAllQ3),
                                     static_cast<engine::Dataset *>(dm.RecAllQ2), static_cast<engine::Dataset *>(dm.RecAllT),
                                     static_cast<engine::Dataset *>(dm.PayTypeT), static_cast<engine::Dataset *>(dm.RecAll2T),
                                     static_cast<engine::Dataset *>(dm.PayQ)})
        EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(dm.PayQDs, nullptr);
    // PayT still exists in the Basic edition.
    ASSERT_NE(dm.PayT, nullptr);
    const QStringList motorT = fieldNames(*dm.MotorT);
    const qsizetype branch = motorT.indexOf(u"BRANCH"_s);
    // In Basic, the timestamp and transfer columns come directly after BRANCH.
    EXPECT_EQ(motorT.mid(branch, 4), (QStringList{u"BRANCH"_s, u"T_INSERT"_s, u"T_CHANGE"_s, u"TRANSFER"_s}));
    EXPECT_EQ(dm.MotorT->fieldByName(u"T_INSERT"_s)->type(), engine::FieldType::DateTime);
    EXPECT_EQ(dm.MotorT->fieldByName(u"TRANSFER"_s)->type(), engine::FieldType::FixedString);

    // A policy stored through MotorT in the basic edition keeps its timestamp.
    dm.MotorT->append();
    dm.MotorT->setValue(u"POLNO"_s, u"30000001"_s);
    dm.MotorT->setValue(u"PRBPOLNO"_s, u"30000001"_s);
    dm.MotorT->setValue(u"KEYDATE"_s, QDate(2552, 2, 14));
    dm.MotorT->setValue(u"T_INSERT"_s, QDateTime(QDate(2009, 2, 14), QTime(10, 30, 5)));
    dm.MotorT->setValue(u"TRANSFER"_s, u"N"_s);
    // Posting writes the row. Closing and reopening rereads it from the database, so the checks
    // see stored values rather than the edit buffer.
    dm.MotorT->post();
    dm.MotorT->close();
    dm.MotorT->open();
    ASSERT_TRUE(dm.MotorT->locate(u"POLNO"_s, u"30000001"_s));
    // The time part, down to the second, survives the round trip.
    EXPECT_EQ(dm.MotorT->value(u"T_INSERT"_s), QVariant(QDateTime(QDate(2009, 2, 14), QTime(10, 30, 5))));
    EXPECT_EQ(dm.MotorT->value(u"KEYDATE"_s), QVariant(QDate(2552, 2, 14)));
}

// Two policies are stored, and BatchMove1 must move each MotorQ row into TransferT, calling
// transferWriteThrough once per row.
TEST(DataModuleTransfer, PostedRowsGoThroughTheHook)
{
    DmFixture f;
    ASSERT_TRUE(f.start(Server::Sqlite));
    TDm &dm = *f.dm;
    f.policy(u"00000001"_s, {{u"FNAME"_s, u"หนึ่ง"_s}, {u"CASH"_s, u"1"_s}});
    f.policy(u"00000002"_s, {{u"FNAME"_s, u"สอง"_s}});
    QStringList written;
    // The hook records each row's FNAME in the order it is called.
    dm.transferWriteThrough = [&](engine::Dataset &row) { written << row.value(u"FNAME"_s).toString(); };
    // openMotorQ orders by POLNO, so the rows reach the hook in policy order.
    f.openMotorQ();
    // BatchMove1 returns the number of rows it moved.
    EXPECT_EQ(dm.BatchMove1(), 2);
    EXPECT_EQ(written, (QStringList{u"หนึ่ง"_s, u"สอง"_s}));
    EXPECT_EQ(dm.TransferT->recordCount(), 2);
    // TransferT has no CASH field, so the CASH value given to the first policy is not carried
    // over.
    EXPECT_EQ(dm.TransferT->findField(u"CASH"_s), nullptr);
}

} // namespace
