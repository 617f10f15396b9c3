/*
 * The file is held in memory as an ordered list of sections, each with ordered key/value pairs.
 * The constructor loads from the path, and fromText parses given text under an empty path. Lookups
 * compare section and key names without regard to case. writeString and writeSection change memory
 * and then save the whole text at once, putting memory back when the save throws. m_ignored keeps
 * the skipped lines; an entry numbered 0 marks an oversized file, and save() refuses to overwrite
 * that file.
 */
#include "inifile.h"

#include <QFile>
#include <QSaveFile>

#include "error.h"

namespace platform {

IniFile::IniFile(const QString &path)
    : m_path(path)
{
    load();
}

IniFile IniFile::fromText(const QString &text)
{
    // With an empty path, load() in the constructor returns at once, so only the parsed text fills
    // the object.
    IniFile ini{QString()};
    ini.parse(text);
    return ini;
}

void IniFile::load()
{
    m_sections.clear();
    m_ignored.clear();
    if (m_path.isEmpty())
        return;
    QFile file(m_path);
    // A missing or unreadable file gives empty settings, not an error.
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (file.size() > maxFileBytes) {
        // The whole file is skipped. The 0 entry is the marker save() checks before it writes.
        m_ignored.append({0, QStringLiteral("(%1 bytes)").arg(file.size())});
        return;
    }
    parse(QString::fromUtf8(file.readAll()));
}

void IniFile::parse(const QString &text)
{
    m_sections.clear();
    m_ignored.clear();
    Section *current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // Trimming also strips the carriage return from CRLF lines.
        const QString line = lines.at(n).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // For example, "[Print]" names the section Print. A header repeated in any case reopens
        // the earlier section, so its keys merge into it.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2);
            current = find(name);
            if (!current) {
                m_sections.append({name, {}});
                current = &m_sections.last();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without '=', or a key=value line before any section, is recorded with its 1-based
        // line number.
        if (eq < 0 || !current) {
            m_ignored.append({int(n + 1), line});
            continue;
        }
        const QString key = line.left(eq).trimmed();
        // The value is not trimmed: "a = 1" gives key "a" and value " 1".
        const QString value = line.mid(eq + 1);
        bool replaced = false;
        // A key repeated within a section overwrites the earlier value but keeps the first
        // position and spelling of the key.
        for (auto &entry : current->entries) {
            if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
                entry.second = value;
                replaced = true;
            }
        }
        if (!replaced)
            current->entries.append({key, value});
    }
}

QString IniFile::toText() const
{
    QString text;
    for (const Section &s : m_sections) {
        // Only sections and entries are written out, so comments and ignored lines are not kept
        // when the file is saved.
        text += QLatin1Char('[') + s.name + QStringLiteral("]\n");
        for (const auto &entry : s.entries)
            text += entry.first + QLatin1Char('=') + entry.second + QLatin1Char('\n');
        text += QLatin1Char('\n');
    }
    return text;
}

QList<QPair<QString, QList<QPair<QString, QString>>>> IniFile::sections() const
{
    QList<QPair<QString, QList<QPair<QString, QString>>>> out;
    for (const Section &s : m_sections)
        out.append({s.name, s.entries});
    return out;
}

void IniFile::save() const
{
    // A file too large to be read is not replaced by the little that was read of it.
    if (!m_ignored.isEmpty() && m_ignored.first().number == 0)
        throw Error(QStringLiteral("Unable to write to %1: the file is larger than a settings file").arg(m_path));
    const QString text = toText();
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failure at
    // open, write or commit throws and leaves the old file in place.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw Error(QStringLiteral("Unable to write to %1").arg(m_path));
}

IniFile::Section *IniFile::find(const QString &name)
{
    for (Section &s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const IniFile::Section *IniFile::find(const QString &name) const
{
    // Reuses the non-const lookup; nothing is modified through it.
    return const_cast<IniFile *>(this)->find(name);
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    if (const Section *s = find(section))
        for (const auto &entry : s->entries)
            if (entry.first.compare(key, Qt::CaseInsensitive) == 0)
                return entry.second;
    return defaultValue;
}

bool IniFile::sectionExists(const QString &section) const
{
    return find(section) != nullptr;
}

QList<QPair<QString, QString>> IniFile::section(const QString &section) const
{
    const Section *s = find(section);
    return s ? s->entries : QList<QPair<QString, QString>>{};
}

void IniFile::set(const QString &section, const QString &key, const QString &value)
{
    // A missing section is added at the end. An existing key keeps its place and spelling, and
    // only its value changes.
    Section *s = find(section);
    if (!s) {
        m_sections.append({section, {}});
        s = &m_sections.last();
    }
    for (auto &entry : s->entries) {
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    s->entries.append({key, value});
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // This copy is restored if saving throws, so memory keeps matching the file on disk.
    const auto before = m_sections;
    set(section, key, value);
    try {
        save();
    } catch (...) {
        m_sections = before;
        throw;
    }
}

void IniFile::writeSection(const QString &section, const QList<QPair<QString, QString>> &values)
{
    const auto before = m_sections;
    // All the keys are applied before the single save, so a failure rolls back every one of them.
    for (const auto &v : values)
        set(section, v.first, v.second);
    try {
        save();
    } catch (...) {
        m_sections = before;
        throw;
    }
}

} // namespace platform
