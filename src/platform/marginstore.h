#pragma once
// The printer margins of the two pre-printed forms, kept per user across runs and
// shared by both programs: six text values under one key, each a decimal number
// in inches written with "." as it was typed. The key lives in margins.ini in the
// store root (section [SOFTWARE\Zorv]); no other value is read or written there.
#include <QList>
#include <QPair>
#include <QString>

namespace platform {

class MarginStore
{
public:
    // The six values: top, left and length of the schedule page, then of the sticker page.
    static constexpr QLatin1String Margintop{"Margintop"};
    static constexpr QLatin1String Marginleft{"Marginleft"};
    static constexpr QLatin1String Length{"Length"};
    static constexpr QLatin1String Margintop2{"Margintop2"};
    static constexpr QLatin1String Marginleft2{"Marginleft2"};
    static constexpr QLatin1String Length2{"Length2"};
    static constexpr QLatin1String KeyPath{"\\SOFTWARE\\Zorv"};

    MarginStore();                      // the user's store
    explicit MarginStore(const QString &file);

    const QString &file() const { return m_file; }
    // Whether the key can be opened (it exists); opening never creates it.
    bool keyExists() const;
    // The text of a value; empty when the key or the value is missing.
    QString value(const QString &name) const;
    // Writes values under the key, creating it when missing. Raises platform::Error
    // naming the file when the store cannot be written; nothing is changed then.
    void write(const QList<QPair<QString, QString>> &values);

    // The create-with-defaults rule: when the key cannot be opened it is created with
    // the six defaults ("0.17", "0.28", "12", "0.25", "0.25", "5"); an existing key is
    // left as it is. Returns true when it created the key.
    bool createReg();

    static QString defaultFile();

private:
    QString m_file;
};

} // namespace platform
