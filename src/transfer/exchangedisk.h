#pragma once
// Copies to and from the exchange folder (usually a removable disk): while the copy
// fails the person is asked "Please insert a disk into <Path>" with OK (try again)
// and Cancel.
#include <QString>

namespace transfer {

class Feedback;

// Path + "MOTOR.DB" as a logical file name. A Path without a trailing separator is a
// folder too: "D:\Exchange" gives "D:\Exchange\MOTOR.DB", not "D:\ExchangeMOTOR.DB".
QString exchangeDataFile(const QString &path);

// Copies the file `from` to `to` (logical paths, looked up again at every try, so a
// disk put in meanwhile is found), replacing it. Returns false when the person
// cancelled. The file at `to` is only ever replaced by a whole copy.
bool copyWithDiskPrompt(const QString &from, const QString &to, const QString &path, Feedback &feedback);

} // namespace transfer
