/*
 * Resolves the local transfer folder and its two files to real paths, fills a table there with the
 * MOTOR policies of a key-date range, and marks policies as sent in MOTOR. localFolder makes the
 * folder before any writer opens it. buildEmptyTransferTable and writeTransferTable both open a
 * ParadoxWriter on that folder with the MOTOR columns, so each replaces what the other left.
 * writeTransferTable returns the policy numbers it wrote, in the form markSent takes them.
 */
#include "transfertable.h"

#include <QDir>
#include <QFile>

#include "engine/connection.h"
#include "engine/querydataset.h"
#include "motorlayout.h"
#include "paradoxwriter.h"
#include "platform/error.h"
#include "platform/paths.h"

namespace transfer {

QString localFolder()
{
    const QString folder = platform::Paths::resolve(localTransferFolder);
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // raises; the message names the configured folder, not the resolved one.
    if (!QDir().mkpath(folder))
        throw platform::Error(QStringLiteral("Cannot create the folder %1").arg(localTransferFolder));
    return folder;
}

QString localDataFile()
{
    return platform::Paths::resolve(localDataFileName);
}

QString localIndexFile()
{
    // The index path is joined from the configured folder and the index name with a backslash
    // before it is resolved, the same way the data file name is written out whole.
    return platform::Paths::resolve(localTransferFolder + QLatin1Char('\\') + indexFileName);
}

void buildEmptyTransferTable()
{
    ParadoxWriter(localFolder(), motorTableName, motorColumns()).close();
}

QStringList writeTransferTable(engine::Connection &motor, const QDate &from, const QDate &to)
{
    engine::QueryDataset policies(&motor, QStringLiteral("TransferRows"));
    // Ordering by POLNO makes both the table rows and the returned list follow policy number.
    policies.setSql({QStringLiteral("select * from MOTOR"), QStringLiteral("where KEYDATE >= :from and KEYDATE <= :to"),
                     QStringLiteral("order by POLNO")});
    policies.setParam(QStringLiteral("from"), from);
    policies.setParam(QStringLiteral("to"), to);
    policies.open();

    // The writer starts with an empty table on disk and writes the rows only on
    // close(), so a refused policy leaves the empty table behind.
    ParadoxWriter table(localFolder(), motorTableName, motorColumns());
    // Each transfer column is looked up in the query once, before the loop, in the writer's column
    // order. A column MOTOR lacks gives a null field and is written as a null value.
    QList<engine::Field *> sources;
    for (const Column &column : motorColumns())
        sources << policies.findField(column.name);
    QStringList written;
    QVariantList values;
    for (policies.first(); !policies.eof(); policies.next()) {
        values.clear();
        for (engine::Field *field : sources)
            values << (field ? field->value() : QVariant());
        table.append(values);
        // The first column's value is what the returned list records for each written policy.
        written << values.first().toString();
    }
    table.close();
    policies.close();
    return written;
}

void markSent(engine::Connection &motor, const QStringList &policies)
{
    if (policies.isEmpty())
        return;
    // 250 policies, for example, run three updates of 100, 100 and 50 placeholders, and they are
    // committed together only after the last one.
    constexpr int kPerStatement = 100;
    engine::Transaction transaction(motor);
    for (qsizetype i = 0; i < policies.size(); i += kPerStatement) {
        const QStringList part = policies.mid(i, kPerStatement);
        QVariantList values(part.cbegin(), part.cend());
        // One "?" per number, joined as "?,?,…", bound in order from values.
        const QStringList marks(part.size(), QStringLiteral("?"));
        motor.exec(QStringLiteral("update MOTOR set TRANSFER = 'Y' where POLNO in (%1)").arg(marks.join(QLatin1Char(','))),
                   values);
    }
    transaction.commit();
}

} // namespace transfer
