/*
 * Turns a ChangedMeanwhile refusal from the engine into a message in the window's own words.
 * boxLabels maps column names to the accessible names of the window's DBEdit boxes, and
 * storeUnlessChanged translates the refused columns through such a map, shows the refusal and
 * offers a reload. Every other error passes through untouched.
 */
#include "changedmeanwhile.h"

#include "dbedit.h"
#include "engine/dberror.h"
#include "messages.h"
#include "refusal.h"

namespace widgets {

ColumnLabels boxLabels(const QWidget *window)
{
    // The function keeps the window pointer, so the window must outlive it. Each call searches the
    // window's DBEdit boxes anew, ignoring case, and the first match wins.
    return [window](const QString &column) {
        for (const DBEdit *box : window->findChildren<const DBEdit *>())
            if (box->dataField().compare(column, Qt::CaseInsensitive) == 0)
                return box->accessibleName();
        return QString();
    };
}

bool storeUnlessChanged(const QString &action, const std::function<void()> &store, const ColumnLabels &labelOf,
                        const std::function<void()> &reload)
{
    try {
        store();
        return true;
    } catch (const engine::DbError &e) {
        if (e.kind() != engine::DbErrorKind::ChangedMeanwhile)
            throw;
        QStringList labels;
        bool unshown = false;
        // Columns that map to the same label are named once, and all unshown columns together add
        // one phrase at the end. For example, changed NAME, name and ADDR, with only NAME shown,
        // give the NAME box's label plus "ข้อมูลที่ไม่แสดงบนหน้าจอ".
        for (const QString &column : e.changed()) {
            const QString label = labelOf(column);
            if (label.isEmpty())
                unshown = true;
            else if (!labels.contains(label))
                labels << label;
        }
        if (unshown)
            labels << QStringLiteral("ข้อมูลที่ไม่แสดงบนหน้าจอ");
        engine::DbError shown = e;
        // With no columns listed, the refusal is shown as it came and the question offers to clear
        // the screen instead of reading the row again.
        if (!e.changed().isEmpty())
            shown.withChanged(labels);
        refuse(engine::refusalOf(shown, action));
        if (messages().questionYesNo(e.changed().isEmpty()
                                         ? QStringLiteral("ต้องการล้างหน้าจอนี้หรือไม่? สิ่งที่แก้ไขไว้จะไม่ถูกบันทึก")
                                         : QStringLiteral("ต้องการอ่านข้อมูลที่บันทึกล่าสุดมาแสดงใหม่หรือไม่? "
                                                          "สิ่งที่แก้ไขไว้บนหน้าจอจะไม่ถูกบันทึก")))
            reload();
        // False whether or not the person chose to reload.
        return false;
    }
}

} // namespace widgets
