#pragma once
// The four boxes the policy search windows look a policy up by: "เลขกรมธรรม์",
// "เลขทะเบียน", "ชื่อผู้เอาประกัน" and "นามสกุล" (Edit1..Edit4). Each takes no more
// than its column holds, since longer text could never be found.
#include <QList>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace policywindows {

// Makes the four boxes in search order.
QList<QLineEdit *> makeSearchBoxes(QWidget *parent);
// Lays the boxes out with their labels on two lines from `firstRow`: number and
// registration, then first and last name.
void layOutSearchBoxes(QGridLayout *layout, int firstRow, const QList<QLineEdit *> &boxes);

} // namespace policywindows
