/*
 * Checks and stores the agent row of AgentT for the agent window. Both steps read the code through
 * codeOf and report problems as a Refusal on the field named by kCode or on the failing discount
 * column. On a refusal the row stays in its insert or edit state.
 */
#include "agents.h"

#include "engine/dataset.h"
#include "engine/dberror.h"
#include "engine/dialect.h"
#include "engine/field.h"

namespace refdata {

namespace {

const QString kCode = QStringLiteral("AGENT");

QString codeOf(const engine::Dataset &agentT)
{
    // The stored code may be padded to a fixed width, so it is trimmed twice before the emptiness
    // test; a code of spaces only counts as missing.
    return engine::trimFixedText(agentT.fieldByName(kCode)->asString()).trimmed();
}

platform::Refusal codeMissing()
{
    return {QStringLiteral("กรุณาป้อนรหัส Agent"), {}, kCode, {}};
}

} // namespace

Failure startNewAgent(engine::Dataset &agentT)
{
    agentT.append();
    // An empty code right after append means the after-insert rule could not propose one.
    if (codeOf(agentT).isEmpty())
        return platform::Refusal{QStringLiteral("รหัส Agent ใช้ครบถึง 9999 แล้ว ไม่สามารถสร้างรหัสถัดไปให้ได้ "
                                                "กรุณาป้อนรหัส Agent เอง"),
                                 {}, kCode, {}};
    return {};
}

Failure saveAgent(engine::Dataset &agentT)
{
    const QString code = codeOf(agentT);
    if (code.isEmpty())
        return codeMissing();
    for (const char *column : {"MOTCOM1", "MOTCOM2", "PRBCOM1", "PRBCOM2"})
        if (agentT.fieldByName(QLatin1String(column))->asFloat() < 0)
            return platform::Refusal{QStringLiteral("ส่วนลดต้องไม่ต่ำกว่า 0"), {}, QLatin1String(column), {}};
    try {
        agentT.post();
    } catch (const engine::DbError &e) {
        // The database has the last word on the key; its own text would only say
        // which constraint failed.
        if (e.kind() == engine::DbErrorKind::KeyViolation)
            return platform::Refusal{QStringLiteral("รหัส Agent %1 มีอยู่แล้ว กรุณาป้อนรหัสอื่น").arg(code), {}, kCode, {}};
        // A missing value reported by the database is shown as the same missing-code refusal that
        // the check above gives.
        if (e.kind() == engine::DbErrorKind::MissingValue)
            return codeMissing();
        throw;
    }
    return {};
}

} // namespace refdata
