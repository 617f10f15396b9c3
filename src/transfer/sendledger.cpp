/*
 * Keeps the send ledger in SEND_LEDGER, with one row per FTP send, disk send or disk receive, and
 * reads it back for display and reminders. Kinds and outcomes are stored as short codes through
 * kKinds and kOutcomes, file lists as one text, and long texts are cut to the column width.
 * recordInLedger numbers each entry one past the highest inside a transaction, and noteInLedger
 * wraps it so that a ledger failure is logged and shown without stopping the caller. daysNeverSent
 * finds past key dates still waiting to be sent, and neverSentReminder turns them into one
 * message.
 */
#include "sendledger.h"

#include <QFileInfo>
#include <QLocale>

#include "engine/connection.h"
#include "engine/field.h"
#include "engine/querydataset.h"
#include "feedback.h"
#include "platform/clock.h"
#include "platform/dateformat.h"
#include "platform/error.h"
#include "platform/log.h"

namespace transfer {

namespace {

// recordInLedger cuts these three texts to this width with left().
constexpr int kTextWidth = 200; // FILES, DESTINATION and REASON
// The reminder names at most this many days, always the latest ones.
constexpr int kDaysNamed = 10;

struct KindCode
{
    LedgerKind kind;
    const char *code;
};
// The SQL in daysNeverSent compares KIND with 'FTP' and 'DISK' literally, so these codes must stay
// in step with it.
constexpr KindCode kKinds[] = {{LedgerKind::FtpSend, "FTP"}, {LedgerKind::DiskSend, "DISK"}, {LedgerKind::DiskReceive, "RECEIVE"}};

struct OutcomeCode
{
    LedgerOutcome outcome;
    char code;
};
// daysNeverSent relies on 'S' literally to find successful sends.
constexpr OutcomeCode kOutcomes[] = {{LedgerOutcome::Sent, 'S'}, {LedgerOutcome::Failed, 'F'}, {LedgerOutcome::Cancelled, 'C'}};

QString kindCode(LedgerKind kind)
{
    for (const KindCode &k : kKinds)
        if (k.kind == kind)
            return QString::fromLatin1(k.code);
    return {};
}

// Surrounding spaces are ignored, and an unknown or blank code reads as FtpSend.
LedgerKind kindOf(const QString &code)
{
    for (const KindCode &k : kKinds)
        if (code.trimmed() == QLatin1String(k.code))
            return k.kind;
    return LedgerKind::FtpSend;
}

QString outcomeCode(LedgerOutcome outcome)
{
    for (const OutcomeCode &o : kOutcomes)
        if (o.outcome == outcome)
            return QString(QLatin1Char(o.code));
    return {};
}

// An unknown code reads as Failed.
LedgerOutcome outcomeOf(const QString &code)
{
    for (const OutcomeCode &o : kOutcomes)
        if (code.trimmed() == QString(QLatin1Char(o.code)))
            return o.outcome;
    return LedgerOutcome::Failed;
}

// Files are stored as "MOTOR.DB 2048; MOTOR.PX 4096".
QString storedFiles(const QList<LedgerFile> &files)
{
    QStringList parts;
    for (const LedgerFile &f : files)
        parts << QStringLiteral("%1 %2").arg(f.name).arg(f.size);
    return parts.join(QStringLiteral("; "));
}

QList<LedgerFile> filesOfStored(const QString &text)
{
    QList<LedgerFile> files;
    // Splitting at the last space keeps spaces inside names: "MY FILE.DB 2048" gives "MY FILE.DB"
    // and 2048, while a part with no space becomes the name with size 0.
    for (const QString &part : text.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const qsizetype space = part.lastIndexOf(QLatin1Char(' '));
        files << LedgerFile{part.left(space), part.mid(space + 1).toLongLong()};
    }
    return files;
}

QVariant dateOrNull(const QDate &day)
{
    // An invalid date is passed as a typed null, so the column receives a NULL date.
    return day.isValid() ? QVariant(day) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

QList<LedgerFile> ledgerFiles(const QStringList &paths)
{
    QList<LedgerFile> files;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // A file that does not exist is recorded with size 0.
        files << LedgerFile{info.fileName(), info.exists() ? info.size() : 0};
    }
    return files;
}

LedgerEntry recordInLedger(engine::Connection &motor, LedgerEntry entry)
{
    // The max + 1 numbering and the insert share one transaction; on an empty table, max is NULL,
    // toInt gives 0, and the first entry is 1.
    engine::Transaction transaction(motor);
    entry.number = motor.scalar(QStringLiteral("select max(ENTRY_NO) from SEND_LEDGER")).toInt() + 1;
    entry.when = platform::Clock::now();
    motor.exec(QStringLiteral("insert into SEND_LEDGER (ENTRY_NO, ENTERED, KIND, DAY_FROM, DAY_TO, POLICIES, FILES, "
                              "DESTINATION, OUTCOME, REASON) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {entry.number, entry.when, kindCode(entry.kind), dateOrNull(entry.from), dateOrNull(entry.to),
                entry.policies, storedFiles(entry.files).left(kTextWidth), entry.destination.left(kTextWidth),
                outcomeCode(entry.outcome), entry.reason.left(kTextWidth)});
    transaction.commit();
    // The caller receives the entry with its number and time filled in.
    return entry;
}

void noteInLedger(engine::Connection &motor, const LedgerEntry &entry, Feedback &feedback)
{
    try {
        // A ledger failure is logged and reported, and the message uses the receive or send word
        // according to the entry's kind.
        recordInLedger(motor, entry);
    } catch (const platform::Error &e) {
        platform::writeLog(QStringLiteral("The send ledger could not be written"), e.message());
        feedback.error(QStringLiteral("บันทึกประวัติการส่งข้อมูลไม่ได้ (ข้อมูลได้%1ไปแล้ว)")
                           .arg(entry.kind == LedgerKind::DiskReceive ? QStringLiteral("รับ") : QStringLiteral("ส่ง")));
    }
}

int policiesKeyedOn(engine::Connection &motor, const QDate &day)
{
    try {
        // If counting fails, the error is logged and the day counts 0 policies.
        return motor.scalar(QStringLiteral("select count(*) from MOTOR where KEYDATE = ?"), {day}).toInt();
    } catch (const platform::Error &e) {
        platform::writeLog(QStringLiteral("Counting the policies of %1").arg(day.toString(Qt::ISODate)), e.message());
        return 0;
    }
}

QList<LedgerEntry> readLedger(engine::Connection &motor)
{
    engine::QueryDataset rows(&motor, QStringLiteral("SendLedger"));
    rows.setSql({QStringLiteral("select * from SEND_LEDGER order by ENTRY_NO desc")});
    rows.open();
    QList<LedgerEntry> out;
    // Entries come newest first.
    for (rows.first(); !rows.eof(); rows.next()) {
        LedgerEntry e;
        e.number = rows.value(QStringLiteral("ENTRY_NO")).toInt();
        e.when = rows.fieldByName(QStringLiteral("ENTERED"))->asDateTime();
        e.kind = kindOf(rows.value(QStringLiteral("KIND")).toString());
        e.from = rows.value(QStringLiteral("DAY_FROM")).toDate();
        e.to = rows.value(QStringLiteral("DAY_TO")).toDate();
        e.policies = rows.value(QStringLiteral("POLICIES")).toInt();
        e.files = filesOfStored(rows.value(QStringLiteral("FILES")).toString());
        e.destination = rows.value(QStringLiteral("DESTINATION")).toString();
        e.outcome = outcomeOf(rows.value(QStringLiteral("OUTCOME")).toString());
        e.reason = rows.value(QStringLiteral("REASON")).toString();
        out << e;
    }
    rows.close();
    return out;
}

QList<QDate> daysNeverSent(engine::Connection &motor, edition::Edition edition, const QDate &today)
{
    engine::QueryDataset rows(&motor, QStringLiteral("DaysNeverSent"));
    // The basic edition uses the TRANSFER flag; other editions treat a day as sent when a
    // successful FTP or disk entry's range covers it. Both look only at days before today.
    if (edition == edition::Edition::Basic) {
        rows.setSql({QStringLiteral("select distinct KEYDATE from MOTOR"),
                     QStringLiteral("where TRANSFER = 'N' and KEYDATE < :today"), QStringLiteral("order by KEYDATE")});
    } else {
        rows.setSql({QStringLiteral("select distinct KEYDATE from MOTOR m"), QStringLiteral("where m.KEYDATE < :today"),
                     QStringLiteral("and not exists (select 1 from SEND_LEDGER l"),
                     QStringLiteral("  where l.KIND in ('FTP', 'DISK') and l.OUTCOME = 'S'"),
                     QStringLiteral("  and l.DAY_FROM <= m.KEYDATE and l.DAY_TO >= m.KEYDATE)"),
                     QStringLiteral("order by KEYDATE")});
    }
    rows.setParam(QStringLiteral("today"), today);
    rows.open();
    QList<QDate> days;
    for (rows.first(); !rows.eof(); rows.next())
        days << rows.value(QStringLiteral("KEYDATE")).toDate();
    rows.close();
    return days;
}

QString neverSentReminder(const QList<QDate> &days)
{
    if (days.isEmpty())
        return {};
    QStringList named;
    // With 14 days, first is 4, so the latest 10 are named and the text adds the 4 earlier days.
    const qsizetype first = std::max<qsizetype>(0, days.size() - kDaysNamed);
    for (qsizetype i = first; i < days.size(); ++i)
        named << platform::DateFormat::toText(days.at(i));
    QString text = QStringLiteral("ยังไม่ได้ส่งข้อมูลกรมธรรม์ของวันที่ %1").arg(named.join(QStringLiteral(", ")));
    if (first > 0)
        text += QStringLiteral(" และอีก %1 วันก่อนหน้านั้น").arg(first);
    return text + QStringLiteral(" ให้บริษัท");
}

QString kindText(LedgerKind kind)
{
    switch (kind) {
    case LedgerKind::FtpSend:
        return QStringLiteral("ส่งทาง FTP");
    case LedgerKind::DiskSend:
        return QStringLiteral("ส่งลงแผ่น");
    case LedgerKind::DiskReceive:
        return QStringLiteral("รับจากแผ่น");
    }
    return {};
}

QString outcomeText(const LedgerEntry &entry)
{
    switch (entry.outcome) {
    case LedgerOutcome::Sent:
        // Sent reads as received for a receive entry and as sent otherwise.
        return entry.kind == LedgerKind::DiskReceive ? QStringLiteral("รับแล้ว") : QStringLiteral("ส่งแล้ว");
    case LedgerOutcome::Failed:
        // The reason is appended when one was stored.
        return entry.reason.isEmpty() ? QStringLiteral("ไม่สำเร็จ") : QStringLiteral("ไม่สำเร็จ: ") + entry.reason;
    case LedgerOutcome::Cancelled:
        return QStringLiteral("ยกเลิก");
    }
    return {};
}

QString filesText(const QList<LedgerFile> &files)
{
    QStringList parts;
    for (const LedgerFile &f : files)
        parts << QStringLiteral("%1 (%2 ไบต์)").arg(f.name, QLocale(QLocale::English).toString(f.size));
    return parts.join(QStringLiteral(", "));
}

} // namespace transfer
