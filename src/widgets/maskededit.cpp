/*
 * Masked boxes built on QLineEdit. A declared mask is parsed into its body and blank character and
 * turned into a Qt input mask; the body is kept so the box can tell entry places from fixed text.
 * Digit keys bypass QLineEdit and go to typeDigit, which writes into the next entry place. In a
 * group led by fixed digits, typeDigit keeps the digits typed in a row in m_run and rewrites the
 * whole group each time. Any other key, a click or gaining the focus ends the run. DateEdit adds
 * conversion through platform::DateFormat.
 */
#include "maskededit.h"

#include <QKeyEvent>

#include "platform/dateformat.h"
#include "platform/error.h"

namespace widgets {

namespace {

struct DeclaredMask {
    QString body;
    QChar blank = QLatin1Char('_');
};

// Part 0 is the body with its leading '!' dropped. The first character of part 2 is the blank, '_'
// when that part is absent or empty; part 1 is not read.
DeclaredMask parse(const QString &declared)
{
    DeclaredMask m;
    const QStringList parts = declared.split(QLatin1Char(';'));
    m.body = parts.value(0);
    if (m.body.startsWith(QLatin1Char('!')))
        m.body.remove(0, 1);
    if (parts.size() > 2 && !parts.at(2).isEmpty())
        m.blank = parts.at(2).at(0);
    return m;
}

bool isEntryPosition(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('9');
}

} // namespace

QString MaskedEdit::toInputMask(const QString &declared)
{
    const DeclaredMask m = parse(declared);
    QString out;
    // Qt gives '0' and '9' the reverse of their declared meanings, so the two are swapped, and
    // Qt's other mask characters are escaped to stay fixed text. For example, the body
    // "99/99/2500" becomes "00/00/2599", followed by ";_".
    for (QChar c : m.body) {
        if (c == QLatin1Char('0'))
            out += QLatin1Char('9'); // digit required
        else if (c == QLatin1Char('9'))
            out += QLatin1Char('0'); // digit allowed
        else if (QStringLiteral("AaNnXxDdHhBb#><!{}[]\\").contains(c))
            out += QLatin1Char('\\') + c;
        else
            out += c;
    }
    return out + QLatin1Char(';') + m.blank;
}

MaskedEdit::MaskedEdit(const QString &mask, QWidget *parent)
    : QLineEdit(parent), m_mask(mask), m_body(parse(mask).body), m_blank(parse(mask).blank)
{
    setInputMask(toInputMask(mask));
    const int characters = int(m_body.size());
    // The box is wide enough for the body's characters plus two more zeros and 12 pixels; a date
    // body of 10 characters measures 12 zeros.
    setMinimumWidth(fontMetrics().horizontalAdvance(QString(characters + 2, QLatin1Char('0'))) + 12);
}

QString MaskedEdit::maskedText() const
{
    QString text = displayText();
    text.replace(m_blank, QLatin1Char(' '));
    return text;
}

void MaskedEdit::setMaskedText(const QString &text)
{
    m_run.clear();
    QString shown = text;
    shown.replace(QLatin1Char(' '), m_blank);
    setText(shown);
}

void MaskedEdit::clearEntry()
{
    m_run.clear();
    setText(QString());
    setCursorPosition(0);
}

bool MaskedEdit::isBlank() const
{
    const QString shown = displayText();
    // Only entry places count, so fixed text such as "25" never makes the box non-blank.
    for (int i = 0; i < m_body.size() && i < shown.size(); ++i)
        if (isEntryPosition(m_body.at(i)) && shown.at(i) != m_blank)
            return false;
    return true;
}

MaskedEdit::DigitGroup MaskedEdit::groupAt(int place) const
{
    DigitGroup group;
    group.start = place;
    // Walks out to both ends of the run of entry places. In "99/99/2500", place 8 gives start 8,
    // length 2 and fixed digits "25"; place 0 gives length 2 and no fixed digits.
    while (group.start > 0 && isEntryPosition(m_body.at(group.start - 1)))
        --group.start;
    int end = place;
    while (end < m_body.size() && isEntryPosition(m_body.at(end)))
        ++end;
    group.length = end - group.start;
    for (int i = group.start - 1; i >= 0 && m_body.at(i).isDigit(); --i)
        group.fixedDigits.prepend(m_body.at(i));
    return group;
}

void MaskedEdit::typeDigit(QChar digit)
{
    int from = cursorPosition();
    if (hasSelectedText()) {
        from = selectionStart();
        // The selected places are emptied and the run ends, so typing starts over at the
        // selection's start.
        del(); // empties the selected places
        m_run.clear();
    }
    // A new run begins unless the cursor still stands where the last digit of the current run left
    // it.
    if (m_run.isEmpty() || from != m_runEnd) {
        m_run.clear();
        int place = from;
        while (place < m_body.size() && !isEntryPosition(m_body.at(place)))
            ++place;
        if (place >= m_body.size())
            return; // no place left for a digit
        const DigitGroup group = groupAt(place);
        // A group without fixed digits, or a place after the group's start, takes the digit in
        // that one place only.
        if (group.fixedDigits.isEmpty() || place != group.start) {
            setSelection(place, 1);
            insert(QString(digit));
            return;
        }
        m_runGroup = group;
    }
    m_run += digit;
    QString digits = m_run;
    // A run longer than the group counts only when it begins with the fixed digits and then fits.
    // In "25__", "255" shows "5_", "2550" shows "50", and a fifth digit is dropped.
    if (digits.size() > m_runGroup.length) {
        const QString &fixed = m_runGroup.fixedDigits;
        if (!digits.startsWith(fixed) || digits.size() > fixed.size() + m_runGroup.length) {
            m_run.chop(1); // the group is full
            return;
        }
        digits.remove(0, fixed.size());
    }
    // The whole group is rewritten with the run each time, so typing "5" then "0" shows "5_" and
    // then "50".
    setSelection(m_runGroup.start, m_runGroup.length);
    insert(digits);
    m_runEnd = cursorPosition();
}

void MaskedEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool plainKey = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Only unmodified ASCII digits in an editable box go to typeDigit; digits of other scripts and
    // shortcuts take QLineEdit's usual path.
    if (plainKey && !isReadOnly() && text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128) {
        typeDigit(text.at(0));
        event->accept();
        return;
    }
    m_run.clear();
    QLineEdit::keyPressEvent(event);
}

void MaskedEdit::focusInEvent(QFocusEvent *event)
{
    // Gaining the focus may put the cursor anywhere, so the run ends; a mouse press below does the
    // same.
    m_run.clear();
    QLineEdit::focusInEvent(event);
}

void MaskedEdit::mousePressEvent(QMouseEvent *event)
{
    m_run.clear();
    QLineEdit::mousePressEvent(event);
}

DateEdit::DateEdit(QWidget *parent)
    : MaskedEdit(dateMask(), parent)
{
}

QDate DateEdit::date() const
{
    // The year's digits must be typed: "20/05/25  " is no date.
    if (!hasAcceptableInput())
        throw platform::Error(platform::DateFormat::invalidDateMessage(maskedText()));
    return platform::DateFormat::fromText(maskedText());
}

void DateEdit::setDate(const QDate &date)
{
    // Any invalid date, a null one included, empties the entry places and keeps the fixed text.
    if (!date.isValid()) {
        clearEntry();
        return;
    }
    setMaskedText(platform::DateFormat::toText(date));
}

} // namespace widgets
