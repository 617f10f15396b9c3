/*
 * Turns a DbError into what a person is told. reasonText gives a fixed Thai message for each kind.
 * refusalOf builds a Refusal from the caller's action and field, and replaces that message with a
 * more specific one for a connection error that names a server, or for a row changed meanwhile.
 * The engine's own text, with its native code in brackets, goes only into the Refusal's log part.
 */
#include "dberror.h"

namespace engine {

QString reasonText(DbErrorKind kind)
{
    switch (kind) {
    case DbErrorKind::Connection:
        return QStringLiteral("ติดต่อฐานข้อมูลไม่ได้ กรุณาตรวจสอบว่าเครื่องแม่ข่ายเปิดอยู่และสายเครือข่ายต่ออยู่ หรือแฟ้มฐานข้อมูลยังอยู่ที่เดิม แล้วลองใหม่อีกครั้ง");
    case DbErrorKind::KeyViolation:
        return QStringLiteral("มีข้อมูลรหัสเดียวกันนี้อยู่ในฐานข้อมูลแล้ว กรุณาตรวจสอบรหัส แล้วลองใหม่อีกครั้ง");
    case DbErrorKind::MissingValue:
        return QStringLiteral("ยังขาดข้อมูลที่ต้องป้อน กรุณาป้อนให้ครบ แล้วลองใหม่อีกครั้ง");
    case DbErrorKind::Refused:
        return QStringLiteral("ฐานข้อมูลไม่รับรายการนี้ตามกฎที่ตั้งไว้ กรุณาแจ้งผู้ดูแลระบบ");
    case DbErrorKind::LockConflict:
        return QStringLiteral("มีผู้ใช้อีกเครื่องหนึ่งกำลังแก้ไขข้อมูลเดียวกันอยู่ กรุณารอสักครู่ แล้วลองใหม่อีกครั้ง");
    case DbErrorKind::FileBusy:
        return QStringLiteral("แฟ้มฐานข้อมูลกำลังถูกใช้งานโดยโปรแกรมอื่น กรุณารอสักครู่ แล้วลองใหม่อีกครั้ง");
    case DbErrorKind::DiskFull:
        return QStringLiteral("เนื้อที่ในดิสก์เต็ม กรุณาลบแฟ้มที่ไม่ใช้ออกจากดิสก์ แล้วลองใหม่อีกครั้ง");
    case DbErrorKind::ReadOnly:
        return QStringLiteral("ไม่สามารถเขียนแฟ้มฐานข้อมูลได้ (ไม่มีสิทธิ์เขียน) กรุณาแจ้งผู้ดูแลระบบ");
    case DbErrorKind::ChangedMeanwhile:
        return QStringLiteral("มีผู้ใช้อีกเครื่องหนึ่งแก้ไขหรือลบรายการนี้ไปก่อนแล้ว กรุณาอ่านข้อมูลใหม่ แล้วแก้ไขอีกครั้ง");
    // Other leaves the switch, as would any value without a case, and gets the general message
    // below.
    case DbErrorKind::Other:
        break;
    }
    return QStringLiteral("ฐานข้อมูลแจ้งข้อผิดพลาด กรุณาลองใหม่อีกครั้ง "
                          "หากยังไม่ได้ กรุณาแจ้งผู้ดูแลระบบ (รายละเอียดอยู่ในแฟ้ม qalmotor.log)");
}

namespace {

// Why, naming the server that does not answer and what to check.
QString serverReason(const DbError &error)
{
    QString where = QStringLiteral("เครื่องแม่ข่าย %1 ไม่ตอบสนอง").arg(error.server());
    // The database part is added only when it is known, so an error with no database path names
    // the server alone.
    if (!error.database().isEmpty())
        where += QStringLiteral(" (ฐานข้อมูล %1)").arg(error.database());
    return where
        + QStringLiteral(" กรุณาตรวจสอบว่าเครื่องแม่ข่ายเปิดอยู่ โปรแกรมฐานข้อมูลบนเครื่องแม่ข่ายทำงานอยู่ "
                         "สายเครือข่ายต่ออยู่ และชื่อเครื่องกับที่อยู่ฐานข้อมูลในการตั้งค่าถูกต้อง "
                         "แล้วลองใหม่อีกครั้ง รายการที่ยังไม่สำเร็จไม่ได้ถูกบันทึก");
}

// Why, naming what another counter changed since the row was read.
QString changedReason(const DbError &error)
{
    // An empty list of changed fields is read as the row having been removed rather than edited.
    if (error.changed().isEmpty())
        return QStringLiteral("มีผู้ใช้อีกเครื่องหนึ่งลบรายการนี้ไปก่อนแล้ว รายการนี้ไม่ได้ถูกบันทึก");
    return QStringLiteral("มีผู้ใช้อีกเครื่องหนึ่งแก้ไขรายการนี้ไปก่อนแล้ว (%1) รายการนี้ไม่ได้ถูกบันทึก "
                          "กรุณาอ่านข้อมูลใหม่ แล้วแก้ไขอีกครั้ง")
        .arg(error.changed().join(QStringLiteral(", ")));
}

} // namespace

platform::Refusal refusalOf(const DbError &error, const QString &action, const QString &field)
{
    QString log = error.message();
    // For example, message "lock conflict" with native code "-913" gives the log text "lock
    // conflict [-913]".
    if (!error.nativeCode().isEmpty())
        log += QStringLiteral(" [%1]").arg(error.nativeCode());
    QString reason = reasonText(error.kind());
    // A connection error that names no server keeps the generic connection text from reasonText.
    if (error.kind() == DbErrorKind::Connection && !error.server().isEmpty())
        reason = serverReason(error);
    else if (error.kind() == DbErrorKind::ChangedMeanwhile)
        reason = changedReason(error);
    return {action, reason, field, log};
}

} // namespace engine
