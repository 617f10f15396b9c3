/*
 * Shows refusals in a fixed order: the log entry first, then the error box, then the focus.
 */
#include "refusal.h"

#include <QWidget>

#include "messages.h"
#include "platform/log.h"

namespace widgets {

void refuse(const platform::Refusal &refusal, QWidget *focus)
{
    if (!refusal.log.isEmpty())
        platform::writeLog(refusal.action, refusal.log);
    messages().error(refusal.text());
    if (focus)
        focus->setFocus();
}

void refuse(const platform::Refusal &refusal, const Boxes &boxes)
{
    QWidget *focus = nullptr;
    // The loop does not stop at a match, so when a column name repeats, the last box wins. Names
    // are compared exactly, case included.
    for (const auto &[column, box] : boxes)
        if (refusal.field == QLatin1String(column))
            focus = box;
    refuse(refusal, focus);
}

} // namespace widgets
