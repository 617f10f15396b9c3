// The schema made on a real SQLite file and on the Firebird test server: MOTOR's
// columns in their order, the primary keys, the stock-status default, and the
// transfer table's 48 leading columns.
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/schema.h"
#include "engine/connection.h"
#include "firebird_server.h"

using data::DatabaseId;
using data::Schema;

namespace {

// The two back ends the suite runs against; the instantiation at the end runs every test once for
// each value.
enum class Server { Sqlite, Firebird };

// Each test gets two fresh databases, one for the QalMotor tables and one for the QalPrb tables,
// with the schema's tables already made.
class SchemaTest : public ::testing::TestWithParam<Server>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Server::Firebird) {
            // A fresh database is made for each test on the Firebird test server, so rows from one
            // test never reach another.
            REQUIRE_FIREBIRD();
            const QString motor = firebird_server::createDatabase(QStringLiteral("schema_motor"));
            const QString prb = firebird_server::createDatabase(QStringLiteral("schema_prb"));
            // An empty name means a database could not be made; the test stops before trying to
            // open it.
            ASSERT_FALSE(motor.isEmpty() || prb.isEmpty());
            m_motor.openFirebird(firebird_server::host() + QLatin1Char(':') + motor, QStringLiteral("SYSDBA"), firebird_server::password());
            m_prb.openFirebird(firebird_server::host() + QLatin1Char(':') + prb, QStringLiteral("SYSDBA"), firebird_server::password());
        } else {
            // Each SQLite file is created empty before it is opened, inside the temporary
            // directory.
            for (const char *name : {"/motor.db", "/prb.db"}) {
                QFile f(m_dir.path() + QLatin1String(name));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
            m_motor.openSqlite(m_dir.path() + QStringLiteral("/motor.db"));
            m_prb.openSqlite(m_dir.path() + QStringLiteral("/prb.db"));
        }
        // Each database gets only the tables that belong to its DatabaseId; the tests below rely
        // on MOTOR, POLMOTOR, AGENT and BRANCH in m_motor and PRB in m_prb.
        Schema::createMissingTables(m_motor, DatabaseId::QalMotor);
        Schema::createMissingTables(m_prb, DatabaseId::QalPrb);
    }

    // Names are upper-cased so the comparison holds whatever case the server reports. Only m_motor
    // is read, so this fits QalMotor tables only.
    QStringList columnsInOrder(const QString &table)
    {
        QStringList names;
        const QSqlRecord record = m_motor.tableColumns(table);
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i).toUpper();
        return names;
    }

    // Declared before the connections, so it is built first and destroyed last, after both
    // connections have been destroyed.
    QTemporaryDir m_dir;
    engine::Connection m_motor{QStringLiteral("QalMotor")};
    engine::Connection m_prb{QStringLiteral("QalPrb")};
};

TEST_P(SchemaTest, MotorColumnsStandInTheirOrder)
{
    const QStringList expected = QStringLiteral(
        "POLNO PRBPOLNO MOTORTYPE PREFIX FNAME LNAME ADDR1 ADDR2 PROVINCE POSTCODE KEYDATE POLDATE RECDATE EFFDATE "
        "ENDDATE CODE POLTYP CAR_SIZE CYEAR BRAND MODEL REGNO SEAT CSIZE WEIGHT CHASSI MOTORNO PREM STAMP TAX NETPREM "
        "PREM1 PREM2 DISCOUNT COMMISS CASH A B C D AGENT PAID MOTCOM PRBCOM OUTSTANDING FEE STATUS PROVINCE2 BRANCH "
        "T_INSERT T_CHANGE TRANSFER").split(QLatin1Char(' '));
    EXPECT_EQ(columnsInOrder(QStringLiteral("MOTOR")), expected);
    // Index 47 means the columns from POLNO up to PROVINCE2 are the first 48, the ones the
    // transfer table takes.
    EXPECT_EQ(expected.indexOf(QStringLiteral("PROVINCE2")), 47) << "the transfer table takes the first 48 columns";
}

TEST_P(SchemaTest, EveryTableOfBothDatabasesExists)
{
    for (const data::Table &t : Schema::tables()) {
        // Each declared table is checked in the database its DatabaseId names.
        engine::Connection &c = t.database == DatabaseId::QalMotor ? m_motor : m_prb;
        EXPECT_TRUE(Schema::tableExists(c, t.name)) << t.name.toStdString();
        // The live column count must equal the declared count, so a table created with missing or
        // extra columns fails here.
        EXPECT_EQ(c.tableColumns(t.name).count(), t.columns.size()) << t.name.toStdString();
    }
}

TEST_P(SchemaTest, PrimaryKeysRefuseASecondRow)
{
    struct Case {
        engine::Connection *db;
        QString insert;
        QVariantList values;
    };
    const QList<Case> cases{
        {&m_motor, QStringLiteral("insert into MOTOR (POLNO, PRBPOLNO) values (?, ?)"), {QStringLiteral("00000001"), QStringLiteral("P1")}},
        {&m_motor, QStringLiteral("insert into POLMOTOR (POLNO) values (?)"), {QStringLiteral("00000001")}},
        {&m_motor, QStringLiteral("insert into AGENT (AGENT, FNAME) values (?, ?)"), {QStringLiteral("1001"), QStringLiteral("สมชาย")}},
        {&m_prb, QStringLiteral("insert into PRB (POLNO) values (?)"), {QStringLiteral("P0000001")}},
    };
    for (const Case &c : cases) {
        // The first insert must succeed. An exception here is not caught and fails the test.
        c.db->exec(c.insert, c.values);
        try {
            // The identical second insert must throw. If it returns, ADD_FAILURE records the
            // failure and the loop goes on with the next case.
            c.db->exec(c.insert, c.values);
            ADD_FAILURE() << "a second row was stored: " << c.insert.toStdString();
        } catch (const engine::DbError &e) {
            EXPECT_EQ(e.kind(), engine::DbErrorKind::KeyViolation) << e.message().toStdString();
        }
    }
}

TEST_P(SchemaTest, NewStockRowReadsStatusZeroAndThaiTextRoundTrips)
{
    // STATUS is not given, so the stored value comes from the column's default. A Buddhist-era
    // year such as 2550 is bound as a plain QDate.
    m_motor.exec(QStringLiteral("insert into POLMOTOR (POLNO, RECDATE) values (?, ?)"),
                 {QStringLiteral("12345678"), QDate(2550, 5, 27)});
    // trimFixedText removes the padding a fixed-width column may add, so "0" is compared without
    // trailing blanks.
    EXPECT_EQ(engine::trimFixedText(m_motor.scalar(QStringLiteral("select STATUS from POLMOTOR where POLNO = ?"),
                                                   {QStringLiteral("12345678")}).toString()),
              QStringLiteral("0"));
    EXPECT_EQ(m_motor.scalar(QStringLiteral("select count(*) from POLMOTOR where RECDATE = ?"), {QDate(2550, 5, 27)}).toInt(), 1)
        << "a date of the Buddhist-era year is found by a bound date";

    const QString name = QStringLiteral("สมศักดิ์ ทองคำ");
    m_motor.exec(QStringLiteral("insert into AGENT (AGENT, FNAME) values (?, ?)"), {QStringLiteral("1001"), name});
    EXPECT_EQ(engine::trimFixedText(m_motor.scalar(QStringLiteral("select FNAME from AGENT")).toString()), name);
}

TEST_P(SchemaTest, MissingRequiredValueIsClassified)
{
    try {
        // PRBPOLNO is left out, so the server must refuse the row and the error must be classified
        // as MissingValue.
        m_motor.exec(QStringLiteral("insert into MOTOR (POLNO) values (?)"), {QStringLiteral("00000002")});
        ADD_FAILURE() << "a policy without PRBPOLNO was stored";
    } catch (const engine::DbError &e) {
        EXPECT_EQ(e.kind(), engine::DbErrorKind::MissingValue) << e.message().toStdString();
    }
}

TEST_P(SchemaTest, CreatingAgainChangesNothing)
{
    m_motor.exec(QStringLiteral("insert into BRANCH (BRANCH, SUBJECT) values (?, ?)"), {QStringLiteral("0001"), QStringLiteral("สำนักงานใหญ่")});
    // A second call on a database that already has every table makes nothing and returns an empty
    // list. The row written just before must still be there.
    EXPECT_TRUE(Schema::createMissingTables(m_motor, DatabaseId::QalMotor).isEmpty());
    EXPECT_EQ(m_motor.scalar(QStringLiteral("select count(*) from BRANCH")).toInt(), 1);
}

// The generator names each instance Sqlite or Firebird in the test output.
INSTANTIATE_TEST_SUITE_P(Servers, SchemaTest, ::testing::Values(Server::Sqlite, Server::Firebird),
                         [](const auto &info) { return info.param == Server::Sqlite ? "Sqlite" : "Firebird"; });

} // namespace
