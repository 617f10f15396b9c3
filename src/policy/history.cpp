#include "history.h"

#include "data/schema.h"
#include "engine/connection.h"
#include "engine/dataset.h"
#include "engine/field.h"
#include "engine/querydataset.h"
#include "platform/clock.h"
#include "platform/dateformat.h"

namespace policy {

namespace {

constexpr int kValueWidth = 100; // POLICY_HISTORY.OLD_VALUE and NEW_VALUE

QString withoutTrailingBlanks(QString text)
{
    // Firebird hands CHAR columns back padded to their width.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

// The policy's stored row as the history shows it, one text per MOTOR column in the
// table's order; empty when no policy has that number.
QStringList storedRow(engine::Connection &connection, const QString &polno)
{
    engine::QueryDataset row(&connection, QStringLiteral("HistoryRow"));
    row.setSql({QStringLiteral("select * from MOTOR where POLNO = :polno")});
    row.setParam(QStringLiteral("polno"), polno);
    row.open();
    QStringList texts;
    if (!row.isEmpty()) {
        for (const data::Column &column : data::Schema::table(QStringLiteral("MOTOR")).columns) {
            const engine::Field *field = row.findField(column.name);
            texts << (field ? historyText(field->value()) : QString());
        }
    }
    row.close();
    return texts;
}

} // namespace

QString historyText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return platform::DateFormat::toText(value.toDate());
    case QMetaType::QDateTime:
        return platform::DateFormat::toText(value.toDateTime().date()) + QLatin1Char(' ')
               + value.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'f', 2);
    default:
        return withoutTrailingBlanks(value.toString());
    }
}

void changeWithHistory(engine::Connection &connection, const QString &polno, const platform::Workstation &who,
                       const std::function<void()> &change)
{
    engine::Transaction transaction(connection);
    const QStringList before = storedRow(connection, polno);
    change();
    const QStringList after = storedRow(connection, polno);
    if (!before.isEmpty() && !after.isEmpty()) {
        const QList<data::Column> &columns = data::Schema::table(QStringLiteral("MOTOR")).columns;
        const int number =
            connection.scalar(QStringLiteral("select max(CHANGE_NO) from POLICY_HISTORY where POLNO = ?"), {polno}).toInt()
            + 1;
        const QDateTime when = platform::Clock::now();
        for (int i = 0; i < columns.size(); ++i) {
            if (before.at(i) == after.at(i))
                continue;
            connection.exec(QStringLiteral("insert into POLICY_HISTORY (POLNO, CHANGED, CHANGE_NO, SEQ, COMPUTER, OSUSER, "
                                           "FIELD_NAME, OLD_VALUE, NEW_VALUE) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {polno, when, number, i, who.computer.left(63), who.user.left(63), columns.at(i).name,
                             before.at(i).left(kValueWidth), after.at(i).left(kValueWidth)});
        }
    }
    transaction.commit();
}

void postAmendment(engine::Connection &connection, engine::Dataset &motorT, const platform::Workstation &who)
{
    const QString polno = withoutTrailingBlanks(motorT.value(QStringLiteral("POLNO")).toString());
    bool posted = false;
    try {
        // A conflict with another counter's write is tried again while the row is
        // not yet posted; the next try then sees that write and refuses the store
        // as changed meanwhile.
        engine::retryingConflicts(
            connection,
            [&] {
                changeWithHistory(connection, polno, who, [&] {
                    motorT.post();
                    posted = true;
                });
            },
            [&] { return !posted; });
    } catch (...) {
        // The row was posted but the transaction undone: the dataset would take its
        // values for stored ones. It shows what is stored, ready to be changed again.
        if (posted) {
            motorT.refresh();
            motorT.edit();
        }
        throw;
    }
}

QList<HistoryEntry> policyHistory(engine::Connection &connection, const QString &polno)
{
    engine::QueryDataset rows(&connection, QStringLiteral("PolicyHistory"));
    rows.setSql({QStringLiteral("select CHANGED, COMPUTER, OSUSER, FIELD_NAME, OLD_VALUE, NEW_VALUE"),
                 QStringLiteral("from POLICY_HISTORY where POLNO = :polno"), QStringLiteral("order by CHANGE_NO, SEQ")});
    rows.setParam(QStringLiteral("polno"), polno);
    rows.open();
    QList<HistoryEntry> out;
    for (rows.first(); !rows.eof(); rows.next()) {
        HistoryEntry e;
        e.when = rows.fieldByName(QStringLiteral("CHANGED"))->asDateTime();
        e.who.computer = rows.value(QStringLiteral("COMPUTER")).toString();
        e.who.user = rows.value(QStringLiteral("OSUSER")).toString();
        e.column = rows.value(QStringLiteral("FIELD_NAME")).toString();
        e.oldValue = rows.value(QStringLiteral("OLD_VALUE")).toString();
        e.newValue = rows.value(QStringLiteral("NEW_VALUE")).toString();
        out << e;
    }
    rows.close();
    return out;
}

} // namespace policy
