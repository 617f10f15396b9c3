/*
 * Reads keys from the settings file that platform::settings names, phrases the lines the ini
 * parser skipped for the user, and holds the default values. Each call opens a fresh IniFile, so
 * it sees the file as it is at that moment.
 */
#include "configfile.h"

#include <QList>

#include "platform/inifile.h"
#include "platform/settingsfile.h"

namespace shell::config {

QString path()
{
    return platform::settings::file();
}

QString section()
{
    return QStringLiteral("Settings");
}

QString read(const QString &key)
{
    return platform::IniFile(path()).readString(section(), key);
}

QString ignoredLinesMessage()
{
    const platform::IniFile ini(path());
    if (ini.ignoredLines().isEmpty())
        return {};
    // A first ignored entry numbered 0 marks the whole file as rejected for its size, so one
    // message replaces the per-line list.
    if (ini.ignoredLines().first().number == 0)
        return QStringLiteral("แฟ้ม myinifile.ini ใหญ่เกินกว่าแฟ้มค่าตั้งใด ๆ โปรแกรมจึงไม่อ่านแฟ้มนี้และใช้ค่าเดิมทั้งหมด");
    QStringList lines;
    for (const platform::IniFile::IgnoredLine &line : ini.ignoredLines())
        lines << QStringLiteral("บรรทัดที่ %1: %2").arg(line.number).arg(line.text.left(80));
    return QStringLiteral("แฟ้ม myinifile.ini มีบรรทัดที่อ่านไม่ได้ โปรแกรมไม่ใช้บรรทัดเหล่านี้และใช้ค่าเดิมแทน\n")
        + lines.join(QLatin1Char('\n'));
}

const QList<Default> &defaults()
{
    static const QList<Default> values{
        {kDrive, QStringLiteral("A")},
        {kPath, QStringLiteral("A:\\")},
        {kServerName, QStringLiteral("localhost")},
        {kDbPath1, QStringLiteral(":C:\\Program Files\\Borland\\InterBase\\bin\\QALPRB")},
        {kDbPath2, QStringLiteral(":C:\\Program Files\\Borland\\InterBase\\bin\\QALMOTOR")},
    };
    return values;
}

} // namespace shell::config
