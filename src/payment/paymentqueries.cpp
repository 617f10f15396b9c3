/*
 * Builds the payment windows' statements as SQL lines plus named values. byNumber and
 * byRegistration serve both the outstanding searches and the paid-or-not searches through one
 * flag; the other statements are fixed text with their values.
 */
#include "paymentqueries.h"

namespace payment {

namespace {

// Every statement text here is plain ASCII, so Latin-1 conversion keeps it unchanged.
QString s(const char *text)
{
    return QString::fromLatin1(text);
}

engine::Statement byNumber(const QString &text, bool outstandingOnly)
{
    engine::Statement q;
    q.text << s("select * from motor");
    if (text.size() > kPolicyNumberLength) {
        // No policy number is longer: such a text finds none. (The Firebird server
        // refuses a value longer than the column it is compared with.)
        q.text << s("where 1 = 0");
    } else if (text.size() == kPolicyNumberLength) {
        q.text << s("where polno = :polno");
        q.values.insert(s("polno"), text);
    } else {
        // Shorter text searches by prefix: "1234" binds "1234%", and an empty text binds "%"
        // alone, which matches every policy number.
        q.text << s("where polno like :polno");
        q.values.insert(s("polno"), text + QLatin1Char('%'));
    }
    // The extra condition is appended after whichever where line was chosen and before the
    // ordering.
    if (outstandingOnly)
        q.text << s("and outstanding > 0");
    q.text << s("order by polno");
    return q;
}

engine::Statement byRegistration(const QString &text, bool outstandingOnly)
{
    engine::Statement q;
    // Registrations have no fixed length, so the text is always a prefix search.
    q.text << s("select * from motor") << s("where regno like :regno");
    q.values.insert(s("regno"), text + QLatin1Char('%'));
    if (outstandingOnly)
        q.text << s("and outstanding > 0");
    q.text << s("order by polno");
    return q;
}

} // namespace

engine::Statement agentOutstanding(const QString &agent)
{
    return {{s("select * from motor"), s("where agent = :agent"), s("and outstanding > 0"), s("order by polno")},
            {{s("agent"), agent}}};
}

engine::Statement outstandingByNumber(const QString &text)
{
    return byNumber(text, true);
}

engine::Statement outstandingByRegistration(const QString &text)
{
    return byRegistration(text, true);
}

engine::Statement outstandingByBill(const BillNumber &bill)
{
    return {{s("select * from motor"), s("where keydate = :keydate"), s("and agent = :agent"),
             s("and outstanding > 0"), s("order by agent, polno")},
            {{s("keydate"), bill.keyDate}, {s("agent"), bill.agent}}};
}

engine::Statement outstandingByEffectiveDate(const QDate &from, const QDate &toExclusive)
{
    // The upper date is exclusive; "agent <> ''" also drops rows whose agent is NULL, since such a
    // comparison is never true.
    return {{s("select * from motor"), s("where effdate >= :fromdate"), s("and effdate < :todate"),
             s("and outstanding > 0"), s("and agent <> ''"), s("order by agent, polno")},
            {{s("fromdate"), from}, {s("todate"), toExclusive}}};
}

engine::Statement policiesByNumber(const QString &text)
{
    return byNumber(text, false);
}

engine::Statement policiesByRegistration(const QString &text)
{
    return byRegistration(text, false);
}

engine::Statement paymentsOf(const QString &polno)
{
    return {{s("select * from pay"), s("where polno = :prm")}, {{s("prm"), polno}}};
}

engine::Statement agentList(AgentList list, const QDate &from, const QDate &to, const QString &agent)
{
    engine::Statement q{{s("select * from motor"), s("where effdate >= :fromdate"), s("and effdate <= :todate")},
                 {{s("fromdate"), from}, {s("todate"), to}}};
    // An empty agent adds no condition, so every agent's policies in the date range are listed.
    if (!agent.isEmpty()) {
        q.text << s("and agent = :agent");
        q.values.insert(s("agent"), agent);
    }
    q.text << (list == AgentList::Outstanding ? s("and outstanding > 0") : s("and outstanding = 0"));
    // coalesce keeps policies whose status is NULL, which a bare comparison with 'C' would drop.
    q.text << s("and coalesce(status, '') <> 'C'") << s("order by agent, polno");
    return q;
}

engine::Statement billingByKeyDate(const QDate &keyDate)
{
    // Unlike outstandingByBill, no agent is bound: every agent's outstanding policies keyed on
    // that day are returned.
    return {{s("select * from motor"), s("where keydate = :keydate"), s("and outstanding > 0"),
             s("order by agent, polno")},
            {{s("keydate"), keyDate}}};
}

} // namespace payment
