/*
 * Reads a transfer table whole through ParadoxReader, keeps the transfer columns it shares with
 * importedColumns(), converts each row's values to MOTOR's column types with policyValue, and
 * inserts the rows whose POLNO is not yet in MOTOR. All inserts run inside one engine::Transaction
 * that is committed only after the last row, so any throw leaves the loop before commit() is
 * reached. importFromDisk puts a copy from the exchange folder in front of the import, notes the
 * outcome of every path (cancelled, failed or stored) in the send ledger, and rethrows failures
 * for the window to show.
 */
#include "import.h"

#include "data/schema.h"
#include "engine/connection.h"
#include "engine/dberror.h"
#include "exchangedisk.h"
#include "feedback.h"
#include "paradoxreader.h"
#include "platform/error.h"
#include "platform/refusal.h"
#include "sendledger.h"
#include "transfertable.h"

namespace transfer {

namespace {

// The transfer columns a new policy takes, under the same names. MOTORTYPE and the
// money the branch has not yet received (CASH, PAID, OUTSTANDING, ...) stay unset.
const QStringList &importedColumns()
{
    // Built once on first use. Its order is the order of the insert's columns, keeping only those
    // the table actually has.
    static const QStringList names{
        QStringLiteral("POLNO"),    QStringLiteral("PRBPOLNO"), QStringLiteral("PREFIX"),   QStringLiteral("FNAME"),
        QStringLiteral("LNAME"),    QStringLiteral("ADDR1"),    QStringLiteral("ADDR2"),    QStringLiteral("PROVINCE"),
        QStringLiteral("POSTCODE"), QStringLiteral("RECDATE"),  QStringLiteral("POLDATE"),  QStringLiteral("EFFDATE"),
        QStringLiteral("ENDDATE"),  QStringLiteral("CODE"),     QStringLiteral("POLTYP"),   QStringLiteral("CAR_SIZE"),
        QStringLiteral("CYEAR"),    QStringLiteral("BRAND"),    QStringLiteral("MODEL"),    QStringLiteral("REGNO"),
        QStringLiteral("SEAT"),     QStringLiteral("CSIZE"),    QStringLiteral("WEIGHT"),   QStringLiteral("CHASSI"),
        QStringLiteral("MOTORNO"),  QStringLiteral("PREM"),     QStringLiteral("STAMP"),    QStringLiteral("TAX"),
        QStringLiteral("NETPREM"),  QStringLiteral("PREM1"),    QStringLiteral("PREM2"),    QStringLiteral("DISCOUNT"),
        QStringLiteral("COMMISS"),  QStringLiteral("PROVINCE2"), QStringLiteral("AGENT")};
    return names;
}

// Every refusal from policyValue ends with "Nothing of this import was stored". That holds because
// the throw leaves importTransferTable before transaction.commit().
platform::Error refused(const QString &policy, const QString &column, const QString &why)
{
    // An empty column name gives a message that names only the policy.
    const QString where = column.isEmpty() ? QStringLiteral("Policy %1").arg(policy)
                                           : QStringLiteral("Policy %1, column %2").arg(policy, column);
    return platform::Error(QStringLiteral("%1: %2. Nothing of this import was stored.").arg(where, why));
}

// The value as the policy column stores it: text as text (a blank as empty text, as
// the policy windows store it), whole numbers, decimal numbers and dates as such; a
// blank number or date stays blank, never 0 or a made-up date. The policy number and
// the compulsory number cannot be blank.
QVariant policyValue(const data::Column &column, const QVariant &value, const QString &policy)
{
    const bool isText = column.type == data::ColumnType::Char || column.type == data::ColumnType::Varchar;
    // Blank covers a null QVariant, which ParadoxReader returns for a blank field of any type, as
    // well as anything that converts to empty text. For example, a blank FNAME becomes "" and a
    // blank SEAT becomes a null. A blank in a notNull column is refused.
    if (value.isNull() || value.toString().isEmpty()) {
        if (column.notNull)
            throw refused(policy, column.name, QStringLiteral("a value is required"));
        return isText ? QVariant(QStringLiteral("")) : QVariant();
    }
    switch (column.type) {
    case data::ColumnType::Char:
    case data::ColumnType::Varchar: {
        const QString text = value.toString();
        // A size of 0 skips the width check. For example, an 11-character text for a column of
        // size 10 is refused.
        if (column.size > 0 && text.size() > column.size)
            throw refused(policy, column.name,
                          QStringLiteral("\"%1\" is longer than %2 characters").arg(text).arg(column.size));
        return text;
    }
    case data::ColumnType::SmallInt:
    case data::ColumnType::Integer: {
        bool ok = false;
        // The value goes through double, so the text "12" and the number 12.0 both give 12. The
        // value 12.5 gives whole 12, which differs from 12.5, so it is refused, as is 40000 for a
        // SmallInt.
        const double number = value.toDouble(&ok);
        const int whole = int(number);
        if (!ok || whole != number || (column.type == data::ColumnType::SmallInt && (whole < -32768 || whole > 32767)))
            throw refused(policy, column.name, QStringLiteral("\"%1\" is not a whole number it can hold").arg(value.toString()));
        return whole;
    }
    case data::ColumnType::Double: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            throw refused(policy, column.name, QStringLiteral("\"%1\" is not a number").arg(value.toString()));
        return number;
    }
    case data::ColumnType::Date:
        // A value that QVariant cannot turn into a valid QDate is refused instead of being stored
        // as a null date.
        if (!value.toDate().isValid())
            throw refused(policy, column.name, QStringLiteral("\"%1\" is not a date").arg(value.toString()));
        return value.toDate();
    // Column types not listed above pass through unchanged.
    default:
        return value;
    }
}

// The table read whole before anything is stored; a damaged file says so and stops
// the import before its first row.
ParadoxReader readTable(const QString &dataFile, const QString &shownName)
{
    // The reader's own message gets a second line appended, which tells the person that nothing
    // was received from this file.
    try {
        return ParadoxReader(dataFile, shownName);
    } catch (const platform::Error &e) {
        throw platform::Error(e.message() + QStringLiteral("\nไม่ได้รับข้อมูลใด ๆ จากแฟ้มนี้"));
    }
}

} // namespace

ImportResult importTransferTable(engine::Connection &motor, const QString &dataFile, const QString &branch,
                                 const QDate &keyDate, const QString &shownName)
{
    // The whole file is read and checked before the transaction starts, so a damaged file never
    // opens one.
    const ParadoxReader table = readTable(dataFile, shownName);
    const data::Table &policyTable = data::Schema::table(QStringLiteral("MOTOR"));

    // The statement names the columns the table offers, so that a table written by
    // another program with fewer columns still imports what it has.
    QStringList columns;
    QList<const data::Column *> targets;
    // targets runs parallel to columns: targets[c] is the MOTOR column that receives columns[c].
    for (const QString &name : importedColumns()) {
        if (indexOfColumn(table.columns(), name) >= 0) {
            columns << name;
            targets << policyTable.column(name);
        }
    }
    // Without POLNO there is no way to check for duplicates, and the file is treated as not being
    // a transfer table. When shownName is empty, the message uses the data file's name.
    if (!columns.contains(QStringLiteral("POLNO")))
        throw platform::Error(QStringLiteral("แฟ้ม %1 ไม่มีคอลัมน์ POLNO จึงไม่ใช่ตารางส่งข้อมูล\nไม่ได้รับข้อมูลใด ๆ จากแฟ้มนี้")
                                  .arg(shownName.isEmpty() ? dataFileName : shownName));
    // There is one placeholder per transfer column plus two for KEYDATE and BRANCH. For example,
    // 35 columns give 37 "?" marks.
    QStringList marks(columns.size() + 2, QStringLiteral("?"));
    const QString insert = QStringLiteral("insert into MOTOR (%1, KEYDATE, BRANCH) values (%2)")
                               .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // The branch goes through policyValue with the BRANCH column, so a branch that is too long, or
    // blank where BRANCH is required, is refused like a row value.
    const data::Column *branchColumn = policyTable.column(QStringLiteral("BRANCH"));

    ImportResult result;
    engine::Transaction transaction(motor);
    for (int r = 0; r < table.rowCount(); ++r) {
        const QVariantMap row = table.row(r);
        // An empty number skips the lookup and goes on to policyValue. There it is refused when
        // POLNO is marked notNull.
        const QString policy = row.value(QStringLiteral("POLNO")).toString();
        // A number seen earlier in this import is found here too: the same transaction.
        if (!policy.isEmpty()
            && motor.scalar(QStringLiteral("select count(*) from MOTOR where POLNO = ?"), {policy}).toInt() > 0) {
            // Skipped rows are counted but do not stop the import.
            ++result.skipped;
            continue;
        }
        QVariantList values;
        for (qsizetype c = 0; c < columns.size(); ++c)
            values << policyValue(*targets.at(c), row.value(columns.at(c)), policy);
        // KEYDATE and BRANCH come last, matching their places in the insert statement.
        values << keyDate << policyValue(*branchColumn, branch, policy);
        try {
            // A refusal by the database becomes a RefusalError carrying the driver's details,
            // which also leaves the loop before commit().
            motor.exec(insert, values);
        } catch (const engine::DbError &e) {
            throw platform::RefusalError(engine::refusalOf(
                e, QStringLiteral("รับข้อมูลกรมธรรม์ %1 ไม่ได้ ไม่มีข้อมูลใดของการรับครั้งนี้ถูกบันทึก").arg(policy)));
        }
        ++result.added;
    }
    // This is reached only after every row was either inserted or skipped.
    transaction.commit();
    return result;
}

std::optional<ImportResult> importFromDisk(engine::Connection &motor, const QString &path, const QString &branch,
                                           const QDate &keyDate, Feedback &feedback)
{
    localFolder();
    // The ledger entry is filled in step by step and noted exactly once on each path out of this
    // function.
    LedgerEntry received;
    received.kind = LedgerKind::DiskReceive;
    received.destination = exchangeDataFile(path);
    // A false return means the person cancelled while being asked for the disk. The ledger records
    // it as Cancelled and the caller gets nullopt instead of a result.
    if (!copyWithDiskPrompt(exchangeDataFile(path), localDataFileName, path, feedback)) {
        received.outcome = LedgerOutcome::Cancelled;
        noteInLedger(motor, received, feedback);
        return std::nullopt;
    }
    // The files are recorded only once the copy has succeeded.
    received.files = ledgerFiles({localDataFile()});
    ImportResult result;
    try {
        result = importTransferTable(motor, localDataFile(), branch, keyDate, localDataFileName);
    } catch (const platform::Error &e) {
        received.outcome = LedgerOutcome::Failed;
        received.reason = e.message();
        noteInLedger(motor, received, feedback);
        throw;
    }
    // The ledger counts only added policies; skipped duplicates are left out.
    received.policies = result.added;
    noteInLedger(motor, received, feedback);
    feedback.information(QStringLiteral("Save file form ") + path + QStringLiteral(" complete"));
    return result;
}

} // namespace transfer
