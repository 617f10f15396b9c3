#pragma once
// Sending the policies of a range of key dates to head office.
//
// By FTP (report code "8"): one table per day, uploaded into the day's folder
// (YYYY-MM-DD of the Buddhist-era date) below the base folder, in the order
// CWD base, MKD day, CWD day, STOR MOTOR.DB, STOR MOTOR.PX. A failure of one day is
// reported and the next day still goes; a failed connection or login stops the send.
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
namespace ftp {
class FtpClient;
}

namespace transfer {

class Feedback;
struct HeadOffice;

// The day's remote folder name: 2552-01-31.
QString dayFolder(const QDate &day);

// The window builds the empty table (buildEmptyTransferTable) before it reads the
// dates, so the local folder holds an empty table when they are no dates.
void sendByFtp(engine::Connection &motor, ftp::FtpClient &client, const HeadOffice &server, const QDate &from,
               const QDate &to, Feedback &feedback);
void sendToDisk(engine::Connection &motor, const QDate &from, const QDate &to, const QString &path,
                Feedback &feedback);

} // namespace transfer
