/*
 * Pairs each fuzz target's name, used for its corpus folders and its program, with its check; the
 * replay test runs one case per pair.
 */
#include "checks/targets.h"

namespace fuzzcheck {

const QList<Target> &targets()
{
    static const QList<Target> all{
        {QStringLiteral("paradox_table"), paradoxTable}, {QStringLiteral("ini_file"), iniFile},
        {QStringLiteral("filter_text"), filterText},     {QStringLiteral("date_texts"), dateTexts},
        {QStringLiteral("bill_number"), billNumber},     {QStringLiteral("ftp_reply"), ftpReply},
    };
    return all;
}

} // namespace fuzzcheck
