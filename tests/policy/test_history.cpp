// The history of a policy on SQLite and on the Firebird server: amendments through
// the data module's MotorT and the cancellation store one row per changed column in
// the change's own transaction, so a refused change leaves no history and a history
// that cannot be stored undoes the change.
#include <gtest/gtest.h>

#include "dm_fixture.h"
#include "engine/dberror.h"
#include "engine/tabledataset.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "policy/cancellation.h"
#include "policy/history.h"

namespace {

using namespace Qt::StringLiterals;

const platform::Workstation kCounter1{u"COUNTER1"_s, u"somchai"_s};
const platform::Workstation kCounter2{u"COUNTER2"_s, u"wilai"_s};

class History : public testing::TestWithParam<Server>, protected DmFixture
{
protected:
    void SetUp() override
    {
        if (!start(GetParam()))
            GTEST_SKIP() << "no Firebird test server";
        platform::Clock::setFixed(QDateTime(QDate(2007, 5, 27), QTime(9, 15, 0)));
        policy(u"50000001"_s, {{u"FNAME"_s, u"สมศักดิ์"_s},
                               {u"REGNO"_s, u"1กข 1234"_s},
                               {u"EFFDATE"_s, QDate(2550, 5, 27)},
                               {u"PREM"_s, 1000.0},
                               {u"STATUS"_s, QString()}});
        policy(u"50000002"_s, {{u"FNAME"_s, u"วิไลวรรณ"_s}});
        dm->MotorT->open();
    }
    void TearDown() override { platform::Clock::reset(); }

    // Puts MotorT on the policy in edit state and sets the values.
    void amend(const QVariantMap &values)
    {
        ASSERT_TRUE(dm->MotorT->locate(u"POLNO"_s, u"50000001"_s));
        dm->MotorT->edit();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            dm->MotorT->setValue(it.key(), it.value());
    }
    int historyRows() { return dm->Database2.scalar(u"select count(*) from POLICY_HISTORY"_s).toInt(); }
    QVariant stored(const QString &column)
    {
        const QVariant v = dm->Database2.scalar(u"select %1 from MOTOR where POLNO = '50000001'"_s.arg(column));
        return v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v;
    }
};

// Two amendments and a cancellation, each with its own author and time, in order.
TEST_P(History, TwoAmendmentsAndACancellationEachStoreTheirChangedColumns)
{
    amend({{u"FNAME"_s, u"สมศักดิ์ชัย"_s}, {u"EFFDATE"_s, QDate(2550, 6, 1)}});
    policy::postAmendment(dm->Database2, *dm->MotorT, kCounter1);

    platform::Clock::setFixed(QDateTime(QDate(2007, 5, 28), QTime(14, 2, 30)));
    amend({{u"REGNO"_s, u"2กข 5678"_s}, {u"PREM"_s, 1250.5}});
    policy::postAmendment(dm->Database2, *dm->MotorT, kCounter2);

    platform::Clock::setFixed(QDateTime(QDate(2007, 5, 29), QTime(8, 0, 0)));
    policy::cancelPolicy(dm->Database2, u"50000001"_s, kCounter1);

    const QDateTime first(QDate(2007, 5, 27), QTime(9, 15, 0));
    const QDateTime second(QDate(2007, 5, 28), QTime(14, 2, 30));
    const QDateTime third(QDate(2007, 5, 29), QTime(8, 0, 0));
    // MOTOR's column order within a change.
    const QList<policy::HistoryEntry> expected{
        {first, kCounter1, u"FNAME"_s, u"สมศักดิ์"_s, u"สมศักดิ์ชัย"_s},
        {first, kCounter1, u"EFFDATE"_s, u"27/05/2550"_s, u"01/06/2550"_s},
        {second, kCounter2, u"REGNO"_s, u"1กข 1234"_s, u"2กข 5678"_s},
        {second, kCounter2, u"PREM"_s, u"1000.00"_s, u"1250.50"_s},
        {third, kCounter1, u"STATUS"_s, QString(), u"C"_s},
    };
    const QList<policy::HistoryEntry> history = policy::policyHistory(dm->Database2, u"50000001"_s);
    ASSERT_EQ(history.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(history[i].when, expected[i].when) << i;
        EXPECT_EQ(history[i].who.computer, expected[i].who.computer) << i;
        EXPECT_EQ(history[i].who.user, expected[i].who.user) << i;
        EXPECT_EQ(history[i].column, expected[i].column) << i;
        EXPECT_EQ(history[i].oldValue, expected[i].oldValue) << i;
        EXPECT_EQ(history[i].newValue, expected[i].newValue) << i;
    }
    EXPECT_TRUE(policy::policyHistory(dm->Database2, u"50000002"_s).isEmpty());
    // Cancelling again changes no column and adds nothing.
    policy::cancelPolicy(dm->Database2, u"50000001"_s, kCounter2);
    EXPECT_EQ(historyRows(), expected.size());
}

// The database refuses the amendment (SQLite: a policy without its compulsory
// number; Firebird, which the dataset hands an empty text there: a registration
// that a check of the server refuses): the row stays as stored, MotorT keeps the
// change in edit for a retry, no history.
TEST_P(History, AnAmendmentTheDatabaseRefusesLeavesNoHistory)
{
    if (GetParam() == Server::Sqlite) {
        amend({{u"FNAME"_s, u"สมศักดิ์ชัย"_s}, {u"PRBPOLNO"_s, QVariant()}});
    } else {
        dm->MotorT->close();
        dm->Database2.exec(u"alter table MOTOR add constraint CK_REGNO check (REGNO <> 'REFUSED')"_s);
        dm->MotorT->open();
        amend({{u"FNAME"_s, u"สมศักดิ์ชัย"_s}, {u"REGNO"_s, u"REFUSED"_s}});
    }
    EXPECT_THROW(policy::postAmendment(dm->Database2, *dm->MotorT, kCounter1), engine::DbError);
    EXPECT_EQ(historyRows(), 0);
    EXPECT_EQ(stored(u"FNAME"_s).toString(), u"สมศักดิ์"_s);
    EXPECT_TRUE(dm->MotorT->isEditing());
    EXPECT_EQ(dm->MotorT->value(u"FNAME"_s).toString(), u"สมศักดิ์ชัย"_s);

    // A cancellation of a policy that is gone changes nothing and records nothing.
    EXPECT_THROW(policy::cancelPolicy(dm->Database2, u"59999999"_s, kCounter1), platform::Error);
    EXPECT_EQ(historyRows(), 0);
}

// The history cannot be stored (its table is gone): the amendment is undone as well,
// and MotorT shows the stored row again, in edit.
TEST_P(History, AHistoryThatCannotBeStoredUndoesTheChange)
{
    dm->MotorT->close();
    dm->Database2.exec(u"drop table POLICY_HISTORY"_s);
    dm->MotorT->open();
    amend({{u"FNAME"_s, u"สมศักดิ์ชัย"_s}});
    EXPECT_THROW(policy::postAmendment(dm->Database2, *dm->MotorT, kCounter1), engine::DbError);
    EXPECT_EQ(stored(u"FNAME"_s).toString(), u"สมศักดิ์"_s);
    EXPECT_TRUE(dm->MotorT->isEditing());
    EXPECT_EQ(dm->MotorT->value(u"FNAME"_s).toString(), u"สมศักดิ์"_s);

    EXPECT_THROW(policy::cancelPolicy(dm->Database2, u"50000001"_s, kCounter1), engine::DbError);
    EXPECT_TRUE(stored(u"STATUS"_s).toString().isEmpty());
}

TEST(HistoryText, ValuesReadAsTheCounterWritesThem)
{
    EXPECT_EQ(policy::historyText(QVariant()), QString());
    EXPECT_EQ(policy::historyText(QDate(2550, 5, 27)), u"27/05/2550"_s);
    EXPECT_EQ(policy::historyText(QDateTime(QDate(2009, 2, 14), QTime(10, 30, 5))), u"14/02/2009 10:30:05"_s);
    EXPECT_EQ(policy::historyText(1250.5), u"1250.50"_s);
    EXPECT_EQ(policy::historyText(QVariant(4)), u"4"_s);
    EXPECT_EQ(policy::historyText(u"0001  "_s), u"0001"_s) << "CHAR padding is no change";
}

INSTANTIATE_TEST_SUITE_P(Servers, History, testing::Values(Server::Sqlite, Server::Firebird), serverName);

} // namespace
