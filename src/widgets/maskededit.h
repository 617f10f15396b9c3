#pragma once
// Masked entry boxes. Masks are written as the windows declare them,
// "!99/99/2500;1;_": '0' a digit that must be typed, '9' a digit that may be typed,
// other characters fixed text (the "25" of a Buddhist-era year), then after ';'
// whether fixed text belongs to the value and the character shown for a blank.
//
// A typed digit goes into the next place a digit may go, never over fixed text: the
// toolkit alone would take a "2" or a "5" typed before the year's places as a step
// over the fixed "25". Where fixed digits stand just before a group of places, the
// digits typed into the group in a row are read as the whole number once they begin
// with the fixed digits and are more than the group holds: "50" and "2550" both give
// 2550 in "25__", while "25" alone is the year 2525.
#include <QDate>
#include <QLineEdit>

namespace widgets {

// Date as the counter types it: day, month and the last two digits of the year.
inline QString dateMask() { return QStringLiteral("!99/99/2500;1;_"); }
// Month and Buddhist-era year.
inline QString monthMask() { return QStringLiteral("!99/2500;1;_"); }
// A Buddhist-era year.
inline QString yearMask() { return QStringLiteral("!2500;1;_"); }
// Hours and minutes.
inline QString timeMask() { return QStringLiteral("!90:00;1;_"); }

class MaskedEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MaskedEdit(const QString &mask, QWidget *parent = nullptr);

    const QString &mask() const { return m_mask; }
    // The box's value with its fixed text and a blank for each position not typed:
    // an empty date box gives "  /  /25  ".
    QString maskedText() const;
    // Fills the box from a text in the mask's form (blanks allowed).
    void setMaskedText(const QString &text);
    // Empties every position that is typed; the fixed text stays.
    void clearEntry();
    // No position typed.
    bool isBlank() const;

    // The Qt input mask for a declared mask ("!99/99/2500;1;_" gives "00/00/2599;_").
    static QString toInputMask(const QString &declared);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Places of the mask that take digits, one after another, and the fixed digits
    // standing right before them.
    struct DigitGroup {
        int start = 0;
        int length = 0;
        QString fixedDigits;
    };
    DigitGroup groupAt(int place) const;
    void typeDigit(QChar digit);

    QString m_mask;
    QString m_body; // the declared mask without its options: one character per place
    QChar m_blank;
    // The digits typed in a row into a group that follows fixed digits, and where
    // the cursor stood after the last of them.
    QString m_run;
    DigitGroup m_runGroup;
    int m_runEnd = -1;
};

// The masked date box "!99/99/2500;1;_". Its text turns into a date through the
// program's one date conversion, which raises the standard invalid-date message.
class DateEdit : public MaskedEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);
    QDate date() const;             // raises platform::Error for a text that is no date
    void setDate(const QDate &date); // a null date empties the box
};

} // namespace widgets
