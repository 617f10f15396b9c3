#pragma once
// The program's log: the file qalmotor.log in the store root. What a person is not
// shown goes there: the database driver's and the FTP server's own texts of a
// failure, with the time and what could not be done. Safe to call from any thread.
#include <QString>

namespace platform {

// The log's real path.
QString logFile();
// Appends one entry, "2026-12-13T10:40:00 <what>: <detail>", the detail's further
// lines indented. A log that cannot be written loses the entry and nothing else.
void writeLog(const QString &what, const QString &detail);

} // namespace platform
