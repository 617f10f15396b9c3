/*
 * Runs a BoundQuery: the dataset is closed first so the new text and parameters replace the old
 * before reopening.
 */
#include "boundquery.h"

#include "engine/querydataset.h"

namespace payment {

void openQuery(engine::QueryDataset &query, const BoundQuery &statement)
{
    query.close();
    query.setSql(statement.lines);
    for (const auto &[name, value] : statement.values)
        query.setParam(name, value);
    query.open();
}

} // namespace payment
