#include "paymentqueries.h"

namespace payment {

namespace {

QString s(const char *text)
{
    return QString::fromLatin1(text);
}

BoundQuery byNumber(const QString &text, bool outstandingOnly)
{
    BoundQuery q;
    q.lines << s("select * from motor");
    if (text.size() > kPolicyNumberLength) {
        // No policy number is longer: such a text finds none. (The Firebird server
        // refuses a value longer than the column it is compared with.)
        q.lines << s("where 1 = 0");
    } else if (text.size() == kPolicyNumberLength) {
        q.lines << s("where polno = :polno");
        q.values.append({s("polno"), text});
    } else {
        q.lines << s("where polno like :polno");
        q.values.append({s("polno"), text + QLatin1Char('%')});
    }
    if (outstandingOnly)
        q.lines << s("and outstanding > 0");
    q.lines << s("order by polno");
    return q;
}

BoundQuery byRegistration(const QString &text, bool outstandingOnly)
{
    BoundQuery q;
    q.lines << s("select * from motor") << s("where regno like :regno");
    q.values.append({s("regno"), text + QLatin1Char('%')});
    if (outstandingOnly)
        q.lines << s("and outstanding > 0");
    q.lines << s("order by polno");
    return q;
}

} // namespace

BoundQuery agentOutstanding(const QString &agent)
{
    return {{s("select * from motor"), s("where agent = :agent"), s("and outstanding > 0"), s("order by polno")},
            {{s("agent"), agent}}};
}

BoundQuery outstandingByNumber(const QString &text)
{
    return byNumber(text, true);
}

BoundQuery outstandingByRegistration(const QString &text)
{
    return byRegistration(text, true);
}

BoundQuery outstandingByBill(const BillNumber &bill)
{
    return {{s("select * from motor"), s("where keydate = :keydate"), s("and agent = :agent"),
             s("and outstanding > 0"), s("order by agent, polno")},
            {{s("keydate"), bill.keyDate}, {s("agent"), bill.agent}}};
}

BoundQuery outstandingByEffectiveDate(const QDate &from, const QDate &toExclusive)
{
    return {{s("select * from motor"), s("where effdate >= :fromdate"), s("and effdate < :todate"),
             s("and outstanding > 0"), s("and agent <> ''"), s("order by agent, polno")},
            {{s("fromdate"), from}, {s("todate"), toExclusive}}};
}

BoundQuery policiesByNumber(const QString &text)
{
    return byNumber(text, false);
}

BoundQuery policiesByRegistration(const QString &text)
{
    return byRegistration(text, false);
}

BoundQuery paymentsOf(const QString &polno)
{
    return {{s("select * from pay"), s("where polno = :prm")}, {{s("prm"), polno}}};
}

BoundQuery agentList(AgentList list, const QDate &from, const QDate &to, const QString &agent)
{
    BoundQuery q{{s("select * from motor"), s("where effdate >= :fromdate"), s("and effdate <= :todate")},
                 {{s("fromdate"), from}, {s("todate"), to}}};
    if (!agent.isEmpty()) {
        q.lines << s("and agent = :agent");
        q.values.append({s("agent"), agent});
    }
    q.lines << (list == AgentList::Outstanding ? s("and outstanding > 0") : s("and outstanding = 0"));
    q.lines << s("and coalesce(status, '') <> 'C'") << s("order by agent, polno");
    return q;
}

BoundQuery billingByKeyDate(const QDate &keyDate)
{
    return {{s("select * from motor"), s("where keydate = :keydate"), s("and outstanding > 0"),
             s("order by agent, polno")},
            {{s("keydate"), keyDate}}};
}

} // namespace payment
