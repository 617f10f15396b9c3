#pragma once
// A statement as lines of SQL text and the values bound to its named parameters
// (":polno"), never pasted into the text: a quote typed into a search box is just a
// character, a date is bound as a date. Searches and reports build one as a value
// (tested as tables), and a query dataset opens it (QueryDataset::open).
#include <QStringList>
#include <QVariantMap>

namespace engine {

struct Statement
{
    QStringList text;      // the lines of the statement
    QVariantMap values;    // parameter name (without the colon) → bound value

    bool operator==(const Statement &) const = default;
};

} // namespace engine
