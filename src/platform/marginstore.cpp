/*
 * Keeps the print margins in one section of an ini file under the store root; each call opens the
 * file afresh through IniFile.
 */
#include "marginstore.h"

#include <QDir>
#include <QFileInfo>

#include "error.h"
#include "inifile.h"
#include "paths.h"

namespace platform {

namespace {
// The ini section of the key: its path without the leading separator.
QString section()
{
    // KeyPath without its first character, the leading separator.
    return QString(MarginStore::KeyPath).mid(1);
}
} // namespace

QString MarginStore::defaultFile()
{
    return Paths::storeRoot() + QStringLiteral("/margins.ini");
}

MarginStore::MarginStore()
    : m_file(defaultFile())
{
}

MarginStore::MarginStore(const QString &file)
    : m_file(file)
{
}

bool MarginStore::keyExists() const
{
    // The file is read again on every call, so changes written elsewhere are seen.
    return IniFile(m_file).sectionExists(section());
}

QString MarginStore::value(const QString &name) const
{
    return IniFile(m_file).readString(section(), name);
}

void MarginStore::write(const QList<QPair<QString, QString>> &values)
{
    // The folder must exist before the file can be saved in it.
    if (!QDir().mkpath(QFileInfo(m_file).absolutePath()))
        throw Error(QStringLiteral("Unable to write to %1").arg(m_file));
    IniFile(m_file).writeSection(section(), values);
}

bool MarginStore::createReg()
{
    // Defaults are written only when the section is absent. The result tells whether they were
    // written.
    if (keyExists())
        return false;
    write({{Margintop, QStringLiteral("0.17")},
           {Marginleft, QStringLiteral("0.28")},
           {Length, QStringLiteral("12")},
           {Margintop2, QStringLiteral("0.25")},
           {Marginleft2, QStringLiteral("0.25")},
           {Length2, QStringLiteral("5")}});
    return true;
}

} // namespace platform
