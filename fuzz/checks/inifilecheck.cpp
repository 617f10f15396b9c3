/*
 * Checks that a settings file read from any bytes prints to a file the reader takes line for line,
 * with the same sections and entries.
 */
#include "checks.h"

#include "platform/inifile.h"

namespace fuzzcheck {

QString iniFile(const QByteArray &input)
{
    const platform::IniFile first = platform::IniFile::fromText(QString::fromUtf8(input));
    const QString printed = first.toText();
    const platform::IniFile again = platform::IniFile::fromText(printed);
    if (!again.ignoredLines().isEmpty())
        return QStringLiteral("the printed file has a line the reader ignores: %1").arg(again.ignoredLines().first().text);
    if (again.sections() != first.sections())
        return QStringLiteral("printed and read again, the sections differ");
    for (const auto &section : first.sections()) {
        for (const auto &entry : section.second) {
            // Each entry of the first reading must also be found by its section and name; a
            // missing one gives the default text instead.
            if (first.readString(section.first, entry.first, QStringLiteral("(missing)")) != entry.second)
                return QStringLiteral("[%1] %2 is not found by its name").arg(section.first, entry.first);
        }
    }
    return {};
}

} // namespace fuzzcheck
