/*
 * Checks that filter terms survive being printed by engine::filterText and read back by
 * engine::parseFilterText.
 */
#include "checks.h"

#include "engine/filtertext.h"

namespace fuzzcheck {

namespace {

QString readsBack(const QList<engine::FilterTerm> &terms)
{
    const QString printed = engine::filterText(terms);
    const auto again = engine::parseFilterText(printed);
    if (!again)
        return QStringLiteral("printed as [%1], refused").arg(printed);
    if (*again != terms)
        return QStringLiteral("printed as [%1], read back as other terms").arg(printed);
    return {};
}

} // namespace

QString filterText(const QByteArray &input)
{
    const QString text = QString::fromUtf8(input);
    // Text that does not parse is no failure; its terms are checked only when it does.
    if (const auto terms = engine::parseFilterText(text)) {
        const QString failure = readsBack(*terms);
        if (!failure.isEmpty())
            return failure;
    }
    // Always checked: the whole input as one POLNO value, quotes and all.
    return readsBack({{QStringLiteral("POLNO"), text}});
}

} // namespace fuzzcheck
