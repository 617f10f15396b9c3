// A database server that stops in the middle of the day and comes back: the test runs
// a server of its own (never the shared one), stops it under an open connection and
// starts it again. The failure names the server in Thai, nothing is half stored, and
// the connection's next use works without opening it again by hand.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "engine/connection.h"
#include "firebird_server.h"
#include "own_firebird_server.h"

using namespace Qt::StringLiterals;
using engine::DbError;
using engine::DbErrorKind;

namespace {

DbError failureOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const DbError &e) {
        return e;
    }
    ADD_FAILURE() << "no error while the server was stopped";
    return DbError(DbErrorKind::Other, {});
}

void expectServerNamed(const DbError &e, const QString &host)
{
    EXPECT_EQ(e.kind(), DbErrorKind::Connection) << e.message().toStdString();
    EXPECT_EQ(e.server(), host);
    const platform::Refusal r = engine::refusalOf(e, u"บันทึกไม่ได้"_s);
    EXPECT_TRUE(r.reason.startsWith(u"เครื่องแม่ข่าย %1 ไม่ตอบสนอง"_s.arg(host))) << r.text().toStdString();
    EXPECT_FALSE(QString(r.text()).remove(host).remove(e.database()).contains(QRegularExpression(u"[A-Za-z]{3,}"_s)))
        << r.text().toStdString();
    EXPECT_FALSE(r.log.isEmpty());
}

TEST(ServerStops, TheFailureNamesTheServerAndTheNextUseAfterItIsBackReconnects)
{
    QString whyNot;
    const auto server = OwnFirebirdServer::start(&whyNot);
    if (!server)
        GTEST_SKIP() << whyNot.toStdString();
    const QString path = server->createDatabase(u"reconnect"_s);
    ASSERT_FALSE(path.isEmpty());
    engine::Connection c(u"QalMotor"_s);
    c.openFirebird(server->host() + u":"_s + path, u"SYSDBA"_s, firebird_server::password());
    c.exec(u"create table PAY (POLNO char(8) not null, AMOUNT double precision)"_s);
    c.exec(u"insert into PAY values ('1', 100)"_s);

    // Stopped in the middle of a payment of two rows: the payment fails whole.
    {
        engine::Transaction t(c);
        c.exec(u"insert into PAY values ('2', 200)"_s);
        server->stop();
        expectServerNamed(failureOf([&] { c.exec(u"insert into PAY values ('2', 300)"_s); }), server->host());
    }
    EXPECT_TRUE(c.lost());
    // While it is stopped every try says the same, naming the server.
    expectServerNamed(failureOf([&] { c.scalar(u"select count(*) from PAY"_s); }), server->host());

    ASSERT_TRUE(server->run());
    EXPECT_EQ(c.scalar(u"select count(*) from PAY"_s).toInt(), 1) << "nothing of the failed payment was stored";
    EXPECT_FALSE(c.lost());
    c.exec(u"insert into PAY values ('2', 200)"_s);
    EXPECT_EQ(c.scalar(u"select sum(AMOUNT) from PAY"_s).toDouble(), 300.0);
}

TEST(ServerStops, OpeningWhileTheServerDoesNotAnswerNamesHostAndDatabase)
{
    QString whyNot;
    const auto server = OwnFirebirdServer::start(&whyNot);
    if (!server)
        GTEST_SKIP() << whyNot.toStdString();
    server->stop();
    engine::Connection c(u"QalMotor"_s);
    const DbError e = failureOf(
        [&] { c.openFirebird(server->host() + u":/srv/qalmotor/QALMOTOR.FDB"_s, u"SYSDBA"_s, firebird_server::password()); });
    expectServerNamed(e, server->host());
    EXPECT_EQ(e.database(), u"/srv/qalmotor/QALMOTOR.FDB"_s);
    EXPECT_TRUE(engine::refusalOf(e, u"เปิดฐานข้อมูล QalMotor ไม่ได้"_s).text().contains(u"/srv/qalmotor/QALMOTOR.FDB"_s));
}

} // namespace
