/*
 * Loads a Paradox-format table file whole into memory, checks its header, reads each column's
 * type, size and name, and walks the chain of data blocks to record where every record starts.
 * Field values are decoded only when values(), row() or rows() ask for them, straight from the
 * kept bytes at those offsets. The constructor from a path and fromBytes both end in parse().
 * Every failure is a platform::Error that names the file as m_shown.
 */
#include "transfer/paradoxreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/error.h"
#include "transfer/cp874.h"
#include "transfer/paradoxformat.h"

namespace transfer {

namespace {

// When the exact path does not exist, a file in the same folder whose name matches
// case-insensitively is used instead. If none matches, the path is returned unchanged and the open
// below fails.
QString existingPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir dir = info.absoluteDir();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries) {
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return path;
}

} // namespace

ParadoxReader::ParadoxReader(const QString &dataFile, const QString &shownName)
{
    const QString path = existingPath(dataFile);
    // An empty shownName falls back to the real path in native separators.
    m_shown = shownName.isEmpty() ? QDir::toNativeSeparators(path) : shownName;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Cannot open %s: %s", qPrintable(path), qPrintable(file.errorString()));
        throw platform::Error(QStringLiteral("เปิดแฟ้ม %1 ไม่ได้").arg(m_shown));
    }
    // The size is shown in whole MB, rounded up. For example, 5 MB plus one byte is shown as 6.
    if (file.size() > maxFileBytes)
        throw platform::Error(QStringLiteral("แฟ้ม %1 ใหญ่ %2 MB เกินกว่าข้อมูลของวันใด ๆ (ไม่เกิน %3 MB) จึงไม่อ่านแฟ้มนี้")
                                  .arg(m_shown).arg((file.size() + 1024 * 1024 - 1) / (1024 * 1024)).arg(maxFileBytes / (1024 * 1024)));
    m_file = file.readAll();
    // readAll gives no error of its own, so the device's error state is checked after it.
    if (file.error() != QFileDevice::NoError) {
        qWarning("Cannot read %s: %s", qPrintable(path), qPrintable(file.errorString()));
        throw platform::Error(QStringLiteral("อ่านแฟ้ม %1 ไม่ได้").arg(m_shown));
    }
    parse();
}

// Unlike the constructor, fromBytes keeps an empty shownName as it is.
ParadoxReader ParadoxReader::fromBytes(const QByteArray &bytes, const QString &shownName)
{
    ParadoxReader reader;
    reader.m_shown = shownName;
    if (bytes.size() > maxFileBytes)
        throw platform::Error(QStringLiteral("แฟ้ม %1 ใหญ่เกินกว่าข้อมูลของวันใด ๆ จึงไม่อ่านแฟ้มนี้").arg(shownName));
    reader.m_file = bytes;
    reader.parse();
    return reader;
}

void ParadoxReader::parse()
{
    const auto damaged = [&] {
        return platform::Error(QStringLiteral("แฟ้ม %1 เสียหาย อ่านเป็นตารางข้อมูลไม่ได้").arg(m_shown));
    };
    // The fixed header fields read below need at least 0x58 bytes.
    if (m_file.size() < 0x58)
        throw damaged();

    const char *h = m_file.constData();
    // All header numbers are little-endian. blockSize is a count of 0x400-byte units, so a byte of
    // 2 gives 2048.
    const int recordSize = px::wordLE(h + 0x00);
    const int headerSize = px::wordLE(h + 0x02);
    const quint8 fileType = quint8(h[0x04]);
    const int blockSize = quint8(h[0x05]) * 0x400;
    const qint64 recordCount = px::longLE(h + 0x06);
    const int blockCount = px::wordLE(h + 0x0C);
    const int firstBlock = px::wordLE(h + 0x0E);
    // fieldCount is read as a signed 16-bit value, so a value with the high bit set becomes
    // negative and fails the fieldCount < 1 check.
    const int fieldCount = qint16(px::wordLE(h + 0x21));
    const quint8 version = quint8(h[0x39]);
    if ((fileType != px::fileKeyedTable && fileType != px::fileUnkeyedTable) || recordSize == 0
        || blockSize == 0 || blockSize > 32 * 0x400 || version < 3 || version > 15 || fieldCount < 1
        || headerSize > m_file.size() || headerSize < 0x58)
        throw damaged();
    // The row limit is checked before any block is walked.
    if (recordCount > maxRows)
        throw platform::Error(QStringLiteral("แฟ้ม %1 มี %2 รายการ มากเกินกว่าข้อมูลของวันใด ๆ (ไม่เกิน %3 รายการ) จึงไม่อ่านแฟ้มนี้")
                                  .arg(m_shown).arg(recordCount).arg(maxRows));

    // Version 5 and above uses the longer header, where the field descriptions start at 0x78 and
    // the code page is at 0x6A.
    const bool level4 = version >= 5;
    quint32 encryption = px::longLE(h + 0x25);
    // When the value at 0x25 equals this marker, the value at 0x5C is the one tested instead.
    if (level4 && encryption == 0xFF00FF00u)
        encryption = px::longLE(h + 0x5C);
    if (encryption != 0)
        throw platform::Error(QStringLiteral("แฟ้ม %1 ถูกเข้ารหัสไว้ โปรแกรมนี้อ่านไม่ได้").arg(m_shown));
    // Older versions get code page 0, which value() decodes as cp874.
    m_codePage = level4 ? px::wordLE(h + 0x6A) : 0;

    int at = level4 ? 0x78 : 0x58;
    const int tableNameLength = version == px::fileVersion7 ? px::tableNameLength7 : px::tableNameLengthOld;
    // Field descriptions (2 bytes per field), the 4 bytes and the 4 bytes per field skipped later,
    // and the table name must all fit inside the header.
    if (at + fieldCount * 6 + 4 + tableNameLength > headerSize)
        throw damaged();
    int offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        const quint8 type = quint8(h[at + 2 * i]);
        const int size = quint8(h[at + 2 * i + 1]);
        Column c;
        switch (type) {
        case px::typeAlpha: c = Column::alpha({}, size); break;
        case px::typeShort: c = Column::shortInt({}); break;
        case px::typeNumber: c = Column::number({}); break;
        case px::typeDate: c = Column::date({}); break;
        default:
            throw platform::Error(QStringLiteral("แฟ้ม %1 มีคอลัมน์ที่ %2 เป็นชนิดที่โปรแกรมนี้อ่านไม่ได้ (0x%3)")
                                      .arg(m_shown).arg(i + 1).arg(type, 2, 16, QLatin1Char('0')));
        }
        // The size byte must agree with the size the column type stores.
        if (c.storedSize() != size)
            throw damaged();
        m_columns.append(c);
        // Offsets accumulate field sizes. For example, fields of 10, 2 and 8 bytes start at 0, 10
        // and 12, and their total of 20 must equal recordSize.
        m_fieldOffsets.append(offset);
        offset += size;
    }
    if (offset != recordSize)
        throw damaged();
    // This skips the field descriptions, 4 bytes, 4 bytes per field and the table name to reach
    // the zero-terminated column names.
    at += 2 * fieldCount + 4 + 4 * fieldCount + tableNameLength;
    for (Column &c : m_columns) {
        // Each name must end in a zero byte that lies inside the header.
        const int end = int(m_file.indexOf('\0', at));
        if (end < 0 || end >= headerSize)
            throw damaged();
        c.name = cp874::decode(h + at, end - at);
        at = end + 1;
    }

    // Walk the chain of blocks from the first; a block holds (bytes in use / record
    // size) + 1 records, none when the count is negative.
    const int perBlock = (blockSize - px::blockHeaderSize) / recordSize;
    // steps < blockCount bounds the walk, so a chain that loops back on itself cannot run forever.
    int block = firstBlock;
    for (int steps = 0; block != 0 && steps < blockCount; ++steps) {
        // Blocks are numbered from 1 after the header. For example, a 2048-byte header with
        // 2048-byte blocks puts block 3 at 6144.
        const qsizetype start = headerSize + qsizetype(block - 1) * blockSize;
        if (block < 1 || start + px::blockHeaderSize > m_file.size())
            throw damaged();
        // For example, used = 300 with a record size of 100 gives 300 / 100 + 1 = 4 rows.
        const int used = qint16(px::wordLE(h + start + 4));
        const int rows = used < 0 ? 0 : used / recordSize + 1;
        if (rows > perBlock || start + px::blockHeaderSize + qsizetype(rows) * recordSize > m_file.size())
            throw damaged();
        for (int r = 0; r < rows; ++r)
            m_rowOffsets.append(start + px::blockHeaderSize + qsizetype(r) * recordSize);
        // The first word of each block is the next block's number; 0 ends the chain.
        block = px::wordLE(h + start);
    }
    // A file cut short, or blocks overwritten, leave fewer rows than the header counts:
    // taking them would import part of a day as if it were the whole day.
    if (m_rowOffsets.size() != recordCount)
        throw platform::Error(QStringLiteral("แฟ้ม %1 เสียหาย: ส่วนหัวของแฟ้มนับได้ %2 รายการ แต่ในแฟ้มมี %3 รายการ")
                                  .arg(m_shown).arg(recordCount).arg(m_rowOffsets.size()));
}

QVariant ParadoxReader::value(const char *record, int column) const
{
    const Column &c = m_columns[column];
    const char *at = record + m_fieldOffsets[column];
    switch (c.type) {
    case ColumnType::Alpha:
        // A text ends at its first zero byte, so one that starts with it is empty: blank,
        // as the writer stores an empty text, whatever bytes follow.
        if (at[0] == 0)
            return QVariant(QMetaType::fromType<QString>());
        // Code page 874, or none given, is decoded as cp874. Any other code page is read as
        // Latin-1 up to the first zero byte within the column's width.
        return m_codePage == px::codePage874 || m_codePage == 0 ? cp874::decode(at, c.width)
                                                                 : QString::fromLatin1(at, qstrnlen(at, uint(c.width)));
    case ColumnType::Short:
        // A blank field of any type is returned as a null variant of that type, never as 0 or a
        // made-up date.
        return px::isBlank(at, 2) ? QVariant(QMetaType::fromType<int>()) : QVariant(int(px::getShort(at)));
    case ColumnType::Double:
        return px::isBlank(at, 8) ? QVariant(QMetaType::fromType<double>()) : QVariant(px::getDouble(at));
    case ColumnType::Date:
        return px::isBlank(at, 4) ? QVariant(QMetaType::fromType<QDate>()) : QVariant(px::getDate(at));
    }
    // Reached only for a column type without a case above.
    return {};
}

// Values come in column order, unlike row(), which keys them by column name.
QVariantList ParadoxReader::values(int row) const
{
    const char *record = m_file.constData() + m_rowOffsets.at(row);
    QVariantList out;
    out.reserve(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        out.append(value(record, i));
    return out;
}

QVariantMap ParadoxReader::row(int row) const
{
    const char *record = m_file.constData() + m_rowOffsets.at(row);
    QVariantMap out;
    for (int i = 0; i < m_columns.size(); ++i)
        out.insert(m_columns[i].name, value(record, i));
    return out;
}

// Builds every row as a map keyed by column name, in file order.
QList<QVariantMap> ParadoxReader::rows() const
{
    QList<QVariantMap> out;
    out.reserve(rowCount());
    for (int i = 0; i < rowCount(); ++i)
        out.append(row(i));
    return out;
}

} // namespace transfer
