#pragma once
// Two values of one column compared as the Firebird server orders them in "order by ...
// asc" on this system's databases (UTF8 texts): nulls first, numbers by value, dates and
// times in time order, and texts by their characters' code points as if the shorter were
// padded with blanks. It lets rows that the server sent in one order be put into
// another here, without asking the server to sort them.
#include <QVariant>
#include <QVector>

namespace engine {

using Record = QVector<QVariant>;

int compareAsServer(const QVariant &a, const QVariant &b);
// Whether row `a` comes before row `b` by the fields `order` (field numbers), each
// compared by compareAsServer.
bool precedesAsServer(const Record &a, const Record &b, const QVector<int> &order);

} // namespace engine
