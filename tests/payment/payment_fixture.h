#pragma once
// A few outstanding policies, and readers of what a payment leaves in MOTOR and PAY.
#include <gtest/gtest.h>
#include <ostream>

#include "dm_fixture.h"

struct PolicyRow
{
    const char *polno;
    const char *agent;  // nullptr: no agent
    double outstanding;
    double paid;
    const char *status; // nullptr: not cancelled
    QDate keyDate;
    QDate effDate;
    const char *regno;
};

struct Money
{
    double paid;
    double outstanding;
    std::string cash;
    bool operator==(const Money &) const = default;
    friend void PrintTo(const Money &m, std::ostream *os)
    {
        *os << "paid " << m.paid << ", outstanding " << m.outstanding << ", cash '" << m.cash << "'";
    }
};

namespace paymentdata {

inline QDate day(int d, int m = 5)
{
    return QDate(2550, m, d);
}

// A 1,000.00 and B 500.00 of agent 1001, C cancelled with 250.00 outstanding,
// D 0.30, E paid in full, F without agent, G of agent 1002.
inline QList<PolicyRow> standardPolicies()
{
    return {
        {"10000001", "1001", 1000.00, 0, nullptr, day(27), day(27), "1กข 100"},
        {"10000002", "1001", 500.00, 100.00, nullptr, day(27), day(28), "1กข 200"},
        {"10000003", "1001", 250.00, 0, "C", day(27), day(29), "2กข 300"},
        {"10000004", "1001", 0.30, 0, nullptr, day(26), day(30), "3กข 400"},
        {"10000005", "1001", 0, 800.00, nullptr, day(27), day(27), "4กข 500"},
        {"10000006", nullptr, 700.00, 0, nullptr, day(27), day(27), "5กข 600"},
        {"20000001", "1002", 900.00, 0, nullptr, day(27), day(31), "6กข 700"},
    };
}

inline void addPolicies(engine::Connection &db, const QList<PolicyRow> &rows)
{
    for (const PolicyRow &r : rows) {
        QVariantMap v{{QStringLiteral("POLNO"), QString::fromLatin1(r.polno)},
                      {QStringLiteral("PRBPOLNO"), QStringLiteral("P") + QString::fromLatin1(r.polno).right(7)},
                      {QStringLiteral("OUTSTANDING"), r.outstanding},
                      {QStringLiteral("PAID"), r.paid},
                      {QStringLiteral("CASH"), QStringLiteral("0")},
                      {QStringLiteral("KEYDATE"), r.keyDate},
                      {QStringLiteral("EFFDATE"), r.effDate},
                      {QStringLiteral("REGNO"), QString::fromUtf8(r.regno)},
                      {QStringLiteral("FNAME"), QStringLiteral("ผู้เอา")},
                      {QStringLiteral("LNAME"), QString::fromLatin1(r.polno)}};
        if (r.agent)
            v.insert(QStringLiteral("AGENT"), QString::fromLatin1(r.agent));
        if (r.status)
            v.insert(QStringLiteral("STATUS"), QString::fromLatin1(r.status));
        DmFixture::insert(db, QStringLiteral("MOTOR"), v);
    }
}

inline Money money(engine::Connection &db, const QString &polno)
{
    engine::Rows q = db.select(QStringLiteral("select PAID, OUTSTANDING, CASH from MOTOR where POLNO = ?"), {polno});
    EXPECT_TRUE(q.next()) << polno.toStdString();
    return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toString().trimmed().toStdString()};
}

// Every PAY row as "POLNO SEQ DOCNO PTYPE FEE AMOUNT AMOUNT2 PDATE", sorted.
inline QStringList payRows(engine::Connection &db)
{
    engine::Rows q = db.select(QStringLiteral("select POLNO, SEQ, DOCNO, PTYPE, FEE, AMOUNT, AMOUNT2, PDATE from PAY"));
    QStringList out;
    while (q.next()) {
        QStringList parts;
        for (int i = 0; i < 7; ++i)
            parts << q.value(i).toString().trimmed();
        parts << q.value(7).toDate().toString(Qt::ISODate);
        out << parts.join(QLatin1Char(' '));
    }
    out.sort();
    return out;
}

} // namespace paymentdata

// A fresh installation (code tables only) with the standard policies.
class PaymentFixture : public DmFixture
{
public:
    // False (the test should skip) when the Firebird test server is not there.
    bool startWithPolicies(Server server = Server::Sqlite)
    {
        if (!start(server))
            return false;
        paymentdata::addPolicies(dm->Database2, paymentdata::standardPolicies());
        return true;
    }
    Money money(const QString &polno) { return paymentdata::money(dm->Database2, polno); }
    QStringList payRows() { return paymentdata::payRows(dm->Database2); }
};
