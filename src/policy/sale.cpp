/*
 * Builds a policy row at the counter and finishes it for a store or a print. startSale collects
 * the key date, the application time, the basic edition's server time and a claimed stock number
 * into a SaleStart. It then appends a MotorT row and fills it through a DatasetRecord with
 * fillNewSale. completePolicy runs the checks, then the duplicate search, then the print or save
 * preparation, always in that order. The remaining rules read and write the policy only through
 * RecordAccess.
 */
#include "sale.h"

#include "data/dm.h"
#include "engine/tabledataset.h"
#include "policy/datasetrecord.h"
#include "policy/ratingoperations.h"
#include "policy/saleday.h"

namespace policy {

engine::Statement packageScale(bool oldPremium)
{
    // Only the table differs between the two scales; the statement binds no values.
    return {{oldPremium ? QStringLiteral("select * from packet_old") : QStringLiteral("select * from packet")}, {}};
}

void fillNewSale(RecordAccess &policy, const SaleStart &start, edition::Edition edition)
{
    const auto set = [&policy](const char *column, const QVariant &value) {
        policy.setValue(QString::fromLatin1(column), value);
    };
    set("KEYDATE", start.keyDate);
    set("POLDATE", start.keyDate);
    set("EFFDATE", start.keyDate);
    set("MOTORTYPE", QStringLiteral("1"));
    set("PROVINCE", 1);
    set("POLTYP", QStringLiteral("0"));
    set("CASH", QStringLiteral("0"));
    set("CAR_SIZE", start.applicationTime);
    set("POLNO", start.number.polno);
    set("RECDATE", start.number.recdate);
    // Outside the basic edition TRANSFER and T_INSERT are not written, and SaleStart.inserted
    // stays unset.
    if (edition == edition::Edition::Basic) {
        set("TRANSFER", QStringLiteral("N"));
        set("T_INSERT", start.inserted);
    }
}

std::optional<QString> startSale(TDm &dm, edition::Edition edition)
{
    // Everything that can refuse the sale is settled before anything changes.
    SaleStart start;
    // saleKeyDate can throw on a day with no storable date; calling it before the claim means that
    // error leaves the stock untouched.
    start.keyDate = saleKeyDate();
    start.applicationTime = applicationTime();
    if (edition == edition::Edition::Basic)
        start.inserted = serverTime(dm.Database2);
    const std::optional<ClaimedNumber> number = claimNextStockNumber(dm.Database2);
    // An empty result means no free number: no row was appended, so there is nothing to undo.
    if (!number)
        return std::nullopt;
    start.number = *number;
    try {
        dm.MotorT->append();
        DatasetRecord row(*dm.MotorT);
        fillNewSale(row, start, edition);
        // The stock row of the number stays PolMotorT's current row, as stored now.
        dm.PolMotorT->locate(QStringLiteral("POLNO"), number->polno);
        dm.PolMotorT->refresh();
    } catch (...) {
        // The number goes back: no sale was started.
        if (dm.MotorT->state() == engine::Dataset::State::Insert)
            dm.MotorT->cancel();
        // The row was only appended here, never posted, so no MOTOR row is deleted; the rethrow
        // passes the original error on.
        returnToStock(dm.Database2, number->polno, false);
        throw;
    }
    return number->polno;
}

std::optional<platform::Refusal> completePolicy(PolicyRows rows, CheckSet set, Completion completion,
                                           const DuplicateSearch &findDuplicate)
{
    // Because the checks run first, a failing policy never triggers the duplicate search and is
    // never prepared.
    if (auto failure = firstFailedCheck(rows.policy, set))
        return failure;
    // An empty findDuplicate skips the search; the duplicate refusal carries only its message,
    // with its other three fields empty.
    if (set == CheckSet::Sale && findDuplicate && findDuplicate())
        return platform::Refusal{kDuplicateMessage, {}, {}, {}};
    if (completion == Completion::Print)
        prepareForPrint(rows.policy, rows.package);
    else
        prepareForSave(rows.policy, rows.package, rows.agent);
    if (set == CheckSet::Sale)
        rows.policy.setValue(QStringLiteral("STATUS"), QString());
    return std::nullopt;
}

void fillFromCompulsory(RecordAccess &policy, const RecordAccess &compulsory)
{
    policy.setValue(QStringLiteral("MOTORTYPE"), compulsory.value(QStringLiteral("PRBTYPE")));
    // Each of these columns is copied under the same name; only MOTORTYPE comes from a column with
    // another name.
    for (const char *column : {"PREFIX", "FNAME", "LNAME", "ADDR1", "ADDR2", "PROVINCE", "POSTCODE", "BRAND", "REGNO",
                               "SEAT", "CSIZE", "WEIGHT", "CHASSI", "MOTORNO"}) {
        const QString name = QString::fromLatin1(column);
        policy.setValue(name, compulsory.value(name));
    }
}

bool isBackDated(const RecordAccess &policy, const QDate &today)
{
    const QDate effective = policy.value(QStringLiteral("EFFDATE")).toDate();
    // The comparison is by whole day, so an effective date equal to today, such as 27/05/2550 on
    // 27/05/2550, is not back-dated.
    return today.isValid() && effective.isValid() && effective < today;
}

} // namespace policy
