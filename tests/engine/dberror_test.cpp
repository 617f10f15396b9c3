// Database errors as a person meets them: each failure a window can meet, made
// for real on each server, is classified and becomes a refusal in Thai; the
// driver's own text stays for the log.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "engine/dberror.h"
#include "test_databases.h"

using namespace Qt::StringLiterals;
using engine::DbErrorKind;

namespace {

class DbErrors : public testing::TestWithParam<Server>
{
protected:
    void SetUp() override
    {
        db = TestDatabase::create(GetParam());
        if (!db)
            GTEST_SKIP() << "no Firebird test server";
        db->exec(u"create table T (K integer not null primary key, V varchar(10) not null)"_s);
        if (GetParam() == Server::Sqlite) {
            db->exec(u"create trigger REFUSE_T before insert on T when new.V = 'refuse'"
                     " begin select raise(abort, 'refused'); end"_s);
        } else {
            db->exec(u"create exception EX_REFUSE_T 'refused'"_s);
            db->exec(u"create trigger REFUSE_T for T before insert as begin"
                     " if (new.V = 'refuse') then exception EX_REFUSE_T; end"_s);
        }
        db->exec(u"insert into T (K, V) values (1, 'one')"_s);
    }
    // The error the statement raises.
    engine::DbError failureOf(const QString &sql, const QVariantList &values = {})
    {
        try {
            db->connection().exec(sql, values);
        } catch (const engine::DbError &e) {
            return e;
        }
        ADD_FAILURE() << "no error from " << sql.toStdString();
        return engine::DbError(DbErrorKind::Other, {});
    }
    std::unique_ptr<TestDatabase> db;
};

// A person reads Thai only: no Latin word of the driver reaches the message.
void expectThaiRefusal(const engine::DbError &e, DbErrorKind kind)
{
    EXPECT_EQ(e.kind(), kind) << e.message().toStdString();
    const platform::Refusal r = engine::refusalOf(e, u"บันทึกข้อมูลไม่ได้"_s, u"V"_s);
    EXPECT_EQ(r.text(), u"บันทึกข้อมูลไม่ได้\n"_s + engine::reasonText(kind));
    EXPECT_EQ(r.field, u"V"_s);
    EXPECT_FALSE(r.text().contains(QRegularExpression(u"[A-Za-z]{3,}"_s))) << r.text().toStdString();
    EXPECT_TRUE(r.log.startsWith(e.message())) << "the driver's text goes to the log";
}

TEST_P(DbErrors, EachFailureBecomesAThaiRefusalWithTheDriversTextForTheLog)
{
    const struct {
        const char *name;
        QString sql;
        DbErrorKind kind;
        const char *driverSays; // a word of the driver's own text, kept for the log
    } cases[] = {
        {"a trigger refuses", u"insert into T (K, V) values (2, 'refuse')"_s, DbErrorKind::Refused, "refused"},
        {"the key exists", u"insert into T (K, V) values (1, 'again')"_s, DbErrorKind::KeyViolation, ""},
        {"a value is missing", u"insert into T (K) values (3)"_s, DbErrorKind::MissingValue, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const engine::DbError e = failureOf(c.sql);
        expectThaiRefusal(e, c.kind);
        EXPECT_TRUE(e.message().contains(QLatin1String(c.driverSays))) << e.message().toStdString();
    }
    EXPECT_EQ(db->connection().scalar(u"select count(*) from T"_s).toInt(), 1);
}

// The embedded database's own limits: a full disk (the file may grow no further)
// and a database that may not be written.
TEST_P(DbErrors, AFullDiskAndAReadOnlyFileOnTheEmbeddedDatabase)
{
    if (GetParam() != Server::Sqlite)
        GTEST_SKIP() << "the embedded database's file only";
    db->exec(u"create table BIG (B varchar(9000))"_s);
    const int pages = db->connection().scalar(u"pragma page_count"_s).toInt();
    db->exec(u"pragma max_page_count = %1"_s.arg(pages));
    expectThaiRefusal(failureOf(u"insert into BIG (B) values (?)"_s, {QString(9000, u'x')}), DbErrorKind::DiskFull);

    db->exec(u"pragma query_only = 1"_s);
    expectThaiRefusal(failureOf(u"insert into T (K, V) values (5, 'five')"_s), DbErrorKind::ReadOnly);
}

INSTANTIATE_TEST_SUITE_P(Servers, DbErrors, testing::Values(Server::Sqlite, Server::Firebird), serverName);

} // namespace
