#pragma once
// The filter text of a dataset: equalities of a field and a value joined by "and",
// "Polno=12345678", "STATUS='0'", "AGENT = \"1001\" and STATUS='C'". Values may be
// quoted with ' or " (a doubled quote stands for one); "and" inside a quoted value
// is part of the value. The dataset binds the values, never pastes them into SQL.
#include <QList>
#include <QString>
#include <optional>

namespace engine {

struct FilterTerm
{
    QString field; // as written, without blanks around it
    QString value; // without its quotes
    bool operator==(const FilterTerm &) const = default;
};

// The terms of a filter text in their order; no terms for an empty text; nothing when
// a part is no equality of a named field (a letter or "_", then letters, digits or "_").
std::optional<QList<FilterTerm>> parseFilterText(const QString &text);

// The filter text of these terms, each value quoted ("POLNO='12345678' and
// STATUS='C'"), so that any value, quotes and "and" included, reads back as itself.
QString filterText(const QList<FilterTerm> &terms);

} // namespace engine
