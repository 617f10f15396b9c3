#pragma once
// The life of one policy at the counter, apart from its windows: a sale starts on a
// number claimed from the stock, the policy is checked and given the rating's last
// step before a store or a print (the sale and the amendment alike), the policy
// fills from its compulsory policy, and a cover may not start before today.
//
// The rules over the policy row are written for RecordAccess, so they are tested
// with an in-memory record as the rating is; startSale works on the data module.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "edition/edition.h"
#include "engine/statement.h"
#include "policy/policychecks.h"
#include "policy/recordaccess.h"
#include "policy/stocknumber.h"

class TDm;

namespace policy {

// The packages a sale or an amendment rates with (PacketQ): the current premium
// scale, or the old one (PACKET_OLD) for the full edition's old-premium commands.
engine::Statement packageScale(bool oldPremium);

// What a new sale is stamped with, settled before anything changes.
struct SaleStart
{
    QDate keyDate;           // today in the stored calendar: key, policy and effective date
    QString applicationTime; // "14:35"
    ClaimedNumber number;    // the stock number the sale takes
    QDateTime inserted;      // the server's time (the basic edition's T_INSERT)
};

// The values a new policy row starts with: its number and the stock row's receive
// date, the three dates, a private car in the first province, a class 3 credit sale,
// and in the basic edition "not sent" with the time it was made.
void fillNewSale(RecordAccess &policy, const SaleStart &start, edition::Edition edition);

// Starts a sale in MotorT: claims the next free stock number, appends the new row
// with fillNewSale's values and leaves PolMotorT on the number's stock row. Nothing
// when the stock has no free number (nothing changed). A failure after the claim
// drops the new row and gives the number back to the stock before it is raised; a
// day with no date in the stored calendar raises before anything is claimed.
std::optional<QString> startSale(TDm &dm, edition::Edition edition);

inline const QString kStockEmptyMessage = QStringLiteral("ไม่มีเลขกรมธรรม์ว่างในสต็อก กรุณารับเลขกรมธรรม์เข้าสต็อกก่อน");
inline const QString kDuplicateMessage = QStringLiteral("กรมธรรม์นี้เคยป้อนข้อมูลแล้ว  กรุณาClick ปุ่มยกเลิก");

// What a finished policy goes on to: stored by "บันทึก", or stored and printed.
enum class Completion { Store, Print };

// The policy row with the two rows the rating reads.
struct PolicyRows
{
    RecordAccess &policy;
    const RecordAccess &package;
    const RecordAccess &agent;
};

// Runs the checks of the window's set on the policy and, when it passes, gives it
// the last step of the rating for a store or a print and clears its status (a sale
// only: the amendment leaves a cancelled policy cancelled). A sale is also refused
// as a duplicate when `findDuplicate`, asked only once the checks pass, names another
// stored policy; that failure names no column (the sale can only be cancelled then).
// The first failure is returned with nothing changed.
using DuplicateSearch = std::function<std::optional<QString>()>;
std::optional<platform::Refusal> completePolicy(PolicyRows rows, CheckSet set, Completion completion,
                                           const DuplicateSearch &findDuplicate = {});

// The compulsory policy's values a policy takes when its number is typed: the
// vehicle type from PRBTYPE, and the insured's name and address, the province and
// the vehicle (brand, registration, seats, size, weight, chassis and engine numbers).
void fillFromCompulsory(RecordAccess &policy, const RecordAccess &compulsory);

// A cover that starts before today is refused with this message; a day with no date
// in the stored calendar (today invalid) or an empty effective date refuses nothing.
inline const QString kBackDatedMessage = QStringLiteral("ป้อนวันที่เริ่มคุ้มครองย้อนหลังไม่ได้");
bool isBackDated(const RecordAccess &policy, const QDate &today);

} // namespace policy
