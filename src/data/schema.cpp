/*
 * Describes every table of the two databases once, as a static list, and turns that description
 * into SQLite or Firebird DDL. Look-ups by table or column name ignore case. Each create function
 * first checks what the connection already has (tables through the connection's table list,
 * indexes through the catalogue) and runs statements only for what is absent, returning the names
 * it created, so a repeated call creates nothing. Index names come from indexName both when an
 * index is created and when its existence is checked, which keeps the two in step.
 */
#include "schema.h"

#include <QHash>

#include "edition/edition.h"
#include "engine/connection.h"
#include "engine/dialect.h"
#include "platform/error.h"

namespace data {

namespace {

// The column helpers fill the aggregate by position: name, type, size, NOT NULL, an empty default
// and basicEditionOnly false; only Char and Varchar carry a size.
Column ch(const char *name, int size, bool notNull = false)
{
    return {QString::fromLatin1(name), ColumnType::Char, size, notNull, {}, false};
}
Column vc(const char *name, int size, bool notNull = false)
{
    return {QString::fromLatin1(name), ColumnType::Varchar, size, notNull, {}, false};
}
Column si(const char *name, bool notNull = false)
{
    return {QString::fromLatin1(name), ColumnType::SmallInt, 0, notNull, {}, false};
}
Column in(const char *name)
{
    return {QString::fromLatin1(name), ColumnType::Integer, 0, false, {}, false};
}
Column dbl(const char *name, bool notNull = false)
{
    return {QString::fromLatin1(name), ColumnType::Double, 0, notNull, {}, false};
}
Column dt(const char *name, bool notNull = false)
{
    return {QString::fromLatin1(name), ColumnType::Date, 0, notNull, {}, false};
}
// Marks a column that ddl still creates but editionColumns drops outside the basic edition.
Column basic(Column c)
{
    c.basicEditionOnly = true;
    return c;
}
QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

QList<Table> buildTables()
{
    // Short aliases so the table list below stays readable.
    const auto M = DatabaseId::QalMotor;
    const auto P = DatabaseId::QalPrb;
    QList<Table> t;

    // MOTOR's columns stand in this order: the send copies the first 48 by position.
    t.append({QStringLiteral("MOTOR"), M,
              {ch("POLNO", 8, true), ch("PRBPOLNO", 8, true), ch("MOTORTYPE", 1), si("PREFIX"), vc("FNAME", 50),
               vc("LNAME", 50), vc("ADDR1", 50), vc("ADDR2", 50), si("PROVINCE"), vc("POSTCODE", 5), dt("KEYDATE"),
               dt("POLDATE"), dt("RECDATE"), dt("EFFDATE"), dt("ENDDATE"), vc("CODE", 3), ch("POLTYP", 1),
               ch("CAR_SIZE", 5), ch("CYEAR", 4), vc("BRAND", 30), vc("MODEL", 30), vc("REGNO", 10), si("SEAT"),
               dbl("CSIZE"), dbl("WEIGHT"), vc("CHASSI", 20), vc("MOTORNO", 20), dbl("PREM"), dbl("STAMP"),
               dbl("TAX"), dbl("NETPREM"), dbl("PREM1"), dbl("PREM2"), dbl("DISCOUNT"), dbl("COMMISS"),
               ch("CASH", 1), ch("A", 1), ch("B", 1), vc("C", 30), vc("D", 30), ch("AGENT", 4), dbl("PAID"),
               dbl("MOTCOM"), dbl("PRBCOM"), dbl("OUTSTANDING"), dbl("FEE"), ch("STATUS", 1), si("PROVINCE2"),
               ch("BRANCH", 4),
               basic({QStringLiteral("T_INSERT"), ColumnType::Timestamp, 0, false, {}, false}),
               basic({QStringLiteral("T_CHANGE"), ColumnType::Timestamp, 0, false, {}, false}), basic(ch("TRANSFER", 1))},
              names({"POLNO"}),
              {names({"KEYDATE"}), names({"EFFDATE"}), names({"ENDDATE"}), names({"REGNO"}), names({"CHASSI"}),
               names({"AGENT"}), names({"OUTSTANDING"}), names({"PRBPOLNO"}), names({"FNAME"}), names({"LNAME"})}});

    // The default is a SQL literal pasted into the DDL as written, giving "STATUS VARCHAR(1)
    // DEFAULT '0'".
    Column status = vc("STATUS", 1);
    status.defaultValue = QStringLiteral("'0'");
    t.append({QStringLiteral("POLMOTOR"), M, {vc("POLNO", 8, true), dt("RECDATE"), status, ch("AGENT", 4)},
              names({"POLNO"}), {names({"STATUS"}), names({"RECDATE"})}});

    // No primary key here, so ddl emits no constraint and duplicate rows are accepted.
    t.append({QStringLiteral("STICKER2"), M,
              {ch("POLTYP", 1, true), vc("POLNO", 8, true), vc("POLNO2", 8), vc("STICKNO", 11), vc("STICKNO2", 11),
               dt("RECDATE"), in("STICKCOUNT")},
              {}, {names({"RECDATE"})}});

    // One column list shared by PACKET and PACKET_OLD, so both tables always have the same layout.
    const QList<Column> packet{vc("CODE", 3, true), dbl("PREM"), dbl("STAMP"), dbl("TAX"), dbl("NETPREM"),
                               ch("BODY", 20), vc("DESCRIB", 50), vc("CAR_USE", 100), dbl("PREM1"),
                               dbl("PREM2"), dbl("DISCOUNT"), dbl("COMMISS"), dbl("PREM3")};
    t.append({QStringLiteral("PACKET"), M, packet, names({"CODE"}), {}});
    t.append({QStringLiteral("PACKET_OLD"), M, packet, names({"CODE"}), {}});

    // No primary key; the single two-column index becomes IX_CAR_MODEL_BRAND_MODEL.
    t.append({QStringLiteral("CAR_MODEL"), M, {vc("BRAND", 30), vc("MODEL", 30), vc("GRP", 1)}, {},
              {names({"BRAND", "MODEL"})}});

    t.append({QStringLiteral("AGENT"), M,
              {ch("AGENT", 4, true), ch("FNAME", 70), in("MOTCOM1"), in("MOTCOM2"), in("PRBCOM1"), in("PRBCOM2")},
              names({"AGENT"}), {}});

    // Without a primary key, one policy can have several payment rows, found through the POLNO
    // index.
    t.append({QStringLiteral("PAY"), M,
              {ch("PTYPE", 20, true), dbl("FEE"), dbl("AMOUNT", true), dt("PDATE", true), ch("POLNO", 8, true),
               si("SEQ"), ch("DOCNO", 10), ch("PAYDETAIL", 100), dbl("AMOUNT2")},
              {}, {names({"POLNO"}), names({"PDATE"})}});

    t.append({QStringLiteral("PAYTYPE"), M, {ch("NAME", 20, true)}, names({"NAME"}), {}});

    t.append({QStringLiteral("BRANCH"), M, {ch("BRANCH", 4, true), vc("SUBJECT", 50)}, names({"BRANCH"}),
              {names({"SUBJECT"})}});

    // The history of every amendment and cancellation: one row per changed column
    // (SEQ: the column's place in MOTOR), written in the transaction of the change;
    // CHANGE_NO counts the changes of one policy. Local to the branch: the send reads
    // MOTOR alone, so head office never sees it.
    t.append({QStringLiteral("POLICY_HISTORY"), M,
              {ch("POLNO", 8, true), {QStringLiteral("CHANGED"), ColumnType::Timestamp, 0, true, {}, false},
               in("CHANGE_NO"), si("SEQ", true), vc("COMPUTER", 63), vc("OSUSER", 63), vc("FIELD_NAME", 31, true),
               vc("OLD_VALUE", 100), vc("NEW_VALUE", 100)},
              {}, {names({"POLNO"})}});

    // The send ledger: every send to head office (by FTP one row per day, to the disk
    // one row for the range) and every receive, with its outcome ("S" sent, "F"
    // failed, "C" cancelled). Local to the branch, like the history.
    t.append({QStringLiteral("SEND_LEDGER"), M,
              {{QStringLiteral("ENTRY_NO"), ColumnType::Integer, 0, true, {}, false},
               {QStringLiteral("ENTERED"), ColumnType::Timestamp, 0, true, {}, false},
               vc("KIND", 10, true), dt("DAY_FROM"), dt("DAY_TO"), in("POLICIES"), vc("FILES", 200),
               vc("DESTINATION", 200), ch("OUTCOME", 1, true), vc("REASON", 200)},
              names({"ENTRY_NO"}), {names({"DAY_FROM"})}});

    // PRB lives in the second database and is created only when tablesOf(QalPrb) is asked for.
    t.append({QStringLiteral("PRB"), P,
              {vc("POLNO", 8, true), vc("STICKNO", 11), vc("POLNOOLD", 8), vc("PRBTYPE", 1), si("PREFIX"),
               vc("FNAME", 50), vc("LNAME", 50), vc("ADDR1", 50), vc("ADDR2", 50), si("PROVINCE"),
               vc("POSTCODE", 5), dt("KEYDATE"), dt("POLDATE"), dt("RECDATE"), dt("EFFDATE"), dt("ENDDATE"),
               vc("CODE", 5), vc("BRAND", 20), vc("REGNO", 10), si("PROVINCE2"), si("SEAT"), dbl("CSIZE"),
               dbl("WEIGHT"), vc("CHASSI", 20), vc("MOTORNO", 20), dbl("PREM"), dbl("STAMP"), dbl("TAX"),
               dbl("NETPREM")},
              names({"POLNO"}), {}});

    t.append({QStringLiteral("STICKER"), P,
              {vc("POLNO", 8, true), vc("STICKNO", 11), dt("RECDATE"), vc("STATUS", 1), ch("AGENT", 4)}, {},
              {names({"POLNO"})}});

    // The code tables are keyed by a SMALLINT code.
    t.append({QStringLiteral("PROVINCE"), P, {si("CODE", true), vc("NAME", 20)}, names({"CODE"}), {}});
    t.append({QStringLiteral("PREFIX"), P, {si("CODE", true), vc("NAME", 20)}, names({"CODE"}), {}});
    return t;
}

// The index name is built through Schema::indexName, the same name indexExists looks for.
QString indexDdl(const Table &table, const QStringList &columns)
{
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(Schema::indexName(table, columns), table.name, columns.join(QLatin1Char(',')));
}

// Firebird keeps unquoted identifiers in upper case in RDB$INDICES; SQLite's sqlite_master keeps
// the name as written, hence upper(name), and both compare against the upper-cased name.
bool indexExists(engine::Connection &connection, const QString &name)
{
    const bool fb = connection.dialect().kind() == engine::DriverKind::Firebird;
    const QString sql = fb ? QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = ?")
                           : QStringLiteral("select count(*) from sqlite_master where type = 'index' and upper(name) = ?");
    return connection.scalar(sql, {name.toUpper()}).toInt() > 0;
}

} // namespace

// Returns a pointer into this table's own column list, valid as long as the table is.
const Column *Table::column(const QString &name) const
{
    const int i = columnIndex(name);
    return i < 0 ? nullptr : &columns[i];
}

int Table::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Keeps the order of columns; in the basic edition this is the full list.
QList<Column> Table::editionColumns() const
{
    QList<Column> out;
    for (const Column &c : columns)
        if (!c.basicEditionOnly || edition::isBasic())
            out << c;
    return out;
}

// Built on first call and never changed, so pointers and references handed out by table and
// tablesOf stay valid for the program's life.
const QList<Table> &Schema::tables()
{
    static const QList<Table> all = buildTables();
    return all;
}

// Case-insensitive, so "motor" finds MOTOR; an unknown name throws rather than returning an empty
// table.
const Table &Schema::table(const QString &name)
{
    for (const Table &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    throw platform::Error(QStringLiteral("Unknown table %1").arg(name));
}

// The pointers keep the order of the description, which is the order createMissingTables creates
// in.
QList<const Table *> Schema::tablesOf(DatabaseId database)
{
    QList<const Table *> out;
    for (const Table &t : tables())
        if (t.database == database)
            out << &t;
    return out;
}

// Only Timestamp differs by dialect: TIMESTAMP on Firebird, DATETIME on SQLite.
QString Schema::columnTypeSql(const Column &column, const engine::Dialect &dialect)
{
    const bool fb = dialect.kind() == engine::DriverKind::Firebird;
    switch (column.type) {
    case ColumnType::Char:
        return QStringLiteral("CHAR(%1)").arg(column.size);
    case ColumnType::Varchar:
        return QStringLiteral("VARCHAR(%1)").arg(column.size);
    case ColumnType::SmallInt:
        return QStringLiteral("SMALLINT");
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::Double:
        return QStringLiteral("DOUBLE PRECISION");
    case ColumnType::Date:
        return QStringLiteral("DATE");
    case ColumnType::Timestamp:
        return fb ? QStringLiteral("TIMESTAMP") : QStringLiteral("DATETIME");
    }
    return {};
}

// MOTOR with columns REGNO gives IX_MOTOR_REGNO; BRAND and MODEL of CAR_MODEL give
// IX_CAR_MODEL_BRAND_MODEL.
QString Schema::indexName(const Table &table, const QStringList &columns)
{
    return QStringLiteral("IX_%1_%2").arg(table.name, columns.join(QLatin1Char('_')));
}

// Iterates every column, edition-only ones included, and places DEFAULT before NOT NULL; the list
// starts with CREATE TABLE and then holds one CREATE INDEX per index, so the table exists before
// its indexes.
QStringList Schema::ddl(const Table &table, const engine::Dialect &dialect)
{
    QStringList columns;
    for (const Column &c : table.columns) {
        QString line = c.name + QLatin1Char(' ') + columnTypeSql(c, dialect);
        if (!c.defaultValue.isEmpty())
            line += QStringLiteral(" DEFAULT ") + c.defaultValue;
        if (c.notNull)
            line += QStringLiteral(" NOT NULL");
        columns << line;
    }
    // The constraint name PK_<table> is derived the same way for every table; tables with an empty
    // key get none.
    if (!table.primaryKey.isEmpty())
        columns << QStringLiteral("CONSTRAINT PK_%1 PRIMARY KEY (%2)").arg(table.name, table.primaryKey.join(QLatin1Char(',')));
    QStringList out{QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, columns.join(QStringLiteral(", ")))};
    for (const QStringList &index : table.indexes)
        out << indexDdl(table, index);
    return out;
}

// The map is built once from all tables; QHash::insert replaces, so a name found in several tables
// keeps the type of the last table listed that has it: POLNO ends as Varchar from STICKER. An
// unknown name gives Varchar and sets *known to false.
ColumnType Schema::typeOfColumnName(const QString &name, bool *known)
{
    static const QHash<QString, ColumnType> types = [] {
        QHash<QString, ColumnType> h;
        for (const Table &t : Schema::tables())
            for (const Column &c : t.columns)
                h.insert(c.name.toUpper(), c.type);
        return h;
    }();
    const auto it = types.constFind(name.toUpper());
    if (known)
        *known = it != types.constEnd();
    return it == types.constEnd() ? ColumnType::Varchar : *it;
}

// Asks the connection for the whole table list on every call and compares without regard to case.
bool Schema::tableExists(engine::Connection &connection, const QString &table)
{
    const QStringList existing = connection.tables();
    for (const QString &t : existing)
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList Schema::createMissingTables(engine::Connection &connection, DatabaseId database)
{
    QStringList created;
    for (const Table *t : tablesOf(database)) {
        if (tableExists(connection, t->name))
            continue;
        // Firebird runs DDL in a transaction of its own; each table is complete
        // (with its indexes) before the next begins.
        for (const QString &statement : ddl(*t, connection.dialect()))
            connection.exec(statement);
        created << t->name;
    }
    return created;
}

} // namespace data

namespace data {

// Only these two names are checked, so other missing tables stay missing; the indexes come with
// each table's DDL.
QStringList Schema::createMissingLocalTables(engine::Connection &connection)
{
    QStringList created;
    for (const QString &name : {QStringLiteral("POLICY_HISTORY"), QStringLiteral("SEND_LEDGER")}) {
        if (tableExists(connection, name))
            continue;
        for (const QString &statement : ddl(table(name), connection.dialect()))
            connection.exec(statement);
        created << name;
    }
    return created;
}

// Tables that do not exist are skipped here, since createMissingTables makes them whole; each
// absent index is created on its own, so a failure leaves the earlier ones in place.
QStringList Schema::createMissingIndexes(engine::Connection &connection, DatabaseId database)
{
    QStringList created;
    for (const Table *t : tablesOf(database)) {
        if (!tableExists(connection, t->name))
            continue;
        for (const QStringList &index : t->indexes) {
            const QString name = indexName(*t, index);
            if (indexExists(connection, name))
                continue;
            connection.exec(indexDdl(*t, index));
            created << name;
        }
    }
    return created;
}

} // namespace data
