/*
 * Runs a handler's work inside a try block. Each kind of error goes to a refusal box or an error
 * box, and guarded returns false whenever an error was caught.
 */
#include "guarded.h"

#include <exception>

#include "engine/dberror.h"
#include "messages.h"
#include "platform/refusal.h"
#include "refusal.h"

namespace widgets {

QString defaultAction()
{
    return QStringLiteral("ทำรายการไม่สำเร็จ");
}

bool guarded(const QString &action, const std::function<void()> &work, QWidget *focus)
{
    // Catch clauses are tried in order, so each exception goes to the first listed type it
    // matches.
    try {
        work();
        return true;
    } catch (const platform::RefusalError &e) {
        refuse(e.refusal(), focus);
    } catch (const engine::DbError &e) {
        refuse(engine::refusalOf(e, action), focus);
    } catch (const platform::Error &e) {
        messages().error(e.message());
    } catch (const std::exception &e) {
        // Any other standard exception gets a fixed message under the given action, and its what()
        // text is passed along in the refusal.
        refuse({action, QStringLiteral("เกิดข้อผิดพลาดในโปรแกรม กรุณาแจ้งผู้ดูแลระบบ (รายละเอียดอยู่ในแฟ้ม qalmotor.log)"), {},
                QString::fromLocal8Bit(e.what())},
               focus);
    }
    return false;
}

bool guarded(const std::function<void()> &work)
{
    return guarded(defaultAction(), work);
}

} // namespace widgets
