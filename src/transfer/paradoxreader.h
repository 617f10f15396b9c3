#pragma once
// Reads a Paradox table from its data file (<name>.DB) alone: whatever index file lies
// beside it is not opened, so a stale or missing .PX does not matter. Rows come in the
// table's order (the order of its blocks). Text is decoded from the table's code page
// (874, Thai; other code pages are read as Latin-1).
//
//   ParadoxReader table(path);               // throws platform::Error
//   for (const QVariantMap &row : table.rows()) row.value("POLNO") ...
//
// Values: Alpha as QString, Short as int, Double as double, Date as QDate (the stored
// year as it is). A blank field is a null QVariant of the column's type.
//
// The file comes from outside the counter (a disk, another branch): it is checked
// before a row is given out. A file larger than any day's table, a header that
// counts more rows than any day's table or more rows than its blocks hold, and
// any layout this program does not write raise platform::Error with a Thai message
// that names the file as `shownName` gives it (the logical name the person knows,
// "C:\Qalmotor\Transfer\MOTOR.DB"), never the folder the drive maps to.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include "transfer/column.h"

namespace transfer {

class ParadoxReader
{
public:
    // Larger files, or headers counting more rows, are refused before they are read.
    static constexpr qint64 maxFileBytes = 100 * 1024 * 1024;
    static constexpr qint64 maxRows = 1000000;

    // Opens the file; a file of that name in another case is found as well.
    // Messages name the file as shownName, or by its own path when that is empty.
    explicit ParadoxReader(const QString &dataFile, const QString &shownName = {});
    // Reads a table already in memory.
    static ParadoxReader fromBytes(const QByteArray &bytes, const QString &shownName);

    const QList<Column> &columns() const { return m_columns; }
    int codePage() const { return m_codePage; }
    int rowCount() const { return int(m_rowOffsets.size()); }

    QVariantList values(int row) const;   // in column order
    QVariantMap row(int row) const;       // by column name
    QList<QVariantMap> rows() const;

private:
    ParadoxReader() = default;
    void parse();
    QVariant value(const char *record, int column) const;

    QString m_shown;
    QByteArray m_file;
    QList<Column> m_columns;
    QList<int> m_fieldOffsets;
    QList<qsizetype> m_rowOffsets;
    int m_codePage = 0;
};

} // namespace transfer
