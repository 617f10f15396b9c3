#pragma once
// myinifile.ini (beside the program, or the user's own copy of an installed one:
// platform/settingsfile.h), section "Settings".
#include <QString>

namespace shell::config {

QString path();                                  // the file read and written
QString section();                               // "Settings"
QString read(const QString &key);                // empty text when the key is missing
// What the person is told when the file has lines the program did not use (they keep
// the defaults): each such line with its number. Empty when every line was read.
QString ignoredLinesMessage();

inline const QString kDrive = QStringLiteral("Drive");
inline const QString kPath = QStringLiteral("Path");
inline const QString kServerName = QStringLiteral("Server Name");
inline const QString kDbPath1 = QStringLiteral("DbPath1");
inline const QString kDbPath2 = QStringLiteral("DbPath2");

// The values written when "Drive" is missing, in the order they are written.
struct Default {
    QString key;
    QString value;
};
const QList<Default> &defaults();

} // namespace shell::config
