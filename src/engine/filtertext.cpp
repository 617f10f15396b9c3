/*
 * Reads and writes a dataset's filter text. parseFilterText splits the text on "and" outside
 * quotes. In each part, the text before the first "=" becomes the field name and the rest,
 * unquoted, becomes the value. If any part fails, the whole text gives nothing. filterText writes
 * terms back, always single-quoted with inner quotes doubled.
 */
#include "filtertext.h"

#include <QStringList>

namespace engine {

namespace {

// Splits "A=1 and B='x'" into its equalities, leaving quoted text whole.
QStringList splitConjunction(const QString &text)
{
    QStringList parts;
    QString current;
    current.reserve(text.size());
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Inside a quote every character, blanks and "and" included, is kept until the same quote
        // character comes again; a doubled quote closes and reopens the quote, so it stays whole.
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            current += c;
            continue;
        }
        // A separator is a blank followed by "and " in any case. For "A=1 and B=2", i jumps past
        // "and " and the parts are "A=1" and "B=2"; surrounding blanks are left for the later
        // trim.
        if (c.isSpace() && text.mid(i + 1, 4).compare(QLatin1String("and "), Qt::CaseInsensitive) == 0) {
            parts << current;
            current.clear();
            i += 4;
            continue;
        }
        current += c;
    }
    parts << current;
    return parts;
}

QString unquote(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() >= 2 && (t.front() == QLatin1Char('\'') || t.front() == QLatin1Char('"')) && t.back() == t.front()) {
        QString inner = t.mid(1, t.size() - 2);
        inner.replace(QString(2, t.front()), QString(1, t.front()));
        return inner;
    }
    return t;
}

// A field is named as a column is: a letter or "_", then letters, digits or "_". A
// quote or a blank in a field name would make the text read differently once printed.
bool isFieldName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        // A digit is allowed only after the first character, so "1A" is refused and "A1" accepted.
        if (!letter && (i == 0 || c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

} // namespace

std::optional<QList<FilterTerm>> parseFilterText(const QString &text)
{
    QList<FilterTerm> terms;
    if (text.trimmed().isEmpty())
        return terms;
    for (const QString &part : splitConjunction(text)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            return std::nullopt;
        const QString field = part.left(eq).trimmed();
        if (!isFieldName(field))
            return std::nullopt;
        terms << FilterTerm{field, unquote(part.mid(eq + 1))};
    }
    return terms;
}

QString filterText(const QList<FilterTerm> &terms)
{
    QStringList parts;
    for (const FilterTerm &term : terms) {
        QString value = term.value;
        value.replace(QLatin1Char('\''), QStringLiteral("''"));
        parts << term.field + QStringLiteral("='") + value + QLatin1Char('\'');
    }
    return parts.join(QStringLiteral(" and "));
}

} // namespace engine
