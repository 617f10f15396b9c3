#pragma once
// What the send and receive tests share: a demo installation with policies of chosen
// key dates, the head office FTP server configured in myinifile.ini, and a look at
// a transfer table through pxlib.
#include <QDir>
#include <QVariantMap>

#include "engine/connection.h"
#include "platform/paths.h"
#include "policy_row.h"
#include "pxlib_table.h"
#include "window_test.h"

namespace transfertest {

inline void store(engine::Connection &motor, const QVariantMap &row)
{
    const QStringList marks(row.size(), u"?"_qs);
    motor.exec(u"insert into MOTOR (%1) values (%2)"_qs.arg(row.keys().join(u","_qs), marks.join(u","_qs)),
               row.values());
}

// The policy numbers of a transfer table, in its order, read by pxlib.
inline QStringList policiesIn(const QString &dataFile)
{
    PxlibTable table(dataFile);
    if (!table.isOpen())
        return {u"<unreadable: "_qs + table.errors().join(u"; "_qs) + u">"_qs};
    QStringList out;
    for (int i = 0; i < table.recordCount(); ++i)
        out << table.record(i).value(u"POLNO"_qs).toString();
    return out;
}

// Real path of a logical one ("C:\Qalmotor\Transfer\MOTOR.DB").
inline QString real(const QString &logical)
{
    return platform::Paths::resolve(logical);
}

} // namespace transfertest
