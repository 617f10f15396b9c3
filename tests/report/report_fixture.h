#pragma once
// A fresh SQLite installation with the clock on 27 May 2007, and helpers that
// store agents, sales (with their compulsory policy when asked), stock numbers and
// branches, and lay a report out over the data module's query.
#include <QDateTime>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <optional>

#include "dm_fixture.h"
#include "engine/querydataset.h"
#include "platform/clock.h"
#include "report/registry.h"
#include "reportwriter/datasetsource.h"
#include "reportwriter/renderer.h"

struct Compulsory
{
    double prem = 600, stamp = 3, netprem = 645.21;
};

class ReportFixture : public testing::Test, protected DmFixture
{
protected:
    void SetUp() override
    {
        platform::Clock::setFixed(QDateTime(QDate(2007, 5, 27), QTime(9, 30)));
        if (!start(server()))
            GTEST_SKIP() << "no Firebird test server";
    }
    virtual Server server() const { return Server::Sqlite; }
    void TearDown() override { platform::Clock::reset(); }

    void agent(const QString &code, const QString &name)
    {
        insert(dm->Database2, QStringLiteral("AGENT"), {{QStringLiteral("AGENT"), code}, {QStringLiteral("FNAME"), name}});
    }
    void branch(const QString &code, const QString &name)
    {
        insert(dm->Database2, QStringLiteral("BRANCH"), {{QStringLiteral("BRANCH"), code}, {QStringLiteral("SUBJECT"), name}});
    }
    // A sale keyed on keyDate by agentCode; with a compulsory policy whose form the
    // insurer holds ("0001"), so its values reach the derived fields.
    void sale(const QString &polno, const QString &agentCode, const QDate &keyDate, QVariantMap values = {},
              std::optional<Compulsory> prb = std::nullopt)
    {
        const QString prbpolno = QStringLiteral("P") + polno.right(7);
        const QVariantMap defaults{{QStringLiteral("PRBPOLNO"), prbpolno}, {QStringLiteral("AGENT"), agentCode},
                                   {QStringLiteral("KEYDATE"), keyDate}, {QStringLiteral("EFFDATE"), keyDate},
                                   {QStringLiteral("ENDDATE"), keyDate.addYears(1)}, {QStringLiteral("FNAME"), QStringLiteral("สมชาย")},
                                   {QStringLiteral("LNAME"), QStringLiteral("ใจดี")}, {QStringLiteral("REGNO"), QStringLiteral("กข 1234")},
                                   {QStringLiteral("CODE"), QStringLiteral("110")}, {QStringLiteral("PREM"), 1000.0},
                                   {QStringLiteral("STAMP"), 4.0}, {QStringLiteral("NETPREM"), 1074.28},
                                   {QStringLiteral("COMMISS"), 180.0}, {QStringLiteral("MOTCOM"), 100.0},
                                   {QStringLiteral("PRBCOM"), 0.0}, {QStringLiteral("OUTSTANDING"), 0.0},
                                   {QStringLiteral("PAID"), 0.0}, {QStringLiteral("CASH"), QStringLiteral("1")},
                                   {QStringLiteral("STATUS"), QString()}};
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
            if (!values.contains(it.key()))
                values.insert(it.key(), it.value());
        policy(polno, values);
        if (prb) {
            insert(dm->Database1, QStringLiteral("STICKER"),
                   {{QStringLiteral("POLNO"), prbpolno}, {QStringLiteral("STICKNO"), QStringLiteral("S") + prbpolno},
                    {QStringLiteral("AGENT"), QStringLiteral("0001")}});
            insert(dm->Database1, QStringLiteral("PRB"),
                   {{QStringLiteral("POLNO"), prbpolno}, {QStringLiteral("STICKNO"), QStringLiteral("S") + prbpolno},
                    {QStringLiteral("CODE"), QStringLiteral("1.10")}, {QStringLiteral("PREM"), prb->prem},
                    {QStringLiteral("STAMP"), prb->stamp}, {QStringLiteral("NETPREM"), prb->netprem},
                    {QStringLiteral("EFFDATE"), keyDate}});
        }
    }
    void stockNumber(const QString &polno, const QDate &recdate, const QString &status)
    {
        insert(dm->Database2, QStringLiteral("POLMOTOR"),
               {{QStringLiteral("POLNO"), polno}, {QStringLiteral("RECDATE"), recdate}, {QStringLiteral("STATUS"), status}});
    }

    // Runs the report of (dialog, code) as its dialog does, and lays it out.
    reportwriter::DisplayList run(report::Dialog dialog, const QString &code, const QVariantMap &values,
                                  const QHash<QString, QString> &texts = {})
    {
        const report::ReportDef *def = report::findReport(dialog, code);
        EXPECT_NE(def, nullptr);
        report::PreparedReport r = report::prepareReport(*dm, *def, values, texts);
        reportwriter::DatasetSource source(*r.query);
        return reportwriter::render(*r.layout, source);
    }
    // The same over MotorQ filled with every policy in policy order (or agent order).
    reportwriter::DisplayList runOnAllPolicies(report::Dialog dialog, const QString &code, const QString &order,
                                               const QHash<QString, QString> &texts = {})
    {
        dm->MotorQ->setSql({QStringLiteral("select * from motor"), QStringLiteral("order by ") + order});
        dm->MotorQ->open();
        return run(dialog, code, {}, texts);
    }
};

// Range values as the date-range dialog binds them.
inline QVariantMap range(const QDate &from, const QDate &to)
{
    return {{QStringLiteral("fromDate"), from}, {QStringLiteral("toDate"), to}};
}

// Texts of the page's items of one band kind, in print order.
inline QStringList bandTexts(const reportwriter::DisplayPage &page, reportwriter::Band::Kind kind)
{
    QStringList out;
    for (const auto &item : page.items)
        if (item.band == kind && item.kind == reportwriter::DisplayItem::Kind::Text)
            out << item.text;
    return out;
}

// The texts of items with this name on a page (one per printing of its band).
inline QStringList textsNamed(const reportwriter::DisplayPage &page, const QString &name)
{
    QStringList out;
    for (const auto &item : page.items)
        if (item.name == name)
            out << item.text;
    return out;
}
