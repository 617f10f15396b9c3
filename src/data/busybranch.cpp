/*
 * Builds a repeatable sample data set for a busy branch. It makes agents, stock numbers received
 * in ranges of 1000, motor policies with their compulsory policies and stickers, and the payments
 * of each policy. Every random choice comes from one SplitMix64 stream seeded by the options, so
 * the same options always give the same rows. run() fixes the call order: agents, the first stock
 * range, each day's sales, then the stock and payment rows. Those last two need every sale to be
 * known. Stored dates carry the Buddhist-era year, while the day loop and the weekday logic use
 * the real calendar.
 */
#include "busybranch.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "installdata.h"
#include "platform/clock.h"
#include "platform/money.h"

namespace data::busybranch {

namespace {

// SplitMix64: a generator whose sequence is fixed by its seed alone, unlike the
// standard library's distributions, whose results differ between implementations.
class Random
{
public:
    // The seed is the whole state, so two generators with the same seed give the same sequence.
    explicit Random(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // n must be above zero. The result lies in 0..n-1.
    int below(int n) { return int(next() % quint64(n)); }
    // Both ends are included: between(2, 6) can give 2 and 6.
    int between(int low, int high) { return low + below(high - low + 1); }
    // Chance out of 1000: permille(150) is true about 15% of the time.
    bool permille(int chance) { return below(1000) < chance; }
    template <typename T, std::size_t N>
    const T &pick(const T (&list)[N])
    {
        return list[below(int(N))];
    }

private:
    quint64 m_state;
};

QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

const char16_t *const kMaleNames[] = {u"สมชาย", u"สมศักดิ์", u"ประเสริฐ", u"วิชัย", u"สุรชัย", u"อนุชา", u"ธนากร", u"กิตติพงษ์",
                                      u"ณัฐพล", u"พงศกร", u"วีระพงษ์", u"อำนาจ", u"ชัยวัฒน์", u"ศุภชัย", u"บุญมี", u"เอกชัย",
                                      u"ธีระ", u"สุเมธ", u"ปิยะ", u"จักรพันธ์"};
const char16_t *const kFemaleNames[] = {u"สมหญิง", u"มาลี", u"วันเพ็ญ", u"สุภาพร", u"กาญจนา", u"นภาพร", u"ปราณี", u"รัตนา",
                                        u"อรุณี", u"จิราพร", u"ศิริพร", u"พรทิพย์", u"สุดารัตน์", u"ณัฐธิดา", u"วิไลวรรณ",
                                        u"ชลธิชา", u"เบญจวรรณ", u"ปิยนุช"};
const char16_t *const kFamilyNames[] = {u"ใจดี", u"รักษ์ดี", u"ศรีสุข", u"สุขสวัสดิ์", u"แก้วมณี", u"ทองดี", u"บุญเรือง",
                                        u"วงศ์สวัสดิ์", u"จันทร์เพ็ญ", u"พึ่งบุญ", u"มั่นคง", u"เจริญผล", u"ศรีวงศ์",
                                        u"ประเสริฐสุข", u"สายทอง", u"พรหมมา", u"อินทร์แก้ว", u"ชัยมงคล", u"ทองประเสริฐ",
                                        u"นาคสวัสดิ์", u"เพชรรัตน์", u"กลิ่นหอม", u"สมบูรณ์ชัย", u"วัฒนากุล"};
const char16_t *const kCompanyNames[] = {u"ขนส่งรุ่งเรือง", u"ทรัพย์เจริญ ทรานสปอร์ต", u"สยามโลจิสติกส์", u"ไทยวัสดุก่อสร้าง",
                                         u"เจริญยนต์การค้า", u"บางนาขนส่ง", u"รวมมิตรพาณิชย์", u"ศรีไทยอาหาร"};
const char16_t *const kStreets[] = {u"สุขุมวิท", u"พหลโยธิน", u"รามอินทรา", u"ลาดพร้าว", u"เพชรเกษม", u"บางนา-ตราด",
                                    u"แจ้งวัฒนะ", u"งามวงศ์วาน", u"รัชดาภิเษก", u"ประชาอุทิศ", u"ติวานนท์", u"ศรีนครินทร์"};
const char16_t *const kBangkokDistricts[] = {u"แขวงคลองเตย เขตคลองเตย", u"แขวงจตุจักร เขตจตุจักร", u"แขวงบางนา เขตบางนา",
                                             u"แขวงลาดยาว เขตจตุจักร", u"แขวงบางกะปิ เขตห้วยขวาง",
                                             u"แขวงอนุสาวรีย์ เขตบางเขน", u"แขวงหนองแขม เขตหนองแขม"};
const char16_t *const kDistricts[] = {u"ตำบลบางพูด อำเภอปากเกร็ด", u"ตำบลคลองหนึ่ง อำเภอคลองหลวง", u"ตำบลบางเมือง อำเภอเมือง",
                                      u"ตำบลสามพราน อำเภอสามพราน", u"ตำบลท่าทราย อำเภอเมือง", u"ตำบลบ้านสวน อำเภอเมือง"};
const char16_t *const kPlateLetters[] = {u"กข", u"กค", u"ขง", u"ฆท", u"งจ", u"ฉม", u"ชน", u"ญก", u"ฐข", u"ณร", u"ทต",
                                         u"นข", u"บพ", u"ผม", u"พย", u"ภค", u"มก", u"ยท", u"รง", u"วล", u"สก", u"หข", u"อค"};
// An entry listed more than once is picked that much more often. The first entry of kCounterTypes
// fills three of its six places, so about half the counter payments get it.
const char16_t *const kCounterTypes[] = {u"เงินสด", u"เงินสด", u"เงินสด", u"บัตรเครดิต", u"บัตรเครดิต", u"เงินโอน"};
const char16_t *const kAgentTypes[] = {u"เช็ค", u"เช็ค", u"เงินโอน", u"เงินโอน", u"เงินโอน", u"เงินสด"};
// Province codes of the installation's list: Bangkok and the provinces around it.
const int kNearbyProvinces[] = {24, 29, 60, 19, 62, 33};
// CAR_MODEL rows whose model matches one of these names exactly become trucks; all other rows are
// cars.
const char *const kTrucks[] = {"HILUX VIGO", "FRONTIER NAVARA", "D-MAX", "TRITON", "BT-50", "RANGER", "DOMINATOR", "MEGA"};

// Dates are made on the real calendar and stored with the Buddhist-era year; a real
// 29 February has no stored date.
QDate stored(const QDate &real)
{
    return platform::Clock::toBuddhist(real);
}
QDate realDate(const QDate &storedDay)
{
    return platform::Clock::toGregorian(storedDay);
}

// One PACKET row, keyed in m_packages by its CODE.
struct Package {
    QString code;
    double prem, stamp, tax, netprem, prem1, prem2, discount, commiss, prem3;
};

// The compulsory premium of a vehicle class: premium, stamp, tax, total.
struct Compulsory {
    const char *code;
    double prem, stamp, tax, netprem;
};
// Codes 120, 210 and 320 have their own amounts, and every other code, 110 included, gets the
// last. In each, prem + stamp + tax = netprem: 1100 + 5 + 77.35 = 1182.35.
Compulsory compulsoryFor(const QString &code)
{
    if (code == QLatin1String("120"))
        return {"1.20", 1100, 5, 77.35, 1182.35};
    if (code == QLatin1String("210"))
        return {"2.10", 1100, 5, 77.35, 1182.35};
    if (code == QLatin1String("320"))
        return {"1.40", 900, 4, 63.28, 967.28};
    return {"1.10", 600, 3, 42.21, 645.21};
}

// Each commission is either a fixed amount (the ...1 fields) or a percentage (the ...2 fields).
// sell() uses the fixed amount whenever it is above zero.
struct Agent {
    QString code;
    int motcom1, motcom2, prbcom1, prbcom2;
};

// One planned payment. `day` is on the real calendar, the one schedulePayments and finishPayments
// use.
struct Payment {
    QDate day; // stored calendar
    QString polno, agent, ptype;
    double amount2;
    int instalment;
};

class Generator
{
public:
    // The code tables are read here, so packages and models are ready before run().
    explicit Generator(const Options &options) : m_options(options), m_random(options.seed) { readCodeTables(); }

    QList<Rows> run()
    {
        makeAgents();
        const QDate lastReal = realDate(m_options.lastDay);
        // years = 1 with a real last day of 2026-12-12 gives a first day of 2025-12-13.
        const QDate firstReal = lastReal.addYears(-m_options.years).addDays(1);
        // The first range comes in a week before the first sale, so the earliest policies have a
        // receive date before their sale day.
        receiveRange(stored(firstReal.addDays(-7)));
        for (QDate day = firstReal; day <= lastReal; day = day.addDays(1))
            sellDay(day, lastReal);
        finishStock(stored(lastReal));
        finishPayments();
        return {m_agent, m_stock, m_ranges, m_motor, m_pay, m_prb, m_sticker};
    }

private:
    void readCodeTables()
    {
        // Only the PACKET and CAR_MODEL tables are used. A CODE that appears twice keeps its last
        // row.
        for (const installdata::TableRows &t : installdata::codeTables()) {
            if (t.table == QLatin1String("PACKET")) {
                for (const QVariantMap &r : t.rows)
                    m_packages.insert(r.value(QStringLiteral("CODE")).toString(),
                                      {r.value(QStringLiteral("CODE")).toString(), r.value(QStringLiteral("PREM")).toDouble(),
                                       r.value(QStringLiteral("STAMP")).toDouble(), r.value(QStringLiteral("TAX")).toDouble(),
                                       r.value(QStringLiteral("NETPREM")).toDouble(), r.value(QStringLiteral("PREM1")).toDouble(),
                                       r.value(QStringLiteral("PREM2")).toDouble(), r.value(QStringLiteral("DISCOUNT")).toDouble(),
                                       r.value(QStringLiteral("COMMISS")).toDouble(), r.value(QStringLiteral("PREM3")).toDouble()});
            } else if (t.table == QLatin1String("CAR_MODEL")) {
                for (const QVariantMap &r : t.rows) {
                    const QString brand = r.value(QStringLiteral("BRAND")).toString();
                    const QString model = r.value(QStringLiteral("MODEL")).toString();
                    const bool truck = std::any_of(std::begin(kTrucks), std::end(kTrucks),
                                                   [&](const char *m) { return model == QLatin1String(m); });
                    (truck ? m_trucks : m_cars) << std::pair{brand, model};
                }
            }
        }
    }

    QString personName(bool female) { return text(female ? m_random.pick(kFemaleNames) : m_random.pick(kMaleNames)); }

    void makeAgents()
    {
        // Column names of the AGENT rows. Every row added below lists its values in this order.
        m_agent = {QStringLiteral("AGENT"),
                   {QStringLiteral("AGENT"), QStringLiteral("FNAME"), QStringLiteral("MOTCOM1"), QStringLiteral("MOTCOM2"),
                    QStringLiteral("PRBCOM1"), QStringLiteral("PRBCOM2")},
                   {}};
        // The direct-sale row with no commission. sell() also uses code "0001" for its direct
        // sales.
        m_agent.rows << QVariantList{QStringLiteral("0001"), QStringLiteral("ขายตรง บริษัท"), 0, 0, 0, 0};
        // Sixty agents, coded 1001 to 1060.
        for (int i = 0; i < 60; ++i) {
            Agent a{QString::number(1001 + i), 0, 0, 0, 0};
            // Kinds 0 and 1 (two in six) get fixed amounts: 100 to 300 on motor, 30 to 80 on
            // compulsory. Kinds 2 to 4 get percentages. Kind 5 keeps no commission.
            const int kind = m_random.below(6);
            if (kind < 2) {
                a.motcom1 = 50 * m_random.between(2, 6);
                a.prbcom1 = 10 * m_random.between(3, 8);
            } else if (kind < 5) {
                a.motcom2 = m_random.between(5, 18);
                a.prbcom2 = m_random.between(5, 12);
            }
            // Every seventh agent, starting at i = 3 (so 3, 10, 17 and so on), is a company.
            const QString name = i % 7 == 3
                ? QStringLiteral("บริษัท %1 จำกัด").arg(text(m_random.pick(kCompanyNames)))
                : personName(m_random.below(2)) + QLatin1Char(' ') + text(m_random.pick(kFamilyNames));
            m_agent.rows << QVariantList{a.code, name, a.motcom1, a.motcom2, a.prbcom1, a.prbcom2};
            m_agents << a;
        }
    }

    // A range of 1,000 numbers comes into stock on `day` (stored calendar).
    void receiveRange(const QDate &day)
    {
        // Numbering carries on after all numbers received so far: the third range starts at
        // 40000001 + 2000 = 40002001.
        const int first = kFirstNumber + m_status.size();
        for (int i = 0; i < kRangeSize; ++i) {
            m_status.append('0');
            m_receivedOn << day;
        }
        // A few forms of every range are spoiled and withdrawn, sold ones or not.
        for (int spoiled = m_random.between(1, 4); spoiled > 0; --spoiled)
            m_status[first - kFirstNumber + m_random.below(kRangeSize)] = '2';
        // The range row: type "2", first and last number, receive day, and count.
        m_ranges.rows << QVariantList{QStringLiteral("2"), QString::number(first), QString::number(first + kRangeSize - 1),
                                      day, kRangeSize};
    }

    // The smallest free number, as the sale takes it; a new range comes in when the
    // stock runs low.
    int takeNumber(const QDate &day)
    {
        for (;;) {
            // When fewer than 200 numbers lie past m_next, a new range arrives on the sale day
            // itself, before the number is taken.
            if (m_status.size() - m_next < 200)
                receiveRange(day);
            const int index = m_next++;
            // Used and withdrawn numbers are skipped. The result is an index into m_status, not
            // the number itself.
            if (m_status[index] != '0')
                continue;
            m_status[index] = '1';
            return index;
        }
    }

    int salesOn(const QDate &real)
    {
        const int weekday = real.dayOfWeek();
        // No sales on Sunday. Saturday gives 13 to 23 before scaling, other days 27 to 43. With
        // scale 0.5 and a draw of 35, lround(17.5) gives 18.
        if (weekday == Qt::Sunday)
            return 0;
        const int mean = weekday == Qt::Saturday ? 18 : 35;
        const int spread = weekday == Qt::Saturday ? 5 : 8;
        return int(std::lround((mean + m_random.between(-spread, spread)) * m_options.scale));
    }

    void sellDay(const QDate &real, const QDate &lastReal)
    {
        const QDate day = stored(real);
        if (!day.isValid()) // a real 29 February has no stored date: no sale that day
            return;
        const int count = salesOn(real);
        // Only sales in the last 60 days can leave an abandoned number. That number is marked used
        // but has no policy.
        const bool recent = real.daysTo(lastReal) < 60;
        for (int i = 0; i < count; ++i) {
            if (recent && m_random.permille(3))
                takeNumber(day); // a sale abandoned before saving: its number stays locked
            // Sales spread over nine hours from 8:30. For count 36 and i = 18 this gives 510 + 270
            // = 780 minutes, 13:00, plus 0 to 9 minutes. The last sale falls before 17:40.
            const int minutes = 8 * 60 + 30 + (i * 540) / std::max(count, 1) + m_random.below(10);
            sell(real, day, takeNumber(day), QTime(minutes / 60, minutes % 60), real == lastReal);
        }
    }

    void sell(const QDate &real, const QDate &day, int stockIndex, const QTime &time, bool lastDay)
    {
        const QString polno = QString::number(kFirstNumber + stockIndex);
        // Compulsory policy numbers run on from 60000001 in the order the motor rows are made.
        const QString prbpolno = QString::number(60000001 + m_motor.rows.size());

        // The vehicle.
        const int kind = m_random.below(100);
        // 68% class 110, 10% class 120, 7% class 210 and 15% class 320. Only class 320 uses the
        // truck models.
        const QString code = kind < 68 ? QStringLiteral("110") : kind < 78 ? QStringLiteral("120") : kind < 85 ? QStringLiteral("210")
                                                                                                            : QStringLiteral("320");
        const bool truck = code == QLatin1String("320");
        const auto &models = truck ? m_trucks : m_cars;
        // The chosen model list must not be empty, since below(0) divides by zero. CAR_MODEL
        // therefore has to supply both cars and trucks.
        const auto &[brand, model] = models[m_random.below(int(models.size()))];
        const int seat = code == QLatin1String("110") ? m_random.between(4, 7)
            : code == QLatin1String("120")            ? m_random.between(8, 12)
            : code == QLatin1String("210")            ? m_random.between(12, 40)
                                                      : m_random.between(2, 3);
        // Trucks get 2500 to 7400 and cars 1200 to 3100. Weights are 2500 to 12400 for trucks and
        // 1000 to 2450 for cars.
        const double csize = truck ? 2500 + 100 * m_random.below(50) : 1200 + 100 * m_random.below(20);
        const double weight = truck ? 2500 + 100 * m_random.below(100) : 1000 + 50 * m_random.below(30);
        const QString regno = truck ? QStringLiteral("%1-%2").arg(m_random.between(70, 99)).arg(m_random.between(1, 9999), 4, 10, QLatin1Char('0'))
                                    : QStringLiteral("%1%2 %3").arg(m_random.between(1, 9)).arg(text(m_random.pick(kPlateLetters))).arg(m_random.between(1, 9999));
        // The vehicle year is the real sale year or up to 15 years before it.
        const QString cyear = QString::number(real.year() - m_random.below(16));

        // The insured.
        const bool company = m_random.permille(80);
        const bool female = m_random.below(2);
        // Companies, 8% of buyers, take prefix 6 or 7. Women take 2 or 3, and men take 1.
        const int prefix = company ? 6 + m_random.below(2) : female ? 2 + m_random.below(2) : 1;
        const QString fname = company ? text(m_random.pick(kCompanyNames)) : personName(female);
        const QString lname = company ? QStringLiteral("จำกัด") : text(m_random.pick(kFamilyNames));
        const int where = m_random.below(100);
        // 55% province code 1, which is paired with the Bangkok district list. 35% come from
        // kNearbyProvinces, and 10% from any code 1 to 77.
        const int province = where < 55 ? 1 : where < 90 ? m_random.pick(kNearbyProvinces) : 1 + m_random.below(77);
        const QString addr1 = QStringLiteral("%1/%2 ถนน%3").arg(m_random.between(1, 999)).arg(m_random.between(1, 99)).arg(text(m_random.pick(kStreets)));
        const QString addr2 = text(province == 1 ? m_random.pick(kBangkokDistricts) : m_random.pick(kDistricts));
        // Province 1 gives 10000 to 10290, and province 24 gives 33000 to 33290.
        const QString postcode = QString::number(10000 + (province - 1) * 1000 + 10 * m_random.below(30));

        // Dates: most covers start on the day of the sale, some a few days later.
        QDate effReal = real;
        if (m_random.permille(150) && stored(real.addDays(m_random.between(1, 14))).isValid())
            effReal = real.addDays(m_random.between(1, 14));
        // This fallback keeps effdate a valid stored date when the chosen later day has none.
        if (!stored(effReal).isValid())
            effReal = real;
        const QDate effdate = stored(effReal), enddate = stored(effReal.addYears(1));

        // The agent and the compulsory policy.
        const bool direct = m_random.below(100) < 25;
        // A quarter of the sales are direct. Taking the smaller of two draws favours the first
        // agents: with 60 agents, index 0 comes about 119 times in 3600 and index 59 once in 3600.
        const Agent agent = direct ? Agent{QStringLiteral("0001"), 0, 0, 0, 0}
                                   : m_agents[std::min(m_random.below(int(m_agents.size())), m_random.below(int(m_agents.size())))];
        // In 70% of sales the insurer's own compulsory form is used. Only then is its premium
        // counted in the policy, and only then does the sticker carry agent "0001".
        const bool insurerForm = m_random.below(100) < 70;
        const Compulsory prb = compulsoryFor(code);
        const double prbprem = insurerForm ? prb.prem : 0, prbnetprem = insurerForm ? prb.netprem : 0;

        // The rating: one-year amounts of the package and the agent's discounts.
        const Package &p = m_packages[code];
        // Classes 110 and 120 with an engine size over 2000 take PREM3 instead of PREM1.
        const double prem1 = (code == QLatin1String("110") || code == QLatin1String("120")) && csize > 2000 ? p.prem3 : p.prem1;
        double motcom = 0, prbcom = 0;
        if (direct) {
            // One direct sale in five gets 100 off as its motor commission.
            if (m_random.permille(200))
                motcom = 100;
        } else {
            // Example: a 10% agent on a package PREM of 7000 gets 700 motor commission. The
            // compulsory commission stays 0 when no compulsory premium was counted.
            motcom = agent.motcom1 > 0 ? agent.motcom1 : p.prem * agent.motcom2 / 100;
            prbcom = prbprem == 0 ? 0 : agent.prbcom1 > 0 ? agent.prbcom1 : prbprem * agent.prbcom2 / 100;
        }
        const double fee = 0;
        const double netpaid = platform::netPaid(p.netprem, prbnetprem, fee, motcom, prbcom);
        // What schedulePayments leaves unpaid becomes OUTSTANDING, rounded to satang.
        const double paid = schedulePayments(polno, agent.code, direct, day, netpaid);

        // Cancelled now and then, never in the last month.
        const bool cancelled = real.daysTo(realDate(m_options.lastDay)) > 30 && m_random.permille(10);
        // Values follow the column order of m_motor. Index 35 (CASH) starts as "0", and
        // finishPayments replaces it for each policy that has a payment. Indices 25 and 26 hold
        // the chassis and motor numbers, which the compulsory row reuses.
        m_motor.rows << QVariantList{polno, prbpolno, company ? QStringLiteral("2") : QStringLiteral("1"), prefix, fname, lname,
                                     addr1, addr2, province, postcode, day, day, m_receivedOn[stockIndex], effdate, enddate, code,
                                     m_random.permille(120) ? QStringLiteral("1") : QStringLiteral("0"),
                                     time.toString(QStringLiteral("HH:mm")), cyear, brand, model, regno, seat, csize, weight,
                                     QStringLiteral("MR0%1").arg(m_random.next() % 100000000000ull, 11, 10, QLatin1Char('0')),
                                     QStringLiteral("%1%2").arg(truck ? QStringLiteral("4JJ") : QStringLiteral("1NZ"))
                                         .arg(m_random.next() % 10000000ull, 7, 10, QLatin1Char('0')),
                                     p.prem, p.stamp, p.tax, p.netprem, prem1, p.prem2, p.discount, p.commiss,
                                     QStringLiteral("0"), prbprem != 0 ? QStringLiteral("1") : QStringLiteral("0"), agent.code,
                                     paid, motcom, prbcom, platform::roundToSatang(netpaid - paid), fee,
                                     cancelled ? QStringLiteral("C") : QStringLiteral(""),
                                     QDateTime(real, time), lastDay ? QStringLiteral("N") : QStringLiteral("Y")};
        // Sticker numbers run on from 3000000001. The compulsory row's RECDATE is 20 days before
        // the sale, and it shares brand (cut to 20 characters), registration, size and the chassis
        // and motor numbers with the motor row.
        m_prb.rows << QVariantList{prbpolno, QString::number(3000000001ll + m_prb.rows.size()), company ? QStringLiteral("2") : QStringLiteral("1"),
                                   prefix, fname, lname, addr1, addr2, province, postcode, day, day, day.addDays(-20),
                                   effdate, enddate, QString::fromLatin1(prb.code), brand.left(20), regno, province, seat,
                                   csize, weight, m_motor.rows.last()[25], m_motor.rows.last()[26], prb.prem, prb.stamp,
                                   prb.tax, prb.netprem};
        // STICKNO is copied from the compulsory row just added, so the two tables agree.
        m_sticker.rows << QVariantList{prbpolno, m_prb.rows.last()[1], day.addDays(-20), QStringLiteral("1"),
                                       insurerForm ? QStringLiteral("0001") : agent.code};
    }

    // Plans the payments of a policy: at the counter a direct sale is paid on the
    // day, in one go or in parts; an agent settles later, mostly in two or three
    // parts. Parts that would fall after the last day are not paid yet, and now and
    // then an agent never pays the last part. Returns the amount paid.
    double schedulePayments(const QString &polno, const QString &agent, bool direct, const QDate &day, double netpaid)
    {
        const int draw = m_random.below(100);
        // Direct sales pay in one, two or three parts with chances 40/45/15. Agents pay with
        // chances 10/60/30. Only agents can leave a last part unpaid, at 2%, and only when there
        // is more than one part.
        const int parts = direct ? (draw < 40 ? 1 : draw < 85 ? 2 : 3) : (draw < 10 ? 1 : draw < 70 ? 2 : 3);
        const bool lastPartUnpaid = !direct && m_random.permille(20);
        const QDate lastReal = realDate(m_options.lastDay);
        // Direct sales start on the sale day. Agents start 15 to 45 days later, and each following
        // part comes 20 to 45 days after the one before.
        QDate when = realDate(day).addDays(direct ? 0 : m_random.between(15, 45));
        double paid = 0;
        for (int part = 1; part <= parts; ++part) {
            if (when > lastReal || (part == parts && lastPartUnpaid && parts > 1))
                break;
            // Each part but the last is floor(netpaid / parts), and the last takes the rest:
            // 1000.50 in three parts gives 333, 333 and 334.50.
            const double amount = part == parts ? netpaid - paid : std::floor(netpaid / parts);
            // A netpaid of zero or less records no payment.
            if (amount <= 0)
                break;
            const QString ptype = text(direct ? m_random.pick(kCounterTypes) : m_random.pick(kAgentTypes));
            m_payments.push_back({when, polno, agent, ptype, amount, part});
            paid += amount;
            when = when.addDays(m_random.between(20, 45));
        }
        return paid;
    }

    void finishStock(const QDate &lastDay)
    {
        // Keep a second range in stock for the days ahead.
        if (m_status.size() - m_next < kRangeSize)
            receiveRange(lastDay.addDays(-3));
        // One POLMOTOR row per number ever received, with its receive day and status character.
        for (int i = 0; i < m_status.size(); ++i)
            m_stock.rows << QVariantList{QString::number(kFirstNumber + i), m_receivedOn[i], QString(QLatin1Char(m_status[i]))};
    }

    // One PAY row per payment; the rows of an agent's receipt of one day and type
    // share its document number and its whole amount (AMOUNT), and split it in AMOUNT2.
    void finishPayments()
    {
        // Sorting puts all rows of one receipt next to each other and in day order. Document
        // numbers are then handed out in that order.
        std::stable_sort(m_payments.begin(), m_payments.end(), [](const Payment &a, const Payment &b) {
            return std::tie(a.day, a.agent, a.ptype, a.polno) < std::tie(b.day, b.agent, b.ptype, b.polno);
        });
        QHash<QString, double> receiptTotal;
        const auto receipt = [](const Payment &p) {
            // A counter receipt covers one instalment of one policy. An agent receipt covers one
            // real day, one agent and one payment type.
            return p.agent == QLatin1String("0001") ? p.polno + QString::number(p.instalment)
                                                   : p.day.toString(QStringLiteral("yyMMdd")) + p.agent + p.ptype;
        };
        // The first pass totals each receipt, so each of its rows can carry the whole amount.
        for (const Payment &p : m_payments)
            receiptTotal[receipt(p)] += p.amount2;
        QHash<QString, int> docno;
        for (const Payment &p : m_payments) {
            const QString key = receipt(p);
            const bool counter = p.agent == QLatin1String("0001");
            if (!docno.contains(key))
                docno.insert(key, docno.size() + 1);
            const QString document = counter ? QStringLiteral("C%1").arg(docno.value(key), 9, 10, QLatin1Char('0'))
                                             : QStringLiteral("%1%2").arg(stored(p.day).toString(QStringLiteral("yyMMdd")), p.agent);
            const QString detail = counter ? QStringLiteral("รับชำระงวดที่ %1").arg(p.instalment)
                                           : QStringLiteral("รับชำระจากตัวแทน %1").arg(p.agent);
            // FEE is 0. AMOUNT is the receipt's rounded total. SEQ is the instalment at the
            // counter and 1 for agents.
            m_pay.rows << QVariantList{p.ptype, 0.0, platform::roundToSatang(receiptTotal.value(key)), p.day, p.polno,
                                       counter ? p.instalment : 1, document, detail, p.amount2};
        }
        // The policy's cash manner follows its last payment.
        QHash<QString, QString> cash;
        // insert() replaces the earlier value, so the last payment in sorted order decides. The
        // type that kCounterTypes lists fourth and fifth gives "2", and every other type gives
        // "1".
        for (const Payment &p : m_payments)
            cash.insert(p.polno, p.ptype == QStringLiteral("บัตรเครดิต") ? QStringLiteral("2") : QStringLiteral("1"));
        for (QVariantList &row : m_motor.rows)
            if (const auto it = cash.constFind(row[0].toString()); it != cash.constEnd())
                row[kCashColumn] = *it;
    }

    static constexpr int kFirstNumber = 40000001;
    static constexpr int kRangeSize = 1000;
    // Must stay the position of CASH in m_motor's column names.
    static constexpr int kCashColumn = 35;

    Options m_options;
    Random m_random;
    QHash<QString, Package> m_packages;
    QList<std::pair<QString, QString>> m_cars, m_trucks;
    QList<Agent> m_agents;
    // Indexed by number minus kFirstNumber. Stays the same length as m_receivedOn.
    QByteArray m_status;          // per stock number: '0' free, '1' used, '2' withdrawn
    QList<QDate> m_receivedOn;    // per stock number
    int m_next = 0;               // the next number a sale would take
    std::vector<Payment> m_payments;

    Rows m_agent;
    Rows m_stock{QStringLiteral("POLMOTOR"), {QStringLiteral("POLNO"), QStringLiteral("RECDATE"), QStringLiteral("STATUS")}, {}};
    Rows m_ranges{QStringLiteral("STICKER2"),
                  {QStringLiteral("POLTYP"), QStringLiteral("POLNO"), QStringLiteral("POLNO2"), QStringLiteral("RECDATE"),
                   QStringLiteral("STICKCOUNT")},
                  {}};
    Rows m_motor{QStringLiteral("MOTOR"),
                 QStringLiteral("POLNO PRBPOLNO MOTORTYPE PREFIX FNAME LNAME ADDR1 ADDR2 PROVINCE POSTCODE KEYDATE POLDATE "
                                "RECDATE EFFDATE ENDDATE CODE POLTYP CAR_SIZE CYEAR BRAND MODEL REGNO SEAT CSIZE WEIGHT CHASSI "
                                "MOTORNO PREM STAMP TAX NETPREM PREM1 PREM2 DISCOUNT COMMISS CASH A AGENT PAID MOTCOM PRBCOM "
                                "OUTSTANDING FEE STATUS T_INSERT TRANSFER")
                     .split(QLatin1Char(' ')),
                 {}};
    Rows m_pay{QStringLiteral("PAY"),
               QStringLiteral("PTYPE FEE AMOUNT PDATE POLNO SEQ DOCNO PAYDETAIL AMOUNT2").split(QLatin1Char(' ')),
               {}};
    Rows m_prb{QStringLiteral("PRB"),
               QStringLiteral("POLNO STICKNO PRBTYPE PREFIX FNAME LNAME ADDR1 ADDR2 PROVINCE POSTCODE KEYDATE POLDATE RECDATE "
                              "EFFDATE ENDDATE CODE BRAND REGNO PROVINCE2 SEAT CSIZE WEIGHT CHASSI MOTORNO PREM STAMP TAX NETPREM")
                   .split(QLatin1Char(' ')),
               {}};
    Rows m_sticker{QStringLiteral("STICKER"),
                   {QStringLiteral("POLNO"), QStringLiteral("STICKNO"), QStringLiteral("RECDATE"), QStringLiteral("STATUS"),
                    QStringLiteral("AGENT")},
                   {}};
};

} // namespace

// Each call builds a fresh generator, so equal options always give equal rows.
QList<Rows> generate(const Options &options)
{
    return Generator(options).run();
}

} // namespace data::busybranch
