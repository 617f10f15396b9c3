#include "policysearch.h"

#include <array>
#include <optional>
#include <utility>


namespace policy {

namespace {

constexpr int kFullPolicyNumber = 8;
constexpr int kPatternWidth = 100;   // wider than any searched column and its "%"

struct Box {
    const QString *text;
    const char *column;     // as the condition and the order line spell it
    const char *parameter;
};

// A typed text without wildcards and without Latin letters (which SQLite's "like"
// matches without case) begins exactly the texts from itself up to, not including,
// the text whose last character is the next one: a range the column's index answers
// on both databases, where "like" with a bound pattern reads the whole table.
std::optional<std::pair<QString, QString>> prefixRange(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text)
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || (c.unicode() < 128 && c.isLetter()) || c.isSurrogate()
            || c.unicode() == 0xFFFF)
            return std::nullopt;
    QString end = text;
    end.back() = QChar(char16_t(end.back().unicode() + 1));
    return std::pair{text, end};
}

} // namespace

std::optional<engine::Statement> policySearch(const SearchBoxes &boxes, SearchRule rule, edition::Edition edition)
{
    const std::array<Box, 4> order{{{&boxes.polno, "polno", "polno"},
                                    {&boxes.regno, "regno", "regno"},
                                    {&boxes.fname, "Fname", "fname"},
                                    {&boxes.lname, "Lname", "lname"}}};
    const Box *deciding = nullptr;
    for (const Box &box : order) {
        if (box.text->isEmpty())
            continue;
        deciding = &box;
        if (rule == SearchRule::FirstBoxDecides)
            break;
    }
    if (!deciding)
        return std::nullopt;

    const QString column = QString::fromLatin1(deciding->column);
    const QString parameter = QString::fromLatin1(deciding->parameter);
    const QString &text = *deciding->text;
    engine::Statement s;
    s.text << QStringLiteral("select * from motor");
    if (deciding == &order[0] && text.size() == kFullPolicyNumber) {
        s.text << QStringLiteral("where polno = :polno");
        s.values.insert(parameter, text);
    } else {
        // The pattern is one character longer than the text; Firebird would fit a bound
        // value to the column's width and lose the "%" of a box filled to that width.
        s.text << QStringLiteral("where %1 like cast(:%2 as varchar(%3))").arg(column, parameter).arg(kPatternWidth);
        s.values.insert(parameter, QString(text + QLatin1Char('%')));
        if (const auto range = prefixRange(text)) {
            s.text << QStringLiteral("and %1 >= cast(:%2from as varchar(%3)) and %1 < cast(:%2to as varchar(%3))")
                           .arg(column, parameter)
                           .arg(kPatternWidth);
            s.values.insert(parameter + QStringLiteral("from"), range->first);
            s.values.insert(parameter + QStringLiteral("to"), range->second);
        }
    }
    const bool bySearchedColumn = rule == SearchRule::LastBoxDecides && edition == edition::Edition::Basic;
    s.text << QStringLiteral("order by %1").arg(bySearchedColumn ? column : QStringLiteral("polno"));
    return s;
}

} // namespace policy
