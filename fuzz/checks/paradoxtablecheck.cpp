#include "checks.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <optional>

#include "platform/error.h"
#include "transfer/paradoxreader.h"
#include "transfer/paradoxwriter.h"

namespace fuzzcheck {

namespace {

using Rows = QMap<QString, QVariantList>; // by key: the writer stores rows in key order

QString sameColumns(const QList<transfer::Column> &a, const QList<transfer::Column> &b)
{
    if (a.size() != b.size())
        return QStringLiteral("%1 columns read back as %2").arg(a.size()).arg(b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].type != b[i].type || a[i].storedSize() != b[i].storedSize())
            return QStringLiteral("column %1 (%2) reads back as %3").arg(i + 1).arg(a[i].name, b[i].name);
    }
    return {};
}

// Values compared as stored: a blank is equal to a blank of any type.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

} // namespace

QString paradoxTable(const QByteArray &input)
{
    std::optional<transfer::ParadoxReader> table;
    try {
        table.emplace(transfer::ParadoxReader::fromBytes(input, QStringLiteral("MOTOR.DB")));
    } catch (const platform::Error &e) {
        return e.message().isEmpty() ? QStringLiteral("refused without a message") : QString();
    }

    // Every row reads, and the project's writer takes the table; when it refuses (two
    // rows with one key, a blank key, a value it would not write) the table is not one
    // the program writes and there is nothing to compare.
    // In memory where the system offers it: the writer replaces its files safely, which
    // waits for a disk every time.
    static QTemporaryDir folder((QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath())
                                + QStringLiteral("/qalmotor-fuzz-XXXXXX"));
    Rows rows;
    std::optional<transfer::ParadoxWriter> writer;
    try {
        writer.emplace(folder.path(), QStringLiteral("MOTOR"), table->columns());
        for (int r = 0; r < table->rowCount(); ++r) {
            const QVariantList values = table->values(r);
            writer->append(values);
            rows.insert(values.first().toString(), values);
        }
        writer->close();
    } catch (const platform::Error &) {
        return {};
    }

    std::optional<transfer::ParadoxReader> again;
    try {
        again.emplace(writer->dataFilePath(), QStringLiteral("MOTOR.DB"));
    } catch (const platform::Error &e) {
        return QStringLiteral("the writer's copy is refused: %1").arg(e.message());
    }
    QString failure = sameColumns(table->columns(), again->columns());
    if (!failure.isEmpty())
        return failure;
    if (again->rowCount() != rows.size())
        return QStringLiteral("%1 rows read back as %2").arg(rows.size()).arg(again->rowCount());
    for (int r = 0; r < again->rowCount(); ++r) {
        const QVariantList values = again->values(r);
        const QVariantList read = rows.value(values.first().toString());
        if (read.size() != values.size())
            return QStringLiteral("row %1 reads back with another key").arg(r + 1);
        for (qsizetype c = 0; c < values.size(); ++c) {
            if (!sameValue(read[c], values[c]))
                return QStringLiteral("row %1, column %2: [%3] reads back as [%4]")
                    .arg(r + 1)
                    .arg(table->columns()[c].name, read[c].toString(), values[c].toString());
        }
    }
    return {};
}

} // namespace fuzzcheck
