/*
 * Builds the agent search statements, binding the typed text as parameters rather than splicing it
 * into the SQL.
 */
#include "agentsearch.h"

namespace refdata {

engine::Statement allAgents()
{
    return {{QStringLiteral("select * from agent order by agent")}, {}};
}

std::optional<engine::Statement> agentSearch(const QString &code, const QString &name)
{
    // The name is tested first, so it wins when both are filled; typing som binds %som%, which
    // matches any first name containing it.
    if (!name.isEmpty())
        return engine::Statement{{QStringLiteral("select * from agent"), QStringLiteral("where FName like :name")},
                                 {{QStringLiteral("name"), QString(QLatin1Char('%') + name + QLatin1Char('%'))}}};
    if (!code.isEmpty())
        return engine::Statement{{QStringLiteral("select * from agent"), QStringLiteral("where agent = :code")},
                                 {{QStringLiteral("code"), code}}};
    return std::nullopt;
}

} // namespace refdata
