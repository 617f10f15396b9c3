#pragma once
// The policy search shared by the search window (amendment and cancellation) and the
// enquiry window: four boxes, which one decides, and the order of the rows. The
// answer is the text of MotorQ with the typed text as a bound value, so a quote or
// any other character typed into a box is searched as itself.
//
// | box                         | condition               | bound value  |
// |-----------------------------|-------------------------|--------------|
// | policy number, 8 characters | polno = :polno          | text         |
// | policy number, other length | polno like :polno       | text + "%"   |
// | registration                | regno like :regno       | text + "%"   |
// | first name                  | Fname like :fname       | text + "%"   |
// | last name                   | Lname like :lname       | text + "%"   |
// (the "like" values are cast to a text wide enough for the pattern)
//
// The rows come in policy-number order, except in the search window of the basic
// edition, which orders by the searched column. Matching follows the database's case
// rules ("%" and "_" typed into a box keep their meaning as wildcards).
#include <QString>
#include <optional>

#include "edition/edition.h"
#include "engine/statement.h"

namespace policy {

struct SearchBoxes {
    QString polno;   // "เลขกรมธรรม์" (at most 8 characters)
    QString regno;   // "เลขทะเบียน"
    QString fname;   // "ชื่อผู้เอาประกัน"
    QString lname;   // "นามสกุล"
};

enum class SearchRule {
    LastBoxDecides,    // the policy search window
    FirstBoxDecides,   // the enquiry window: always in policy-number order
};

// The statement for the boxes ("select * from motor", the condition, the order);
// nothing when all four are empty.
std::optional<engine::Statement> policySearch(const SearchBoxes &boxes, SearchRule rule, edition::Edition edition);

} // namespace policy
