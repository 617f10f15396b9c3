#pragma once
// A statement as lines of SQL text with its values bound by name, never pasted into
// the text: a quote typed into a search box is just a character.
#include <QList>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace engine {
class QueryDataset;
}

namespace payment {

struct BoundQuery
{
    QStringList lines;
    QList<std::pair<QString, QVariant>> values;

    bool operator==(const BoundQuery &) const = default;
};

// Closes the query, gives it the statement's text and values and opens it.
void openQuery(engine::QueryDataset &query, const BoundQuery &statement);

} // namespace payment
