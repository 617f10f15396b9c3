#pragma once
// Damaged copies of a transfer table for the tests of the reader and of the receive.
#include <QByteArray>

namespace transfertest {

// Bytes of no format, the same for the same seed.
inline QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QByteArray out(size, Qt::Uninitialized);
    for (char &c : out)
        c = char((seed = seed * 1103515245u + 12345u) >> 24);
    return out;
}

// The table with the header's row count set to `rows` (a little-endian long at 0x06).
inline QByteArray withRowCount(QByteArray table, quint32 rows)
{
    for (int i = 0; i < 4; ++i)
        table[0x06 + i] = char((rows >> (8 * i)) & 0xFF);
    return table;
}

} // namespace transfertest
