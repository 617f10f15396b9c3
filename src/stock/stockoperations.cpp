/*
 * Carries out the number-stock operations on a database connection: issuing a range, deleting a
 * received batch, checking a number and changing its status. Input problems come back as a Refusal
 * naming the field to blame. A key violation during an insert becomes such a refusal, while other
 * database errors pass through. setStockStatus pairs with stockStatus: the caller reads the status
 * first and passes it back, so the update only applies if nobody changed the row meanwhile.
 */
#include "stockoperations.h"

#include <algorithm>

#include "engine/connection.h"
#include "engine/dberror.h"
#include "numberrange.h"
#include "platform/dateformat.h"
#include "platform/numbertext.h"

namespace stock {

namespace {

platform::Refusal onNumber(const QString &message)
{
    // The third field names the input the refusal points at, here the policy-number box.
    return {message, {}, QStringLiteral("POLNO"), {}};
}

} // namespace

Failure issueNumbers(engine::Connection &db, const QString &first, const QString &countText, const QString &receivedText)
{
    if (first.isEmpty())
        return onNumber(QStringLiteral("กรุณาป้อนเลขกรมธรรม์"));
    if (first.size() != kPolnoLength)
        return onNumber(QStringLiteral("เลขกรมธรรม์ต้องมี 8 ตัว"));
    int count = 0;
    try {
        count = platform::toInteger(countText);
    } catch (const platform::Error &e) {
        return platform::Refusal{e.message(), {}, QStringLiteral("STICKCOUNT"), {}};
    }
    QStringList numbers;
    try {
        numbers = numberRange(first, count);
    } catch (const platform::Error &e) {
        // A count below one is blamed on the count box; any other range error, a non-digit or an
        // overlong last number, is blamed on the first number.
        return platform::Refusal{e.message(), {}, count < 1 ? QStringLiteral("STICKCOUNT") : QStringLiteral("POLNO"), {}};
    }
    // All four digits of the year must be typed ("20/05/25  " is no date).
    const QString year = receivedText.mid(6);
    const bool yearTyped = year.size() == 4 && std::all_of(year.begin(), year.end(), [](QChar c) { return c.isDigit(); });
    QDate received;
    if (!yearTyped || !platform::DateFormat::tryFromText(receivedText, &received))
        return platform::Refusal{platform::DateFormat::invalidDateMessage(receivedText), {}, QStringLiteral("RECDATE"), {}};

    // The numbers and the batch row are stored together or not at all.
    engine::Transaction transaction(db);
    for (const QString &polno : numbers) {
        try {
            db.exec(QStringLiteral("insert into polmotor (polno, recdate, status) values (?, ?, '0')"), {polno, received});
        } catch (const engine::DbError &e) {
            if (e.kind() != engine::DbErrorKind::KeyViolation)
                throw;
            // Returning here leaves the transaction uncommitted, so, as the header promises, none
            // of the batch's numbers is stored.
            return onNumber(QStringLiteral("เลขกรมธรรม์ %1 มีอยู่ในสต็อกแล้ว ไม่ได้สร้างเลขกรมธรรม์ชุดนี้").arg(polno));
        }
    }
    // One STICKER2 row describes the whole batch: its first and last number, its receive date and
    // how many numbers it holds.
    db.exec(QStringLiteral("insert into sticker2 (poltyp, polno, polno2, recdate, stickcount) values ('2', ?, ?, ?, ?)"),
            {first, numbers.last(), received, int(numbers.size())});
    transaction.commit();
    return {};
}

void removeReceivedBatch(engine::Connection &db, const QDate &received)
{
    engine::Transaction transaction(db);
    db.exec(QStringLiteral("delete from polmotor where recdate = ?"), {received});
    // Only policy-number batch rows (poltyp '2') are removed, the same type issueNumbers writes.
    db.exec(QStringLiteral("delete from sticker2 where recdate = ? and poltyp = '2'"), {received});
    transaction.commit();
}

Failure checkStockNumber(engine::Connection &db, const QString &polno)
{
    if (polno.isEmpty())
        return onNumber(QStringLiteral("กรุณาป้อนเลขกรมธรรม์"));
    if (db.scalar(QStringLiteral("select count(*) from polmotor where polno = ?"), {polno}).toInt() == 0)
        return onNumber(QStringLiteral("ไม่พบเลขกรมธรรม์ %1 ในสต็อก").arg(polno));
    return {};
}

QString stockStatus(engine::Connection &db, const QString &polno)
{
    return db.scalar(QStringLiteral("select status from polmotor where polno = ?"), {polno}).toString().trimmed();
}

Failure setStockStatus(engine::Connection &db, const QString &polno, const QString &status, const QString &read)
{
    // coalesce lets a null status match the empty text stockStatus returns for it, and the update
    // only counts when the row still holds what was read.
    if (db.exec(QStringLiteral("update polmotor set status = ? where polno = ? and coalesce(status, '') = ?"),
                {status, polno, read})
        > 0)
        return {};
    // Nothing was updated, so either the number is gone or its status differs. For example,
    // reading "0" while another counter already set "1" leads to the second message, which quotes
    // "1".
    if (checkStockNumber(db, polno))
        return onNumber(QStringLiteral("ไม่พบเลขกรมธรรม์ %1 ในสต็อก").arg(polno));
    return onNumber(QStringLiteral("สถานะของเลขกรมธรรม์ %1 ถูกเปลี่ยนจากเครื่องอื่นไปก่อนแล้ว (เป็น \"%2\") "
                                   "ไม่ได้เปลี่ยนสถานะ กรุณาตรวจสอบแล้วลองใหม่อีกครั้ง")
                        .arg(polno, stockStatus(db, polno)));
}

} // namespace stock
