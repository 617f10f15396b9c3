#pragma once
// The transfer table in the local transfer folder "C:\Qalmotor\Transfer": made empty
// at the start of every send, then filled with the policies of a day or a range.
#include <QDate>
#include <QString>
#include <QStringList>

namespace engine {
class Connection;
}

namespace transfer {

inline const QString localTransferFolder = QStringLiteral("C:\\Qalmotor\\Transfer");
inline const QString dataFileName = QStringLiteral("MOTOR.DB");
inline const QString indexFileName = QStringLiteral("MOTOR.PX");
// The data file as messages and copies name it.
inline const QString localDataFileName = QStringLiteral("C:\\Qalmotor\\Transfer\\MOTOR.DB");

// The real folder of the local transfer folder, made when missing. Raises
// platform::Error when it cannot be made.
QString localFolder();
// Real paths of the two files in the local transfer folder.
QString localDataFile();
QString localIndexFile();

// Replaces whatever table the local folder holds by an empty one.
void buildEmptyTransferTable();

// Writes the table with every policy of MOTOR keyed from `from` to `to` (both
// included), each transfer column from the policy column of the same name. Returns
// the numbers of the policies written. A policy whose value does not fit the table
// raises platform::Error naming the policy and the column; the local folder then
// holds an empty table, never a part of the day.
QStringList writeTransferTable(engine::Connection &motor, const QDate &from, const QDate &to);

// Basic edition: sets TRANSFER to "Y" on the policies given, in one transaction.
void markSent(engine::Connection &motor, const QStringList &policies);

} // namespace transfer
