/*
 * Picks out the installation's embedded databases by looking up the two fixed aliases, in the
 * order QALMOTOR then QALPRB. An alias that is missing or whose driver is not SQLITE (in any
 * letter case) is skipped. The alias's PATH parameter becomes the live file.
 */
#include "embeddeddatabases.h"

#include "platform/aliasregistry.h"

namespace backup {

QList<EmbeddedDatabase> embeddedDatabases(const platform::AliasRegistry &aliases)
{
    QList<EmbeddedDatabase> found;
    for (const auto &[name, id] : {std::pair{QStringLiteral("QALMOTOR"), data::DatabaseId::QalMotor},
                                   std::pair{QStringLiteral("QALPRB"), data::DatabaseId::QalPrb}}) {
        const auto alias = aliases.find(name);
        if (!alias || alias->driver.compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) != 0)
            continue;
        found.append({name, alias->param(QStringLiteral("PATH")), id});
    }
    return found;
}

} // namespace backup
