#include "paymentsearch.h"

#include <QRegularExpression>

#include "billnumber.h"
#include "paymentqueries.h"
#include "platform/dateformat.h"
#include "platform/refusal.h"

namespace payment {

namespace {

QString box(const char *name)
{
    return QString::fromLatin1(name);
}

// A date box's text: day, month and the whole year typed, forming a real date.
QDate readDate(const QString &text, const char *name)
{
    static const QRegularExpression whole(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    QDate date;
    if (!whole.match(text).hasMatch() || !platform::DateFormat::tryFromText(text, &date))
        throw platform::RefusalError({platform::DateFormat::invalidDateMessage(text), {}, box(name), {}});
    return date;
}

BillNumber readBill(const QString &text)
{
    try {
        return parseBillNumber(text);
    } catch (const platform::Error &e) {
        throw platform::RefusalError({e.message(), {}, box(kBillBox), {}});
    }
}

using Search = engine::Statement (*)(const QString &);

// The number's and the registration's criteria, each when its box holds text.
QList<Criterion> numberAndRegistration(const SearchBoxes &boxes, Search byNumber, Search byRegistration)
{
    QList<Criterion> criteria;
    if (!boxes.policyNumber.isEmpty())
        criteria.append({box(kPolicyNumberBox), byNumber(boxes.policyNumber)});
    if (!boxes.registration.isEmpty())
        criteria.append({box(kRegistrationBox), byRegistration(boxes.registration)});
    return criteria;
}

} // namespace

QList<Criterion> receiptSearch(const SearchBoxes &boxes)
{
    QList<Criterion> criteria = numberAndRegistration(boxes, outstandingByNumber, outstandingByRegistration);
    if (!boxes.billNumber.isEmpty())
        criteria.append({box(kBillBox), outstandingByBill(readBill(boxes.billNumber))});
    if (!boxes.fromDate.isEmpty()) {
        const QDate from = readDate(boxes.fromDate, kFromDateBox);
        criteria.append({box(kBillBox), outstandingByEffectiveDate(from, readDate(boxes.toDate, kToDateBox))});
    }
    return criteria;
}

QList<Criterion> paymentCheckSearch(const SearchBoxes &boxes)
{
    // The bill is read first, so that a bill that is no date searches nothing.
    const BillNumber bill = boxes.billNumber.isEmpty() ? BillNumber{} : readBill(boxes.billNumber);
    QList<Criterion> criteria = numberAndRegistration(boxes, policiesByNumber, policiesByRegistration);
    if (!boxes.billNumber.isEmpty())
        criteria.append({box(kBillBox), outstandingByBill(bill)});
    return criteria;
}

} // namespace payment
