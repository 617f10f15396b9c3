// The dataset model's rules against real databases: every test runs on SQLite and
// on the Firebird test server with the same body.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "engine/datasource.h"
#include "engine/fieldtypehints.h"
#include "engine/querydataset.h"
#include "engine/tabledataset.h"
#include "firebird_server.h"
#include "platform/error.h"
#include "test_databases.h"

using namespace engine;
using namespace Qt::StringLiterals;
using State = Dataset::State;

namespace {

// A report-like pass over POLS in policy order, open: each row's card name is looked up
// in CARDS, and its payments are counted ("count") and added up ("paid") by walking
// PAYS filtered to the policy, read ahead; "located" is the card name found by
// locating CARDS.
struct PaymentsPass
{
    explicit PaymentsPass(Connection &c)
        : cards(&c, QStringLiteral("CARDS")), pays(&c, QStringLiteral("PAYS")), q(&c, QStringLiteral("PolsQ"))
    {
        cards.open();
        pays.open();
        q.setSql({QStringLiteral("select * from pols"), QStringLiteral("order by polno")});
        q.addField(FieldDef(QStringLiteral("POLNO"), FieldType::FixedString, 8));
        q.addField(FieldDef::lookupField(QStringLiteral("cardname"), 20, QStringLiteral("POLNO"), &cards,
                                         QStringLiteral("POLNO"), QStringLiteral("NAME")));
        q.addField(FieldDef::calculated(QStringLiteral("paid"), FieldType::Float));
        q.addField(FieldDef::calculated(QStringLiteral("count"), FieldType::Integer));
        q.addField(FieldDef::calculated(QStringLiteral("located"), FieldType::String, 20));
        q.addReadAhead(&pays, QStringLiteral("POLNO"), QStringLiteral("POLNO"));
        q.onCalcFields = [this](Dataset &d) {
            pays.setFiltered(true);
            pays.setFilter(QStringLiteral("polno=") + d.value(QStringLiteral("POLNO")).toString());
            double paid = 0;
            int count = 0;
            for (pays.first(); !pays.eof(); pays.next()) {
                paid += pays.value(QStringLiteral("AMOUNT")).toDouble();
                ++count;
            }
            d.setValue(QStringLiteral("paid"), paid);
            d.setValue(QStringLiteral("count"), count);
            if (cards.locate(QStringLiteral("POLNO"), d.value(QStringLiteral("POLNO"))))
                d.setValue(QStringLiteral("located"), cards.value(QStringLiteral("NAME")));
        };
        q.open();
    }

    TableDataset cards;
    TableDataset pays;
    QueryDataset q;
};

class DatasetOnServer : public testing::TestWithParam<Server>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Server::Firebird)
            REQUIRE_FIREBIRD();
        m_db = TestDatabase::create(GetParam());
        ASSERT_TRUE(m_db);
        m_db->exec(QStringLiteral("create table items (code char(4) not null primary key, name varchar(30), "
                                  "amount double precision, keydate date, kind smallint)"));
        m_db->exec(QStringLiteral("create table kinds (code smallint not null primary key, name varchar(20))"));
        m_db->exec(QStringLiteral("create table notes (polno char(8) not null, seq smallint, note varchar(20))"));
        for (int i = 1; i <= 7; ++i)
            m_db->connection().exec(QStringLiteral("insert into items (code,name,amount,keydate,kind) values (?,?,?,?,?)"),
                                    {QStringLiteral("A%1").arg(i), QStringLiteral("item %1").arg(i), i * 100.5,
                                     QDate(2550, 5, i), i % 2 + 1});
        m_db->exec(QStringLiteral("insert into kinds (code,name) values (1,'even')"));
        m_db->exec(QStringLiteral("insert into kinds (code,name) values (2,'odd')"));
    }

    // ITEMS with declared fields, two rows per page so that navigation crosses pages.
    std::unique_ptr<TableDataset> items()
    {
        auto t = std::make_unique<TableDataset>(&conn(), QStringLiteral("ITEMS"), QStringLiteral("ItemsT"));
        t->addField(FieldDef(QStringLiteral("CODE"), FieldType::FixedString, 4));
        t->addField(FieldDef(QStringLiteral("NAME"), FieldType::String, 30));
        t->addField(FieldDef(QStringLiteral("AMOUNT"), FieldType::Float).money());
        t->addField(FieldDef(QStringLiteral("KEYDATE"), FieldType::Date));
        t->addField(FieldDef(QStringLiteral("KIND"), FieldType::SmallInt));
        t->setPageSize(2);
        return t;
    }

    // ITEMS with the name of each item's kind looked up in KINDS ("kindname").
    std::unique_ptr<TableDataset> itemsWithKindName(TableDataset &kinds)
    {
        auto t = items();
        t->addField(FieldDef::lookupField(QStringLiteral("kindname"), 20, QStringLiteral("KIND"), &kinds,
                                          QStringLiteral("CODE"), QStringLiteral("NAME")));
        return t;
    }

    // POLS, CARDS and PAYS of a report-like pass (see PaymentsPass).
    void createPassTables()
    {
        m_db->exec(QStringLiteral("create table pols (polno char(8) not null primary key)"));
        m_db->exec(QStringLiteral("create table cards (polno char(8) not null primary key, name varchar(20))"));
        m_db->exec(QStringLiteral("create table pays (polno char(8) not null, seq smallint, amount double precision)"));
    }

    QStringList codesForward(Dataset &d)
    {
        QStringList codes;
        for (d.first(); !d.eof(); d.next())
            codes << d.value(QStringLiteral("CODE")).toString();
        return codes;
    }

    Connection &conn() { return m_db->connection(); }
    QVariant scalar(const QString &sql) { return conn().scalar(sql); }

    std::unique_ptr<TestDatabase> m_db;
};

TEST_P(DatasetOnServer, NavigatesAcrossPagesInKeyOrder)
{
    auto t = items();
    EXPECT_EQ(t->state(), State::Inactive);
    EXPECT_THROW(t->next(), platform::Error);
    t->open();
    EXPECT_EQ(t->state(), State::Browse);
    EXPECT_TRUE(t->bof());
    EXPECT_EQ(codesForward(*t), (QStringList{u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s, u"A5"_s, u"A6"_s, u"A7"_s}));
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->value(QStringLiteral("CODE")).toString(), QStringLiteral("A7")) << "eof stays on the last row";

    QStringList backwards;
    for (t->last(); !t->bof(); t->prior())
        backwards << t->value(QStringLiteral("CODE")).toString();
    EXPECT_EQ(backwards, (QStringList{u"A7"_s, u"A6"_s, u"A5"_s, u"A4"_s, u"A3"_s, u"A2"_s, u"A1"_s}));
    EXPECT_EQ(t->recordCount(), 7);

    // Fixed text comes back without the server's padding, dates as dates with the
    // stored (Buddhist-era) year, money with its display format.
    ASSERT_TRUE(t->locate(QStringLiteral("CODE"), QStringLiteral("A3")));
    EXPECT_EQ(t->fieldByName(QStringLiteral("CODE"))->asString(), QStringLiteral("A3"));
    EXPECT_EQ(t->value(QStringLiteral("KEYDATE")), QVariant(QDate(2550, 5, 3)));
    EXPECT_EQ(t->fieldByName(QStringLiteral("AMOUNT"))->displayText(), QStringLiteral("301.50"));
    t->next();
    EXPECT_EQ(t->value(QStringLiteral("CODE")).toString(), QStringLiteral("A4")) << "next continues after a located row";
}

TEST_P(DatasetOnServer, LocateMissesWithoutMoving)
{
    auto t = items();
    t->open();
    t->locate(QStringLiteral("CODE"), QStringLiteral("A5"));
    EXPECT_FALSE(t->locate(QStringLiteral("CODE"), QStringLiteral("ZZ")));
    EXPECT_EQ(t->value(QStringLiteral("CODE")).toString(), QStringLiteral("A5"));
    EXPECT_TRUE(t->locate(QStringLiteral("NAME;KIND"), {QStringLiteral("item 6"), 1}));
    EXPECT_EQ(t->value(QStringLiteral("CODE")).toString(), QStringLiteral("A6"));
    // A quote is just a character of the value.
    EXPECT_FALSE(t->locate(QStringLiteral("NAME"), QStringLiteral("x' or '1'='1")));
}

TEST_P(DatasetOnServer, EditPostAndCancel)
{
    auto t = items();
    t->open();
    EXPECT_THROW(t->setValue(QStringLiteral("NAME"), QStringLiteral("x")), platform::Error) << "browse state";

    t->locate(QStringLiteral("CODE"), QStringLiteral("A2"));
    t->edit();
    EXPECT_EQ(t->state(), State::Edit);
    t->setValue(QStringLiteral("NAME"), QStringLiteral("changed"));
    t->cancel();
    EXPECT_EQ(t->state(), State::Browse);
    EXPECT_EQ(t->value(QStringLiteral("NAME")).toString(), QStringLiteral("item 2"));
    EXPECT_EQ(scalar(QStringLiteral("select name from items where code='A2'")).toString(), QStringLiteral("item 2"));

    t->edit();
    t->setValue(QStringLiteral("NAME"), QStringLiteral("O'Brien"));
    t->setValue(QStringLiteral("KEYDATE"), QDate(2552, 2, 29));
    t->post();
    EXPECT_EQ(t->state(), State::Browse);
    EXPECT_EQ(scalar(QStringLiteral("select name from items where code='A2'")).toString(), QStringLiteral("O'Brien"));
    auto again = items();
    again->open();
    ASSERT_TRUE(again->locate(QStringLiteral("CODE"), QStringLiteral("A2")));
    EXPECT_EQ(again->value(QStringLiteral("KEYDATE")), QVariant(QDate(2552, 2, 29)));

    // Moving away from a changed row stores it.
    t->edit();
    t->setValue(QStringLiteral("AMOUNT"), 5.25);
    t->next();
    EXPECT_EQ(t->state(), State::Browse);
    EXPECT_EQ(scalar(QStringLiteral("select amount from items where code='A2'")).toDouble(), 5.25);
}

TEST_P(DatasetOnServer, InsertRulesAndErrors)
{
    auto t = items();
    QStringList calls;
    t->afterInsert = [&](Dataset &d) {
        calls << QStringLiteral("afterInsert");
        d.setValue(QStringLiteral("KIND"), 2);
    };
    t->beforePost = [&](Dataset &) { calls << QStringLiteral("beforePost"); };
    t->afterPost = [&](Dataset &d) { calls << QStringLiteral("afterPost:") + d.value(QStringLiteral("CODE")).toString(); };
    t->open();
    t->locate(QStringLiteral("CODE"), QStringLiteral("A4"));

    t->append();
    EXPECT_EQ(t->state(), State::Insert);
    EXPECT_TRUE(t->value(QStringLiteral("CODE")).isNull()) << "a new row starts empty";
    EXPECT_EQ(t->value(QStringLiteral("KIND")).toInt(), 2) << "after-insert rule ran";
    t->cancel();
    EXPECT_EQ(t->value(QStringLiteral("CODE")).toString(), QStringLiteral("A4")) << "cancel returns to the row";
    EXPECT_EQ(t->recordCount(), 7);

    // A repeated key is refused with the server's key violation; the row stays in insert state.
    t->insert();
    t->setValue(QStringLiteral("CODE"), QStringLiteral("A1"));
    try {
        t->post();
        ADD_FAILURE() << "duplicate key stored";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::KeyViolation) << e.message().toStdString();
    }
    EXPECT_EQ(t->state(), State::Insert);
    t->setValue(QStringLiteral("CODE"), QStringLiteral("B1"));
    t->post();
    EXPECT_EQ(t->value(QStringLiteral("CODE")).toString(), QStringLiteral("B1"));
    EXPECT_EQ(calls, (QStringList{u"afterInsert"_s, u"afterInsert"_s, u"beforePost"_s, u"beforePost"_s, u"afterPost:B1"_s}));
    EXPECT_EQ(scalar(QStringLiteral("select kind from items where code='B1'")).toInt(), 2);

    // A missing required value is the server's missing-value error.
    t->insert();
    t->setValue(QStringLiteral("NAME"), QStringLiteral("no code"));
    try {
        t->post();
        ADD_FAILURE() << "row without key stored";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbErrorKind::MissingValue) << e.message().toStdString();
    }
    t->cancel();

    // A before-post rule that refuses keeps the row unsaved.
    t->beforePost = [](Dataset &) { throw platform::Error(QStringLiteral("refused")); };
    t->insert();
    t->setValue(QStringLiteral("CODE"), QStringLiteral("C1"));
    EXPECT_THROW(t->post(), platform::Error);
    EXPECT_EQ(t->state(), State::Insert);
    t->cancel();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from items where code='C1'")).toInt(), 0);
}

TEST_P(DatasetOnServer, DeleteLandsOnNeighbour)
{
    auto t = items();
    t->open();
    t->locate(QStringLiteral("CODE"), QStringLiteral("A2"));
    t->remove();
    EXPECT_EQ(t->value(QStringLiteral("CODE")).toString(), QStringLiteral("A3"));
    t->last();
    t->remove();
    EXPECT_EQ(t->value(QStringLiteral("CODE")).toString(), QStringLiteral("A6")) << "after the last row, the one before";
    EXPECT_EQ(codesForward(*t), (QStringList{u"A1"_s, u"A3"_s, u"A4"_s, u"A5"_s, u"A6"_s}));
    m_db->exec(QStringLiteral("delete from items"));
    t->close();
    t->open();
    EXPECT_TRUE(t->isEmpty());
    EXPECT_TRUE(t->eof() && t->bof());
    EXPECT_THROW(t->remove(), platform::Error);
    t->edit();
    EXPECT_EQ(t->state(), State::Insert) << "editing an empty table starts a row";
}

TEST_P(DatasetOnServer, FilterRestrictsEveryRead)
{
    struct Case {
        const char *filter;
        QStringList codes;
    };
    const Case cases[] = {
        {"KIND=1", {u"A2"_s, u"A4"_s, u"A6"_s}},
        {"Kind = 2", {u"A1"_s, u"A3"_s, u"A5"_s, u"A7"_s}},
        {"name='item 3'", {u"A3"_s}},
        {"NAME=\"item 4\"", {u"A4"_s}},
        {"Code=A5", {u"A5"_s}},
        {"kind=1 and name='item 6'", {u"A6"_s}},
        {"NAME='it''s'", {}},
        {"", {u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s, u"A5"_s, u"A6"_s, u"A7"_s}},
    };
    auto t = items();
    t->setFiltered(true);
    t->open();
    for (const Case &c : cases) {
        t->setFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(codesForward(*t), c.codes) << c.filter;
        EXPECT_EQ(t->recordCount(), c.codes.size()) << c.filter;
    }
    t->setFilter(QStringLiteral("KIND=1"));
    EXPECT_FALSE(t->locate(QStringLiteral("CODE"), QStringLiteral("A1"))) << "locate stays inside the filter";
    EXPECT_TRUE(t->lookup(QStringLiteral("CODE"), {QStringLiteral("A1")}, QStringLiteral("NAME")).isNull());
    EXPECT_THROW(t->setFilter(QStringLiteral("NOSUCH=1")), platform::Error);
    EXPECT_THROW(t->setFilter(QStringLiteral("KIND")), platform::Error);
    EXPECT_EQ(t->filter(), QStringLiteral("KIND=1")) << "a bad filter leaves the one before";
    t->setFiltered(false);
    EXPECT_EQ(t->recordCount(), 7);
}

TEST_P(DatasetOnServer, TableWithoutKeyPagesAndWritesOneRow)
{
    for (int i = 0; i < 5; ++i)
        m_db->connection().exec(QStringLiteral("insert into notes (polno,seq,note) values (?,?,?)"),
                                {QStringLiteral("P1"), i % 3, QStringLiteral("same")});
    TableDataset t(&conn(), QStringLiteral("NOTES"));
    t.setPageSize(2);
    t.setOrderFields({QStringLiteral("POLNO"), QStringLiteral("SEQ")});
    t.open();
    QList<int> seqs;
    for (t.first(); !t.eof(); t.next())
        seqs << t.value(QStringLiteral("SEQ")).toInt();
    EXPECT_EQ(seqs, (QList<int>{0, 0, 1, 1, 2}));
    EXPECT_EQ(t.value(QStringLiteral("POLNO")).toString(), QStringLiteral("P1")) << "CHAR(8) is trimmed";
    // Two identical rows: deleting one keeps its twin.
    t.first();
    t.remove();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from notes where seq=0")).toInt(), 1);
    t.first();
    t.edit();
    t.setValue(QStringLiteral("NOTE"), QStringLiteral("edited"));
    t.post();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from notes where note='edited'")).toInt(), 1);
}

// A table without key is walked page by page in its order both ways, with twins and
// a null in the order fields, and a walk goes on from a located row.
TEST_P(DatasetOnServer, TableWithoutKeyWalksBothWaysFromAnyRow)
{
    const QList<std::pair<QString, QVariant>> rows{{u"P2"_s, 0}, {u"P1"_s, 1}, {u"P1"_s, 0}, {u"P1"_s, QVariant()},
                                                   {u"P1"_s, 0}, {u"P3"_s, 5}, {u"P1"_s, 1}};
    for (const auto &[polno, seq] : rows)
        conn().exec(u"insert into notes (polno,seq,note) values (?,?,'n')"_s, {polno, seq});
    TableDataset t(&conn(), u"NOTES"_s);
    t.setPageSize(2);
    t.setOrderFields({u"POLNO"_s, u"SEQ"_s});
    t.open();
    const auto here = [&t] {
        const QVariant seq = t.value(u"SEQ"_s);
        return t.value(u"POLNO"_s).toString() + u':' + (seq.isNull() ? u"-"_s : seq.toString());
    };
    const QStringList expected{u"P1:-"_s, u"P1:0"_s, u"P1:0"_s, u"P1:1"_s, u"P1:1"_s, u"P2:0"_s, u"P3:5"_s};
    QStringList forward, backward, backFromEnd;
    for (t.first(); !t.eof(); t.next())
        forward << here();
    // Back from where the forward walk ended, then from the last row: on Firebird each
    // walk reads on from one backward select after one count, however long the table.
    quint64 before = conn().statementCount();
    for (; !t.bof(); t.prior()) // the walk ended on the last row
        backFromEnd.prepend(here());
    const quint64 backFromEndStatements = conn().statementCount() - before;
    before = conn().statementCount();
    for (t.last(); !t.bof(); t.prior())
        backward.prepend(here());
    const quint64 backwardStatements = conn().statementCount() - before;
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(backFromEnd, expected);
    EXPECT_EQ(backward, expected);
    if (GetParam() == Server::Firebird) {
        EXPECT_LE(backFromEndStatements, 2u);
        EXPECT_LE(backwardStatements, 2u);
    }
    ASSERT_TRUE(t.locate(u"POLNO"_s, u"P1"_s));
    QStringList fromLocated;
    for (; !t.eof(); t.next())
        fromLocated << here();
    EXPECT_EQ(fromLocated, expected);

    // Ordered first by a field with a null: that row sorts first, also walked backward.
    t.close();
    t.setOrderFields({u"SEQ"_s, u"POLNO"_s});
    t.open();
    const QStringList bySeq{u"P1:-"_s, u"P1:0"_s, u"P1:0"_s, u"P2:0"_s, u"P1:1"_s, u"P1:1"_s, u"P3:5"_s};
    QStringList seqForward, seqBackward;
    for (t.first(); !t.eof(); t.next())
        seqForward << here();
    for (t.last(); !t.bof(); t.prior())
        seqBackward.prepend(here());
    EXPECT_EQ(seqForward, bySeq);
    EXPECT_EQ(seqBackward, bySeq);
}

TEST_P(DatasetOnServer, LookupAndCalculatedFieldsFollowEveryRow)
{
    TableDataset kinds(&conn(), QStringLiteral("KINDS"));
    kinds.open();
    auto t = itemsWithKindName(kinds);
    t->addField(FieldDef::calculated(QStringLiteral("label"), FieldType::String, 10));
    int calcs = 0;
    t->onCalcFields = [&](Dataset &d) {
        ++calcs;
        d.setValue(QStringLiteral("label"), d.value(QStringLiteral("kindname")).toString() + QStringLiteral("/")
                                                + d.value(QStringLiteral("NAME")).toString());
    };
    t->open();
    QStringList labels;
    for (t->first(); !t->eof(); t->next())
        labels << t->value(QStringLiteral("label")).toString();
    EXPECT_EQ(labels.first(), QStringLiteral("odd/item 1"));
    EXPECT_EQ(labels.at(1), QStringLiteral("even/item ")) << "cut at the field's 10 characters";
    EXPECT_EQ(labels.at(2), QStringLiteral("odd/item 3"));
    EXPECT_GE(calcs, 7);

    // Changing the key field while editing recomputes the derived values at once.
    QSignalSpy changed(t.get(), &Dataset::fieldChanged);
    t->first();
    t->edit();
    t->setValue(QStringLiteral("KIND"), 1);
    EXPECT_EQ(t->value(QStringLiteral("kindname")).toString(), QStringLiteral("even"));
    EXPECT_EQ(t->value(QStringLiteral("label")).toString(), QStringLiteral("even/item "));
    EXPECT_GE(changed.count(), 3) << "the field and both derived fields";
    t->setValue(QStringLiteral("KIND"), 9);
    EXPECT_TRUE(t->value(QStringLiteral("kindname")).isNull()) << "no matching row: empty";
    t->cancel();
}

// A row filled field by field computes its look-ups again after every field. In one
// held read the same look-up and the same locate by key read nothing more; after a
// write through the connection they read again and show what was written.
TEST_P(DatasetOnServer, LookUpsAskedAgainInOneHeldReadReadOnceUntilAWrite)
{
    TableDataset kinds(&conn(), QStringLiteral("KINDS"));
    kinds.open();
    auto t = itemsWithKindName(kinds);
    t->open();
    t->first();
    t->edit();
    const auto fillAndLook = [&](const QString &name) {
        for (int i = 0; i < 4; ++i) {
            t->setValue(QStringLiteral("KIND"), i % 2 ? 2 : 1);
            t->setValue(QStringLiteral("KIND"), 2);
            EXPECT_EQ(t->value(QStringLiteral("kindname")).toString(), name);
            ASSERT_TRUE(kinds.locate(QStringLiteral("CODE"), 2));
            EXPECT_EQ(kinds.value(QStringLiteral("NAME")).toString(), name);
        }
    };
    conn().endRead(); // the read the opening held, with the page's look-ups read ahead
    conn().holdRead();
    ASSERT_TRUE(conn().holdsRead());
    quint64 before = conn().statementCount();
    fillAndLook(QStringLiteral("odd"));
    EXPECT_EQ(conn().statementCount() - before, 3u) << "kinds 1 and 2 looked up, kind 2 located, once each";

    conn().exec(QStringLiteral("update kinds set name = 'ODD' where code = 2"));
    conn().holdRead();
    before = conn().statementCount();
    fillAndLook(QStringLiteral("ODD"));
    EXPECT_EQ(conn().statementCount() - before, 3u);
    t->cancel();
}

// A code table that keeps its answers reads every row's answer at once after a few
// values were sought one statement each: a report then asks the server nothing more
// for the values it holds. Its filter still applies, the first row of a code in the
// table's order answers, and a code it lacks is still sought, once.
TEST_P(DatasetOnServer, CodeTableReadsAllAnswersAfterAFewLookUps)
{
    m_db->exec(QStringLiteral("create table agents (agent char(4) not null, name varchar(20), active smallint)"));
    {
        Transaction t(conn());
        for (int i = 30; i >= 1; --i) // written backward: the table's order is not the order written
            conn().exec(QStringLiteral("insert into agents (agent,name,active) values (?,?,?)"),
                        {QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("agent %1").arg(i), i == 7 ? 0 : 1});
        conn().exec(QStringLiteral("insert into agents (agent,name,active) values ('G05','agent 5 again',1)"));
        t.commit();
    }
    TableDataset agents(&conn(), QStringLiteral("AGENTS"));
    agents.setCachesLookups(true);
    agents.setFilter(QStringLiteral("ACTIVE=1"));
    agents.setFiltered(true);
    agents.open();
    const auto nameOf = [&](const QString &code) {
        return agents.lookup(QStringLiteral("AGENT"), {code}, QStringLiteral("NAME"));
    };
    const auto statementsFor = [&](const QString &code, QVariant *name) {
        const quint64 before = conn().statementCount();
        *name = nameOf(code);
        return conn().statementCount() - before;
    };
    struct Case
    {
        const char *code;
        const char *name; // nullptr: no active agent has the code
        quint64 statements;
    };
    const Case cases[] = {
        {"G01", "agent 1", 1}, {"G02", "agent 2", 1}, {"G03", "agent 3", 1},
        {"G04", "agent 4", 1},       // the fourth value sought reads every row
        {"G30", "agent 30", 0},      {"G05", "agent 5", 0}, // the first of two rows in the table's order
        {"G07", nullptr, 1},         // filtered out: not among the rows read, sought by itself
        {"G07", nullptr, 0},         {"X99", nullptr, 1}, {"X99", nullptr, 0}, {"G01", "agent 1", 0},
    };
    for (const Case &c : cases) {
        QVariant name;
        EXPECT_EQ(statementsFor(QString::fromLatin1(c.code), &name), c.statements) << c.code;
        if (c.name)
            EXPECT_EQ(name.toString(), QString::fromUtf8(c.name)) << c.code;
        else
            EXPECT_TRUE(name.isNull()) << c.code;
    }
    // Opening a dataset that looks it up forgets the answers: rows changed meanwhile show.
    conn().exec(QStringLiteral("update agents set name='renamed' where agent='G10'"));
    agents.clearLookupCache();
    QVariant name;
    EXPECT_EQ(statementsFor(QStringLiteral("G10"), &name), 1u);
    EXPECT_EQ(name.toString(), QStringLiteral("renamed"));
}

// Look-up fields find their key and result fields once, not for every row, and a field
// asked for in another spelling is remembered: when the fields of either query change
// with a new text, the next rows use the new columns.
TEST_P(DatasetOnServer, LookupFollowsFieldsThatChangeWithTheText)
{
    QueryDataset kinds(&conn(), QStringLiteral("KindsQ"));
    QueryDataset q(&conn(), QStringLiteral("ItemsQ"));
    q.addField(FieldDef::lookupField(QStringLiteral("kindname"), 20, QStringLiteral("KIND"), &kinds, QStringLiteral("CODE"),
                                     QStringLiteral("NAME")));
    const auto reopen = [](QueryDataset &d, const QString &text) {
        d.close();
        d.setSql({text});
        d.open();
    };
    const auto kindNames = [&] {
        QStringList names;
        for (q.first(); !q.eof(); q.next())
            names << q.value(QStringLiteral("Kind")).toString() + QLatin1Char(':') + q.value(QStringLiteral("kindname")).toString();
        return names.join(QLatin1Char(','));
    };
    const QString expected = QStringLiteral("2:odd,1:even,2:odd,1:even,2:odd,1:even,2:odd");
    reopen(kinds, QStringLiteral("select code, name from kinds"));
    reopen(q, QStringLiteral("select code, kind from items order by code"));
    EXPECT_EQ(kindNames(), expected);
    reopen(kinds, QStringLiteral("select name, code from kinds"));
    EXPECT_EQ(kindNames(), expected) << "the looked-up query's columns moved";
    reopen(q, QStringLiteral("select amount, name, kind from items order by code"));
    EXPECT_EQ(kindNames(), expected) << "the key column moved";
    // A result column the text no longer gives is refused as before.
    reopen(kinds, QStringLiteral("select code from kinds"));
    EXPECT_THROW(q.first(), platform::Error);
}

// A query reading ahead into a keyed table (look-up and locate) and a table without
// key (filtered pass) gives every row what reads of its own would give: forward and
// backward, for a value with more rows than a page, and after a write in the middle
// of a pass. The pass reads inside one held read: after this connection's write
// (which ends the read) the rest of the pass is one read. On Firebird that read is one
// snapshot: what another connection commits during it shows in the next pass, not in
// the rest of this one. (On SQLite another connection cannot commit while the read
// is held: its commit waits for the read to end.)
TEST_P(DatasetOnServer, ReadAheadAnswersEveryRowAsItsOwnReadsWould)
{
    createPassTables();
    const auto polno = [](int i) { return QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0')); };
    const auto payments = [](int i) { return i == 70 ? 70 : i % 4; };
    const int policies = 200;
    {
        Transaction t(conn());
        for (int i = 1; i <= policies; ++i) {
            conn().exec(QStringLiteral("insert into pols (polno) values (?)"), {polno(i)});
            if (i % 2 == 0)
                conn().exec(QStringLiteral("insert into cards (polno,name) values (?,?)"), {polno(i), QStringLiteral("card %1").arg(i)});
            for (int s = 1; s <= payments(i); ++s)
                conn().exec(QStringLiteral("insert into pays (polno,seq,amount) values (?,?,?)"), {polno(i), s, 1.0 * s});
        }
        t.commit();
    }
    PaymentsPass pass(conn());
    QueryDataset &q = pass.q;

    bool written = false;
    bool otherShows = false; // the other connection's rows for policy 180
    const auto check = [&](int i) {
        const int n = payments(i) + (written && i == 101 ? 1 : 0) + (otherShows && i == 180 ? 1 : 0);
        const QString card = i % 2                           ? QString()
                             : written && i == 102           ? QStringLiteral("renamed")
                             : otherShows && i == 180        ? QStringLiteral("other counter")
                                                             : QStringLiteral("card %1").arg(i);
        EXPECT_EQ(q.value(QStringLiteral("POLNO")).toString(), polno(i));
        EXPECT_EQ(q.value(QStringLiteral("count")).toInt(), n) << "policy " << i;
        EXPECT_DOUBLE_EQ(q.value(QStringLiteral("paid")).toDouble(), n * (n + 1) / 2.0) << "policy " << i;
        EXPECT_EQ(q.value(QStringLiteral("cardname")).toString(), card) << "policy " << i;
        EXPECT_EQ(q.value(QStringLiteral("located")).toString(), card) << "policy " << i;
    };
    const bool firebird = GetParam() == Server::Firebird;
    Connection other(QStringLiteral("OtherCounter"));
    if (firebird)
        m_db->connectAlso(other);
    quint64 readOfThePass = 0;
    int i = 1;
    for (q.first(); !q.eof(); q.next(), ++i) {
        check(i);
        if (i == 100) {
            // Rows 101 and 102 were read ahead with row 100; the writes must show.
            conn().exec(QStringLiteral("insert into pays (polno,seq,amount) values (?,?,?)"),
                        {polno(101), payments(101) + 1, payments(101) + 1.0});
            conn().exec(QStringLiteral("update cards set name='renamed' where polno=?"), {polno(102)});
            written = true;
        }
        if (i == 101)
            readOfThePass = conn().readEpoch();
        if (i > 101) {
            EXPECT_TRUE(conn().holdsRead()) << "policy " << i;
            EXPECT_EQ(conn().readEpoch(), readOfThePass) << "policy " << i << ": one read for the rest of the pass";
        }
        if (i == 120 && firebird) {
            // Policy 180 is read later in this pass, in a batch of its own.
            other.exec(QStringLiteral("insert into pays (polno,seq,amount) values (?,?,?)"),
                       {polno(180), payments(180) + 1, payments(180) + 1.0});
            other.exec(QStringLiteral("update cards set name='other counter' where polno=?"), {polno(180)});
        }
    }
    EXPECT_EQ(i, policies + 1);
    // The backward pass is a new read: it shows the other counter's rows.
    otherShows = firebird;
    q.last();
    for (i = policies; i >= 1; --i, q.prior())
        check(i);
    EXPECT_TRUE(q.bof());
}

// On Firebird the batch after the one at hand is read in the background: in a report's
// pass from the first batch on, elsewhere once the pass has gone through a batch (a
// window that shows a few rows reads none it would throw away). A write through the
// pass's own connection while it is read makes the pass read that batch again, and a
// dataset that closes or goes while a batch is read for it waits for the read.
TEST_P(DatasetOnServer, ReadAheadInTheBackgroundAnswersAsItsOwnReadsWould)
{
    createPassTables();
    const int policies = 2600; // more than two batches of ranges on Firebird
    const auto polno = [](int i) { return QString::number(10000000 + i); };
    const auto payments = [](int i) { return i % 3; };
    int paid = 1; // rows of PAY, with the one written during the pass
    {
        Transaction t(conn());
        for (int i = 1; i <= policies; ++i) {
            paid += payments(i);
            conn().exec(QStringLiteral("insert into pols (polno) values (?)"), {polno(i)});
            if (i % 2 == 0)
                conn().exec(QStringLiteral("insert into cards (polno,name) values (?,?)"), {polno(i), u"card %1"_s.arg(i)});
            for (int s = 1; s <= payments(i); ++s)
                conn().exec(QStringLiteral("insert into pays (polno,seq,amount) values (?,?,?)"), {polno(i), s, 1.0 * s});
        }
        t.commit();
    }
    auto pass = std::make_unique<PaymentsPass>(conn());
    QueryDataset &q = pass->q;
    const auto statementsOfFirstRow = [&] {
        q.close();
        const quint64 before = conn().statementCount();
        q.open();
        q.first();
        return conn().statementCount() - before;
    };
    // Each in a read of its own, as after a turn of the event loop.
    Connection::endHeldReads();
    const quint64 inWindow = statementsOfFirstRow();
    Connection::endHeldReads();
    quint64 inReport = 0;
    {
        const ReadPass report;
        inReport = statementsOfFirstRow();
    }
    EXPECT_EQ(inReport, inWindow + (GetParam() == Server::Firebird ? 2 : 0))
        << "the next batches of payments and cards, read in the background";
    q.close();
    q.open();
    // On Firebird a range batch takes 1,024 policies: the third batch (policies 2049 on)
    // is read in the background by the time the pass reaches the last policy of the
    // second, where a payment for policy 2100 is written.
    const int paidLater = 2100;
    const int writtenAt = 2048;
    bool written = false;
    int i = 1;
    for (q.first(); !q.eof(); q.next(), ++i) {
        const int n = payments(i) + (written && i == paidLater ? 1 : 0);
        ASSERT_EQ(q.value(QStringLiteral("POLNO")).toString(), polno(i));
        EXPECT_EQ(q.value(QStringLiteral("count")).toInt(), n) << "policy " << i;
        EXPECT_DOUBLE_EQ(q.value(QStringLiteral("paid")).toDouble(), n * (n + 1) / 2.0) << "policy " << i;
        EXPECT_EQ(q.value(QStringLiteral("cardname")).toString(), i % 2 ? QString() : u"card %1"_s.arg(i)) << "policy " << i;
        if (i == writtenAt) {
            conn().exec(QStringLiteral("insert into pays (polno,seq,amount) values (?,?,?)"),
                        {polno(paidLater), payments(paidLater) + 1, payments(paidLater) + 1.0});
            written = true;
        }
    }
    EXPECT_EQ(i, policies + 1);
    // Into the second batch, then the pass's datasets go while its next is read.
    q.first();
    for (i = 1; i <= 1100; ++i)
        q.next();
    EXPECT_EQ(q.value(QStringLiteral("POLNO")).toString(), polno(1101));
    pass->pays.close();
    pass.reset();
    EXPECT_EQ(conn().scalar(QStringLiteral("select count(*) from pays")).toInt(), paid);
}

// The pass moves other datasets on the same connection in the middle of every batch
// (a walk that keeps a select open, a query opened afresh, a row located) while the
// next batch is read in the background on Firebird: each of those waits until that read
// is done, so no two threads are ever inside the connection at once and every row
// shows what its own reads would.
TEST_P(DatasetOnServer, ReadAheadInTheBackgroundWaitsForEveryOtherUseOfTheConnection)
{
    createPassTables();
    const int policies = 2600; // three batches on Firebird
    const auto polno = [](int i) { return QString::number(10000000 + i); };
    {
        Transaction t(conn());
        for (int i = 1; i <= policies; ++i) {
            conn().exec(QStringLiteral("insert into pols (polno) values (?)"), {polno(i)});
            conn().exec(QStringLiteral("insert into cards (polno,name) values (?,?)"), {polno(i), u"card %1"_s.arg(i)});
            for (int s = 1; s <= i % 3; ++s)
                conn().exec(QStringLiteral("insert into pays (polno,seq,amount) values (?,?,?)"), {polno(i), s, 1.0 * s});
        }
        t.commit();
    }
    PaymentsPass pass(conn());
    QueryDataset &q = pass.q;
    const auto items = this->items();
    items->open();
    QueryDataset kinds(&conn(), QStringLiteral("KindsQ"));
    kinds.setSql({QStringLiteral("select code, name from kinds order by code")});
    QStringList walked, kindNames, located;
    const auto calc = q.onCalcFields;
    q.onCalcFields = [&](Dataset &d) {
        calc(d);
        walked = codesForward(*items);
        kinds.close();
        kinds.open();
        kindNames.clear();
        for (kinds.first(); !kinds.eof(); kinds.next())
            kindNames << kinds.value(QStringLiteral("NAME")).toString();
        located.clear();
        if (items->locate(QStringLiteral("CODE"), QStringLiteral("A3")))
            located << items->value(QStringLiteral("NAME")).toString();
    };
    const ReadPass report;
    int i = 1;
    for (q.first(); !q.eof(); q.next(), ++i) {
        ASSERT_EQ(q.value(QStringLiteral("POLNO")).toString(), polno(i));
        EXPECT_EQ(q.value(QStringLiteral("count")).toInt(), i % 3) << "policy " << i;
        EXPECT_EQ(q.value(QStringLiteral("cardname")).toString(), u"card %1"_s.arg(i)) << "policy " << i;
        EXPECT_EQ(walked, (QStringList{u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s, u"A5"_s, u"A6"_s, u"A7"_s})) << "policy " << i;
        EXPECT_EQ(kindNames, (QStringList{u"even"_s, u"odd"_s})) << "policy " << i;
        EXPECT_EQ(located, QStringList{u"item 3"_s}) << "policy " << i;
    }
    EXPECT_EQ(i, policies + 1);
    EXPECT_EQ(conn().overlaps(), 0) << "a statement ran while the background read was inside the connection";
}

// A batch read in the background that fails (the server refuses a row of the second
// batch, or the connection is lost while the pass works from memory) fails where the
// pass reaches that batch, as reading the batch then would: every row before it shows
// its values, and the error is not dropped for the batch to be read again.
TEST_P(DatasetOnServer, ReadAheadErrorInTheBackgroundShowsAtItsBatch)
{
    if (GetParam() != Server::Firebird)
        GTEST_SKIP() << "SQLite reads every batch when the pass reaches it";
    struct Case
    {
        const char *what;
        int zeroAt;      // the policy whose share the server cannot compute
        int lostAtRow;   // the row at which the connection is ended from outside; 0: never
        int rowsShown;   // before the error
        const char *text; // in the error, where the server's words are known
    };
    const Case cases[] = {
        {"a row the server refuses, in the second batch (policies 1025 to 2048)", 1500, 0, 1024, "divide"},
        {"the connection lost after the second batch was read: the third fails", 99999, 500, 2048, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto db = TestDatabase::create(Server::Firebird, QStringLiteral("Shares"));
        ASSERT_TRUE(db);
        Connection &conn = db->connection();
        conn.exec(QStringLiteral("create table pols (polno integer not null primary key)"));
        conn.exec(QStringLiteral("create table shares (polno integer not null primary key, "
                                 "share computed by (3000 / (polno - %1)))")
                      .arg(c.zeroAt));
        {
            Transaction t(conn);
            for (int i = 1; i <= 2600; ++i) {
                conn.exec(QStringLiteral("insert into pols (polno) values (?)"), {i});
                conn.exec(QStringLiteral("insert into shares (polno) values (?)"), {i});
            }
            t.commit();
        }
        const QVariant attachment = conn.scalar(QStringLiteral("select current_connection from rdb$database"));
        Connection admin(QStringLiteral("Admin"));
        db->connectAlso(admin);
        TableDataset shares(&conn, QStringLiteral("SHARES"));
        shares.open();
        QueryDataset q(&conn, QStringLiteral("PolsQ"));
        q.setSql({QStringLiteral("select polno from pols order by polno")});
        q.addField(FieldDef(QStringLiteral("POLNO"), FieldType::Integer));
        q.addField(FieldDef::lookupField(QStringLiteral("share"), 10, QStringLiteral("POLNO"), &shares,
                                         QStringLiteral("POLNO"), QStringLiteral("SHARE")));
        const ReadPass report;
        const quint64 statementsBefore = conn.statementCount();
        q.open();
        int rowsShown = 0;
        std::optional<DbError> error;
        try {
            for (q.first(); !q.eof(); q.next()) {
                ++rowsShown;
                ASSERT_EQ(q.value(QStringLiteral("share")).toInt(), 3000 / (rowsShown - c.zeroAt)) << "policy " << rowsShown;
                if (rowsShown == c.lostAtRow) {
                    conn.scalar(QStringLiteral("select 1 from rdb$database")); // after the second batch's read
                    admin.exec(QStringLiteral("delete from mon$attachments where mon$attachment_id = ?"), {attachment});
                }
            }
        } catch (const DbError &e) {
            error = e;
        }
        ASSERT_TRUE(error) << "the pass went through every row";
        EXPECT_EQ(rowsShown, c.rowsShown);
        if (c.text)
            EXPECT_TRUE(error->message().contains(QString::fromLatin1(c.text), Qt::CaseInsensitive))
                << error->message().toStdString();
        if (!c.lostAtRow)
            EXPECT_EQ(conn.statementCount() - statementsBefore, 3u)
                << "the query, its first batch, and the second in the background, not read again";
    }
}

// Policy numbers made of digits are read ahead by a range of the number when the coming
// ones lie close together: the rows in the range that no coming policy seeks (numbers
// left out of the pass) are passed over, and numbers far apart or of another length are
// read by their list. Every row shows what its own reads would.
TEST_P(DatasetOnServer, ReadAheadByRangePassesOverRowsNotSought)
{
    createPassTables();
    QHash<QString, int> paymentsOf;
    QHash<QString, QString> cardOf;
    QStringList pass;
    QVector<std::pair<QString, int>> stored; // each number with its count of payments
    const auto add = [&](const QString &polno, int payments, bool inPass) {
        if (inPass)
            conn().exec(QStringLiteral("insert into pols (polno) values (?)"), {polno});
        if (payments % 2 == 0)
            conn().exec(QStringLiteral("insert into cards (polno,name) values (?,?)"), {polno, u"card "_s + polno});
        stored << std::pair{polno, payments};
        if (inPass) {
            pass << polno;
            paymentsOf[polno] = payments;
            cardOf[polno] = payments % 2 == 0 ? u"card "_s + polno : QString();
        }
    };
    {
        Transaction t(conn());
        // Close together: every third number is left out of the pass but has rows.
        for (int i = 1; i <= 300; ++i)
            add(QString::number(10000000 + i), i == 150 ? 40 : i % 4, i % 3 != 0);
        // Far apart, with rows of numbers in between.
        for (int k = 0; k <= 40; ++k) {
            add(QString::number(10100000 + 10 * k), k % 3 + 1, true);
            add(QString::number(10100005 + 10 * k), 2, false);
        }
        // Shorter numbers: they sort after all the others as texts.
        for (int j = 1; j <= 20; ++j)
            add(QString::number(9000000 + j), j % 3, true);
        // The payments as a branch takes them: a round of each policy's next payment,
        // so that the rows of one number lie far apart and out of the numbers' order.
        for (int seq = 1; seq <= 40; ++seq)
            for (auto p = stored.crbegin(); p != stored.crend(); ++p)
                if (seq <= p->second)
                    conn().exec(QStringLiteral("insert into pays (polno,seq,amount) values (?,?,?)"),
                                {p->first, seq, 1.0 * seq});
        t.commit();
    }
    pass.sort();
    PaymentsPass payments(conn());
    QueryDataset &q = payments.q;
    // The first 200 rows are close together: on Firebird one range reads them all (a
    // list would take 64 values), on SQLite one batch reads the first 64.
    const int oneBatch = GetParam() == Server::Firebird ? 200 : Dataset::kReadAheadRows;
    quint64 statementsAfterFirst = 0;
    int row = 0;
    for (q.first(); !q.eof(); q.next(), ++row) {
        const QString polno = pass.value(row);
        ASSERT_EQ(q.value(QStringLiteral("POLNO")).toString(), polno) << "row " << row;
        const int n = paymentsOf.value(polno);
        EXPECT_EQ(q.value(QStringLiteral("count")).toInt(), n) << polno.toStdString();
        EXPECT_DOUBLE_EQ(q.value(QStringLiteral("paid")).toDouble(), n * (n + 1) / 2.0) << polno.toStdString();
        EXPECT_EQ(q.value(QStringLiteral("cardname")).toString(), cardOf.value(polno)) << polno.toStdString();
        if (row == 0)
            statementsAfterFirst = conn().statementCount();
        if (row == oneBatch - 1) {
            EXPECT_EQ(conn().statementCount(), statementsAfterFirst) << "rows 2 to " << oneBatch << " read in the first batch";
        }
    }
    EXPECT_EQ(row, pass.size());
}

// A pass that names the columns of a keyed table its derived fields read gets batches of
// those columns only; the row the pass leaves in that table is still whole when it is
// shown or written.
TEST_P(DatasetOnServer, ReadAheadOfSomeColumnsLeavesWholeRows)
{
    createPassTables();
    m_db->exec(QStringLiteral("create table cars (polno char(8) not null primary key, brand varchar(20), "
                              "regno varchar(10), seats smallint)"));
    const auto polno = [](int i) { return QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0')); };
    const int policies = 150;
    {
        Transaction t(conn());
        for (int i = 1; i <= policies; ++i) {
            conn().exec(QStringLiteral("insert into pols (polno) values (?)"), {polno(i)});
            conn().exec(QStringLiteral("insert into cars (polno,brand,regno,seats) values (?,?,?,?)"),
                        {polno(i), u"brand %1"_s.arg(i), u"R %1"_s.arg(i), i % 9});
        }
        t.commit();
    }
    TableDataset cars(&conn(), QStringLiteral("CARS"));
    cars.open();
    QueryDataset q(&conn(), QStringLiteral("CarsQ"));
    q.setSql({QStringLiteral("select * from pols"), QStringLiteral("order by polno")});
    q.addField(FieldDef(QStringLiteral("POLNO"), FieldType::FixedString, 8));
    q.addField(FieldDef::calculated(QStringLiteral("brand"), FieldType::String, 20));
    q.addReadAhead(&cars, QStringLiteral("POLNO"), QStringLiteral("POLNO"), {QStringLiteral("BRAND")});
    q.onCalcFields = [&cars](Dataset &d) {
        if (cars.locate(QStringLiteral("POLNO"), d.value(QStringLiteral("POLNO"))))
            d.setValue(QStringLiteral("brand"), cars.value(QStringLiteral("BRAND")));
    };
    q.open();
    int i = 1;
    quint64 statementsAfterFirst = 0;
    for (q.first(); !q.eof(); q.next(), ++i) {
        EXPECT_EQ(q.value(QStringLiteral("brand")).toString(), u"brand %1"_s.arg(i));
        if (i == 1)
            statementsAfterFirst = conn().statementCount();
    }
    EXPECT_EQ(i, policies + 1);
    EXPECT_LE(conn().statementCount() - statementsAfterFirst, 3u) << "batches, no statement per row";

    // The pass left CARS on the last policy: the columns its batches did not read come
    // when asked for.
    EXPECT_EQ(cars.value(QStringLiteral("POLNO")).toString(), polno(policies));
    EXPECT_EQ(cars.value(QStringLiteral("REGNO")).toString(), u"R %1"_s.arg(policies));
    EXPECT_EQ(cars.value(QStringLiteral("SEATS")).toInt(), policies % 9);

    // A row located from a batch and changed writes its change and keeps the rest.
    q.first();
    ASSERT_TRUE(cars.locate(QStringLiteral("POLNO"), polno(2)));
    cars.edit();
    cars.setValue(QStringLiteral("SEATS"), 42);
    cars.post();
    EXPECT_EQ(cars.value(QStringLiteral("REGNO")).toString(), u"R 2"_s);
    EXPECT_EQ(scalar(u"select seats from cars where polno='%1'"_s.arg(polno(2))).toInt(), 42);
    EXPECT_EQ(scalar(u"select regno from cars where polno='%1'"_s.arg(polno(2))).toString(), u"R 2"_s);
    EXPECT_EQ(scalar(u"select brand from cars where polno='%1'"_s.arg(polno(2))).toString(), u"brand 2"_s);
}

// A table only looked up gets batches of its looked-up column; a read of it by filter in
// the same pass, which needs whole rows of a table without a key, reads them itself.
TEST_P(DatasetOnServer, ReadAheadForLookUpsStillAnswersWholeRowsToFilters)
{
    createPassTables();
    const auto polno = [](int i) { return QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0')); };
    {
        Transaction t(conn());
        for (int i = 1; i <= 80; ++i) {
            conn().exec(QStringLiteral("insert into pols (polno) values (?)"), {polno(i)});
            for (int s = 1; s <= i % 3 + 1; ++s)
                conn().exec(QStringLiteral("insert into notes (polno,seq,note) values (?,?,?)"),
                            {polno(i), 10 * s, u"note %1"_s.arg(i)});
        }
        t.commit();
    }
    TableDataset notes(&conn(), QStringLiteral("NOTES"));
    notes.setOrderFields({QStringLiteral("POLNO"), QStringLiteral("SEQ")});
    notes.open();
    QueryDataset q(&conn(), QStringLiteral("NotesQ"));
    q.setSql({QStringLiteral("select * from pols"), QStringLiteral("order by polno")});
    q.addField(FieldDef(QStringLiteral("POLNO"), FieldType::FixedString, 8));
    q.addField(FieldDef::lookupField(QStringLiteral("note"), 20, QStringLiteral("POLNO"), &notes, QStringLiteral("POLNO"),
                                     QStringLiteral("NOTE")));
    q.addField(FieldDef::calculated(QStringLiteral("seqs"), FieldType::Integer));
    q.onCalcFields = [&notes](Dataset &d) {
        notes.setFiltered(true);
        notes.setFilter(QStringLiteral("polno=") + d.value(QStringLiteral("POLNO")).toString());
        int seqs = 0;
        for (notes.first(); !notes.eof(); notes.next())
            seqs += notes.value(QStringLiteral("SEQ")).toInt();
        notes.setFiltered(false); // a look-up sees the filtered rows only
        d.setValue(QStringLiteral("seqs"), seqs);
    };
    q.open();
    int i = 1;
    for (q.first(); !q.eof(); q.next(), ++i) {
        const int n = i % 3 + 1;
        EXPECT_EQ(q.value(QStringLiteral("note")).toString(), u"note %1"_s.arg(i));
        EXPECT_EQ(q.value(QStringLiteral("seqs")).toInt(), 10 * n * (n + 1) / 2) << "policy " << i;
    }
    EXPECT_EQ(i, 81);
}

// The rows of one value in a batch come in the table's order as its own read gives them,
// also where texts differ in blanks, control characters, case, accents, Thai letters and
// characters beyond the 16-bit range, and where values are null.
TEST_P(DatasetOnServer, ReadAheadKeepsTheTableOrderOfEachValuesRows)
{
    createPassTables();
    m_db->exec(QStringLiteral("create table remarks (polno char(8) not null, seq smallint, remark varchar(20))"));
    const QStringList texts{u"a"_s, u"a\t"_s, u"a b"_s, u"ab"_s, u"A"_s, u"á"_s, u"ก"_s, u"ข"_s, u"𝄞"_s, u"ｚ"_s,
                            QString(), u" "_s, u"a "_s, u"b"_s};
    // Numbers with a letter are read ahead by lists of values; numbers of digits alone,
    // close together, by ranges.
    for (const QString &shape : {u"P%1"_s, u"1%1"_s}) {
        SCOPED_TRACE(shape.toStdString());
        const auto polno = [&shape](int i) { return shape.arg(i, 7, 10, QLatin1Char('0')); };
        m_db->exec(QStringLiteral("delete from pols"));
        m_db->exec(QStringLiteral("delete from remarks"));
        {
            Transaction t(conn());
            for (int i = 1; i <= 70; ++i)
                conn().exec(QStringLiteral("insert into pols (polno) values (?)"), {polno(i)});
            // A round of remarks at a time, the last policy first: the rows of one
            // number lie apart and out of the numbers' order.
            for (int k = 0; k < 6; ++k)
                for (int i = 70; i >= 1; --i) {
                    const int pick = (i * 7 + k * 5) % texts.size();
                    const QVariant remark = pick == 10 ? QVariant() : QVariant(texts.at(pick));
                    const QVariant seq = k == 3 ? QVariant() : QVariant((i + k) % 3);
                    conn().exec(QStringLiteral("insert into remarks (polno,seq,remark) values (?,?,?)"), {polno(i), seq, remark});
                }
            t.commit();
        }
        const auto table = [this](const QString &name) {
            auto t = std::make_unique<TableDataset>(&conn(), QStringLiteral("REMARKS"), name);
            t->setOrderFields({QStringLiteral("POLNO"), QStringLiteral("REMARK"), QStringLiteral("SEQ")});
            t->setFiltered(true);
            t->open();
            return t;
        };
        const auto rowsOf = [](TableDataset &t, const QString &polno) {
            t.setFilter(QStringLiteral("polno=") + polno);
            QStringList rows;
            for (t.first(); !t.eof(); t.next())
                rows << t.value(QStringLiteral("REMARK")).toString() + u'|' + t.value(QStringLiteral("SEQ")).toString();
            return rows.join(u';');
        };
        auto inPass = table(QStringLiteral("RemarksT"));
        QueryDataset q(&conn(), QStringLiteral("RemarksQ"));
        q.setSql({QStringLiteral("select * from pols"), QStringLiteral("order by polno")});
        q.addField(FieldDef(QStringLiteral("POLNO"), FieldType::FixedString, 8));
        q.addField(FieldDef::calculated(QStringLiteral("rows"), FieldType::String, 200));
        q.addReadAhead(inPass.get(), QStringLiteral("POLNO"), QStringLiteral("POLNO"));
        q.onCalcFields = [&](Dataset &d) { d.setValue(QStringLiteral("rows"), rowsOf(*inPass, d.value(QStringLiteral("POLNO")).toString())); };
        q.open();
        QStringList seen;
        for (q.first(); !q.eof(); q.next())
            seen << q.value(QStringLiteral("rows")).toString();
        ASSERT_EQ(seen.size(), 70);
        Connection::endHeldReads();
        auto alone = table(QStringLiteral("AloneT"));
        for (int i = 1; i <= 70; ++i)
            EXPECT_EQ(seen.at(i - 1), rowsOf(*alone, polno(i))) << "policy " << i;
    }
}

// SQLite's reads keep their statements: a read that cannot run reports the database's
// reason, and once the table is back the same reads work again.
TEST_P(DatasetOnServer, ReadOfAMissingTableReportsAndRecovers)
{
    if (GetParam() == Server::Firebird)
        GTEST_SKIP() << "a Firebird table in use cannot be dropped";
    auto t = items();
    t->open();
    EXPECT_EQ(codesForward(*t).size(), 7);
    t->close();
    t->open();
    m_db->exec(QStringLiteral("alter table items rename to items_away"));
    try {
        t->first();
        ADD_FAILURE() << "reading a missing table must fail";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no such table"), Qt::CaseInsensitive)) << e.message().toStdString();
    }
    m_db->exec(QStringLiteral("alter table items_away rename to items"));
    EXPECT_EQ(codesForward(*t).size(), 7);
    EXPECT_EQ(t->lookup(QStringLiteral("CODE"), {QStringLiteral("A3")}, QStringLiteral("NAME")).toString(), QStringLiteral("item 3"));
}

TEST_P(DatasetOnServer, QueryParametersTextAndColumns)
{
    FieldTypeHints::set(QStringLiteral("KEYDATE"), FieldType::Date);
    FieldTypeHints::set(QStringLiteral("CODE"), FieldType::FixedString, 4);
    QueryDataset q(&conn(), QStringLiteral("ItemQ"));
    q.setSql({QStringLiteral("select * from items"), QStringLiteral("where keydate>=:Prm1"), QStringLiteral("and keydate<=:Prm2"),
              QStringLiteral("and name<>':notaparam'"), QStringLiteral("order by code")});
    EXPECT_EQ(q.paramNames(), (QStringList{u"Prm1"_s, u"Prm2"_s}));
    q.setParam(QStringLiteral("prm1"), QDate(2550, 5, 3));
    q.setParam(QStringLiteral("Prm2"), QDate(2550, 5, 5));
    EXPECT_THROW(q.setParam(QStringLiteral("nosuch"), 1), platform::Error);
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.value(QStringLiteral("code")).toString(), QStringLiteral("A3"));
    EXPECT_EQ(q.value(QStringLiteral("KEYDATE")), QVariant(QDate(2550, 5, 3))) << "a date, also from SQLite's text";
    EXPECT_THROW(q.edit(), platform::Error) << "a query is read only";

    // Replacing the text closes the query; aggregate columns fill declared fields in order.
    QueryDataset counts(&conn(), QStringLiteral("CountQ"));
    counts.addField(FieldDef(QStringLiteral("KIND"), FieldType::SmallInt));
    counts.addField(FieldDef(QStringLiteral("COUNT"), FieldType::Integer));
    counts.addField(FieldDef(QStringLiteral("SUM"), FieldType::Float).money());
    counts.setSql({QStringLiteral("select kind,count(kind),sum(amount) from items"), QStringLiteral("group by kind"),
                   QStringLiteral("order by kind")});
    counts.open();
    EXPECT_EQ(counts.value(QStringLiteral("COUNT")).toInt(), 3);
    EXPECT_EQ(counts.fieldByName(QStringLiteral("SUM"))->displayText(), QStringLiteral("1,206.00"));
    counts.setSql({QStringLiteral("select kind,count(*) from items where name=:prm"), QStringLiteral("group by kind")});
    EXPECT_FALSE(counts.isActive());
    counts.setParam(QStringLiteral("prm"), QStringLiteral("item 1' or 'x'='x"));
    counts.open();
    EXPECT_TRUE(counts.isEmpty()) << "the parameter is a value, not SQL";

    // A statement query changes rows and returns none.
    QueryDataset exec(&conn(), QStringLiteral("ExecQ"));
    exec.setSql({QStringLiteral("update items set amount=0"), QStringLiteral("where code=:c")});
    exec.setParam(QStringLiteral("c"), QStringLiteral("A1"));
    EXPECT_EQ(exec.execSql(), 1);
    FieldTypeHints::clear();
}

TEST_P(DatasetOnServer, LiveQueryWritesItsTable)
{
    QueryDataset q(&conn(), QStringLiteral("LiveQ"));
    q.setSql({QStringLiteral("select * from items"), QStringLiteral("where kind=1")});
    q.setRequestLive(QStringLiteral("ITEMS"), {QStringLiteral("CODE")});
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    ASSERT_TRUE(q.locate(QStringLiteral("CODE"), QStringLiteral("A4")));
    q.edit();
    q.setValue(QStringLiteral("NAME"), QStringLiteral("live"));
    q.post();
    EXPECT_EQ(scalar(QStringLiteral("select name from items where code='A4'")).toString(), QStringLiteral("live"));
    q.remove();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from items where code='A4'")).toInt(), 0);
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_P(DatasetOnServer, DataSourceDisabledDetachesControls)
{
    auto t = items();
    DataSource ds(t.get(), QStringLiteral("ItemsTDs"));
    QSignalSpy data(&ds, &DataSource::dataChanged);
    QSignalSpy fields(&ds, &DataSource::fieldChanged);
    t->open();
    EXPECT_TRUE(ds.isLinked());
    EXPECT_GT(data.count(), 0);
    ds.setEnabled(false);
    EXPECT_FALSE(ds.isLinked());
    EXPECT_FALSE(ds.prepareEdit()) << "a detached control cannot edit";
    data.clear();
    t->next();
    t->edit();
    t->setValue(QStringLiteral("NAME"), QStringLiteral("quiet"));
    EXPECT_EQ(data.count(), 0);
    EXPECT_EQ(fields.count(), 0);
    t->cancel();
    ds.setEnabled(true);
    EXPECT_EQ(data.count(), 1) << "enabling shows the current row again";
    EXPECT_TRUE(ds.prepareEdit());
    EXPECT_EQ(t->state(), State::Edit);
    t->setValue(QStringLiteral("NAME"), QStringLiteral("typed"));
    EXPECT_EQ(fields.count(), 1);
    t->cancel();
}

INSTANTIATE_TEST_SUITE_P(Servers, DatasetOnServer, testing::Values(Server::Sqlite, Server::Firebird), serverName);

} // namespace
