/*
 * Sets up a workstation's data in a fixed order. It writes the settings file if it is absent,
 * registers the two database aliases and the transfer alias, and opens each database, creating it
 * as a SQLite file or through Firebird's isql-fb when needed. It then adds missing tables and
 * indexes and fills code tables that are empty. Demo data comes either as fixed rows when
 * demoYears is zero or less, or, when it is above zero, as generated busy-branch rows spread over
 * both databases. Each step that changes something appends one line to m_done, which run returns;
 * steps that find their work already done add nothing.
 */
#include "installer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "busybranch.h"
#include "dm.h"
#include "installdata.h"
#include "platform/aliasregistry.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/settingsfile.h"
#include "schema.h"

namespace data {

namespace {

// Used when no Firebird host is given. Like the Firebird paths that writeConfiguration builds,
// both start with a colon.
const QString kDefaultPrbPath = QStringLiteral(":C:\\Program Files\\Borland\\InterBase\\bin\\QALPRB");
const QString kDefaultMotorPath = QStringLiteral(":C:\\Program Files\\Borland\\InterBase\\bin\\QALMOTOR");

bool tableIsEmpty(engine::Connection &connection, const QString &table)
{
    // The table name is placed into the SQL text; callers pass names taken from the schema or the
    // install data.
    return connection.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt() == 0;
}

QVariant storedValue(const Column &column, const QVariant &value)
{
    // A Date column gets a QDate when the value converts to one; every other value is passed on
    // unchanged.
    if (column.type == ColumnType::Date && value.canConvert<QDate>())
        return value.toDate();
    return value;
}

// Inserts rows into a table only when it is empty; returns whether it did.
bool fillIfEmpty(engine::Connection &connection, const installdata::TableRows &rows)
{
    // A table holding even one row is left entirely untouched.
    if (!tableIsEmpty(connection, rows.table))
        return false;
    const Table &table = Schema::table(rows.table);
    // All rows of the table go in one transaction. An unknown column throws before commit, so the
    // commit is never reached.
    engine::Transaction transaction(connection);
    for (const QVariantMap &row : rows.rows) {
        QStringList columns, marks;
        QVariantList values;
        // Columns follow the row map's key order, and each value lines up with its column name and
        // question mark.
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            const Column *column = table.column(it.key());
            if (!column)
                throw platform::Error(QStringLiteral("Unknown column %1.%2").arg(rows.table, it.key()));
            columns << column->name;
            marks << QStringLiteral("?");
            values << storedValue(*column, it.value());
        }
        connection.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(table.name, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                        values);
    }
    transaction.commit();
    return true;
}

// Inserts many rows with one statement prepared once, in the caller's transaction.
void insertRows(engine::Connection &connection, const busybranch::Rows &rows)
{
    // Every column is checked before the first insert, so an unknown name throws before any row is
    // written.
    const Table &table = Schema::table(rows.table);
    QStringList marks;
    for (const QString &name : rows.columns) {
        if (!table.column(name))
            throw platform::Error(QStringLiteral("Unknown column %1.%2").arg(rows.table, name));
        marks << QStringLiteral("?");
    }
    connection.execEach(QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(table.name, rows.columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                        rows.rows);
}

} // namespace

Installer::Installer(InstallOptions options)
    : m_options(std::move(options))
{
}

QStringList Installer::run()
{
    // Cleared so that each run reports only its own work.
    m_done.clear();
    writeConfiguration();
    createAliases();
    // QALMOTOR is opened and prepared before QALPRB; a throw in QALMOTOR's steps leaves QALPRB
    // untouched.
    const auto motor = openDatabase(QStringLiteral("QALMOTOR"));
    prepareDatabase(*motor, QStringLiteral("QALMOTOR"), int(DatabaseId::QalMotor));
    const auto prb = openDatabase(QStringLiteral("QALPRB"));
    prepareDatabase(*prb, QStringLiteral("QALPRB"), int(DatabaseId::QalPrb));
    // Generated demo data is used only when demoYears is above zero; otherwise prepareDatabase
    // adds the fixed demo rows.
    if (m_options.demo && m_options.demoYears > 0)
        fillBusyBranch(*motor, *prb);
    return m_done;
}

void Installer::writeConfiguration()
{
    const QString file = platform::settings::file();
    // An existing settings file is kept as it is; none of its values are rewritten.
    if (QFileInfo::exists(file))
        return;
    // A non-empty Firebird host selects Firebird paths and server; otherwise the local defaults
    // are written.
    const bool fb = !m_options.firebirdHost.isEmpty();
    try {
        // An installed program's file starts as the packaged defaults (which may name
        // more keys); the installation's own values are written over them.
        platform::settings::createFromDefaults();
        platform::IniFile ini(file);
        ini.writeSection(QStringLiteral("Settings"),
                         {{QStringLiteral("Drive"), QStringLiteral("A")},
                          {QStringLiteral("Path"), QStringLiteral("A:\\")},
                          {QStringLiteral("Server Name"), fb ? m_options.firebirdHost : QStringLiteral("localhost")},
                          {QStringLiteral("DbPath1"), fb ? QLatin1Char(':') + m_options.prbPath : kDefaultPrbPath},
                          {QStringLiteral("DbPath2"), fb ? QLatin1Char(':') + m_options.motorPath : kDefaultMotorPath}});
    } catch (const platform::Error &) {
        // Any error from creating or writing the file becomes one message that names its folder.
        throw platform::Error(QStringLiteral("Cannot write the folder %1: myinifile.ini cannot be created there.")
                                  .arg(QFileInfo(file).absolutePath()));
    }
    m_done << QStringLiteral("created the settings file %1").arg(file);
}

void Installer::createAliases()
{
    platform::AliasRegistry aliases;
    const bool fb = !m_options.firebirdHost.isEmpty();
    const QString root = platform::Paths::storeRoot();
    // With a host such as srv and a path /db/m.fdb, SERVER NAME becomes srv:/db/m.fdb. Without a
    // host, the SQLite file is storeRoot/QALMOTOR.db, or QALPRB.db.
    const auto make = [&](const QString &name, const QString &fbPath) {
        platform::Alias alias;
        alias.name = name;
        if (fb) {
            alias.driver = QStringLiteral("INTRBASE");
            alias.params.insert(QStringLiteral("SERVER NAME"), m_options.firebirdHost + QLatin1Char(':') + fbPath);
            alias.params.insert(QStringLiteral("USER NAME"), QStringLiteral("SYSDBA"));
        } else {
            alias.driver = QStringLiteral("SQLITE");
            alias.params.insert(QStringLiteral("PATH"), root + QLatin1Char('/') + name + QStringLiteral(".db"));
        }
        return alias;
    };
    platform::Alias transfer;
    transfer.name = QStringLiteral("TRANSFER");
    transfer.driver = QStringLiteral("STANDARD");
    // The transfer alias's folder and driver are the same whatever the options.
    transfer.params.insert(QStringLiteral("PATH"), QStringLiteral("C:\\Qalmotor\\Transfer"));
    transfer.params.insert(QStringLiteral("DEFAULT DRIVER"), QStringLiteral("PARADOX"));
    try {
        for (const platform::Alias &alias :
             {make(QStringLiteral("QALPRB"), m_options.prbPath), make(QStringLiteral("QALMOTOR"), m_options.motorPath), transfer}) {
            // An alias that already exists is kept and not reported.
            if (aliases.createIfMissing(alias))
                m_done << QStringLiteral("created the alias %1 (%2)").arg(alias.name, alias.driver);
        }
    } catch (const platform::Error &) {
        throw platform::Error(QStringLiteral("Cannot write the folder %1: the aliases cannot be stored there.")
                                  .arg(QFileInfo(aliases.file()).absolutePath()));
    }
}

void Installer::createFirebirdDatabase(const QString &serverName, const QString &connectError)
{
    QProcess isql;
    // The statement is written to isql's input, so the server name and password never appear on
    // its command line.
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    // Waits up to 10 seconds for isql to start and up to 60 seconds for it to finish; a non-zero
    // exit code throws with both the first connect error and isql's error output.
    if (!isql.waitForStarted(10000))
        throw platform::Error(QStringLiteral("Cannot reach the database server: %1").arg(connectError));
    isql.write(QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' PASSWORD '%2' DEFAULT CHARACTER SET UTF8;\nQUIT;\n")
                   .arg(serverName, TDm::password())
                   .toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(60000);
    if (isql.exitCode() != 0)
        throw platform::Error(QStringLiteral("Cannot reach the database server or create %1: %2 %3")
                                  .arg(serverName, connectError, QString::fromLocal8Bit(isql.readAllStandardError()).trimmed()));
}

std::unique_ptr<engine::Connection> Installer::openDatabase(const QString &aliasName)
{
    platform::AliasRegistry aliases;
    const auto alias = aliases.find(aliasName);
    if (!alias)
        throw platform::Error(QStringLiteral("The alias %1 does not exist.").arg(aliasName));
    auto opened = std::make_unique<engine::Connection>(aliasName);
    engine::Connection &connection = *opened;
    // A SQLite alias gets its folder and an empty file created first, so that the file exists
    // before openSqlite is called.
    if (alias->driver.compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) == 0) {
        const QString file = alias->param(QStringLiteral("PATH"));
        if (!QFileInfo::exists(file)) {
            const QString folder = QFileInfo(file).absolutePath();
            QFile probe(file);
            if (!QDir().mkpath(folder) || !probe.open(QIODevice::WriteOnly))
                throw platform::Error(QStringLiteral("Cannot write the folder %1: the database %2 cannot be created there.")
                                          .arg(folder, aliasName));
            probe.close();
            m_done << QStringLiteral("created the database %1").arg(file);
        }
        connection.openSqlite(file);
    } else {
        const QString serverName = alias->param(QStringLiteral("SERVER NAME"));
        // A Firebird database is opened once; on failure it is created through isql and opened
        // again. A second failure propagates as the DbError itself.
        try {
            connection.openAlias(aliases, aliasName, TDm::userName(), TDm::password());
        } catch (const engine::DbError &error) {
            createFirebirdDatabase(serverName, error.message());
            connection.openAlias(aliases, aliasName, TDm::userName(), TDm::password());
            m_done << QStringLiteral("created the database %1").arg(serverName);
        }
    }
    return opened;
}

void Installer::prepareDatabase(engine::Connection &connection, const QString &aliasName, int databaseId)
{
    // The int is turned back into the DatabaseId that Schema and the table rows compare against.
    const auto id = DatabaseId(databaseId);
    for (const QString &table : Schema::createMissingTables(connection, id))
        m_done << QStringLiteral("created the table %1.%2").arg(aliasName, table);
    for (const QString &index : Schema::createMissingIndexes(connection, id))
        m_done << QStringLiteral("created the index %1.%2").arg(aliasName, index);

    QList<installdata::TableRows> rows = installdata::codeTables();
    // Fixed demo rows are built from today's date and go with the code tables when no years are
    // generated.
    if (m_options.demo && m_options.demoYears <= 0)
        rows += installdata::demoTables(platform::Clock::today());
    for (const installdata::TableRows &t : rows) {
        // Each table is filled only through the connection of the database it belongs to.
        if (Schema::table(t.table).database != id)
            continue;
        if (fillIfEmpty(connection, t))
            m_done << QStringLiteral("filled the table %1.%2 (%3 rows)").arg(aliasName, t.table).arg(t.rows.size());
    }
}

} // namespace data

namespace data {

// The busy branch's rows belong together across both databases (each policy has its
// compulsory policy, its stock number and its payments), so they go in only when
// every table they fill is empty, each database's rows in one transaction.
void Installer::fillBusyBranch(engine::Connection &motor, engine::Connection &prb)
{
    QDate lastDay = platform::Clock::today();
    if (!lastDay.isValid()) // a real 29 February: the data ends the day before
        lastDay = platform::Clock::toBuddhist(platform::Clock::gregorianToday().addDays(-1));
    // Generates every table's rows up front, before any table is checked.
    const QList<busybranch::Rows> all =
        busybranch::generate({m_options.demoYears, lastDay, m_options.demoSeed, m_options.demoScale});
    const auto connectionOf = [&](const QString &table) -> engine::Connection & {
        return Schema::table(table).database == DatabaseId::QalMotor ? motor : prb;
    };
    QStringList holdingRows;
    for (const busybranch::Rows &rows : all)
        if (!tableIsEmpty(connectionOf(rows.table), rows.table))
            holdingRows << rows.table;
    // Every table already holds rows, so nothing is added and nothing is reported.
    if (holdingRows.size() == all.size())
        return; // filled before
    // Some tables hold rows and others do not; the demo data stays out entirely and the full
    // tables are named.
    if (!holdingRows.isEmpty()) {
        m_done << QStringLiteral("left the demo data out: the tables %1 hold rows already").arg(holdingRows.join(QStringLiteral(", ")));
        return;
    }
    // QALMOTOR's transaction commits before QALPRB's begins, so each database's rows are committed
    // separately.
    for (engine::Connection *connection : {&motor, &prb}) {
        engine::Transaction transaction(*connection);
        for (const busybranch::Rows &rows : all)
            if (&connectionOf(rows.table) == connection)
                insertRows(*connection, rows);
        transaction.commit();
    }
    // Reports each filled table with its database name, chosen by which connection the table uses,
    // together with its row count.
    for (const busybranch::Rows &rows : all)
        m_done << QStringLiteral("filled the table %1.%2 (%3 rows)")
                      .arg(&connectionOf(rows.table) == &motor ? QStringLiteral("QALMOTOR") : QStringLiteral("QALPRB"), rows.table)
                      .arg(rows.rows.size());
}

} // namespace data
