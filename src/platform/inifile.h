#pragma once
// A text file of [sections] and key=value lines. Sections and keys are found
// without regard to case; the order of the file is kept. Every write goes to disk
// at once; a file that cannot be written raises platform::Error naming the file.
//
// Settings files can be damaged or edited by hand: a line that is no section, no
// key=value inside a section and no ";" comment is left out and kept in
// ignoredLines(), so the program keeps its defaults for it and can say which line
// it did not use. A file larger than maxFileBytes is not read at all.
#include <QList>
#include <QPair>
#include <QString>

namespace platform {

class IniFile
{
public:
    static constexpr qint64 maxFileBytes = 1024 * 1024;

    struct IgnoredLine {
        int number; // counted from 1; 0 when the whole file was left unread
        QString text;
        bool operator==(const IgnoredLine &) const = default;
    };

    explicit IniFile(const QString &path);
    // Reads the text of a file that is not on disk (writes then go to an empty path).
    static IniFile fromText(const QString &text);

    // The file's text as save() writes it.
    QString toText() const;
    const QList<IgnoredLine> &ignoredLines() const { return m_ignored; }
    // Every section with its entries, in the file's order.
    QList<QPair<QString, QList<QPair<QString, QString>>>> sections() const;

    const QString &path() const { return m_path; }
    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    bool sectionExists(const QString &section) const;
    QList<QPair<QString, QString>> section(const QString &section) const;
    void writeString(const QString &section, const QString &key, const QString &value);
    // Several keys of one section written together (one write to disk).
    void writeSection(const QString &section, const QList<QPair<QString, QString>> &values);

private:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    void load();
    void parse(const QString &text);
    void save() const;
    Section *find(const QString &name);
    const Section *find(const QString &name) const;
    void set(const QString &section, const QString &key, const QString &value);

    QString m_path;
    QList<Section> m_sections;
    QList<IgnoredLine> m_ignored;
};

} // namespace platform
