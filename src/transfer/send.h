#pragma once
// Sending the policies of a range of key dates to head office. By FTP (report code
// "8") see ftpsend.h.
//
// To the exchange disk (report code "9"): one table for the whole range, its data
// file copied to Path + "MOTOR.DB".
//
// In the basic edition the policies sent are marked TRANSFER = "Y", but only once
// their table has left: after both uploads of the day, or after the disk copy.
#include <QDate>
#include <QString>

namespace engine {
class Connection;
}

namespace transfer {

class Feedback;

// The day's remote folder name: 2552-01-31.
QString dayFolder(const QDate &day);

// The window builds the empty table (buildEmptyTransferTable) before it reads the
// dates, so the local folder holds an empty table when they are no dates.
void sendToDisk(engine::Connection &motor, const QDate &from, const QDate &to, const QString &path,
                Feedback &feedback);

} // namespace transfer
