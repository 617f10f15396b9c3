/*
 * Holds the table of reports each selection dialog can run and turns one entry into an open query
 * and a form ready to preview. findReport looks up the entry for a dialog and a code, filtered by
 * the running edition. prepareReport then resolves the named data module query through queryOf and
 * opens it with the text that statement builds from the entry's lines and the caller's values. It
 * then makes the form, finds the layout and writes each title item through titleText. The table is
 * built once, on the first lookup, and its entries are handed out as pointers that stay valid for
 * the rest of the program.
 */
#include "registry.h"

#include <QRegularExpression>

#include "data/dm.h"
#include "edition/edition.h"
#include "engine/sqltext.h"
#include "platform/error.h"
#include "treport1.h"
#include "treport3.h"

namespace report {

namespace {

// Each literal becomes one list element, so a statement keeps its lines separate; statement relies
// on that to put the branch line in front of the last line.
QStringList lines(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *l : list)
        out << QString::fromUtf8(l);
    return out;
}

// Policies keyed in the date range, and what else the report asks.
QStringList keyDateRange(std::initializer_list<const char *> more)
{
    // The caller's lines come last, so the order line it passes stays the final element and an
    // inserted branch line lands before it. Example: {"and outstanding>0", "order by polno"} gives
    // five lines, ending with the order line.
    return lines({"select * from Motor", "where Keydate >= :fromDate", "and Keydate <= :toDate"}) + lines(more);
}

QList<ReportDef> makeReports()
{
    using D = Dialog;
    using F = FormKind;
    using O = Offered;
    // These are placeholders that titleText fills from the dialog's texts; an entry can combine
    // them with fixed words or with each other, as in "{to}{branch}".
    const QString from = QStringLiteral("{from}"), to = QStringLiteral("{to}");
    // findReport stops at the first entry with a matching (dialog, code) pair, so a repeated pair
    // would hide the later entry. The two entries with branchFilter set end in an order or group
    // line, which is where the branch condition goes. The layout and item names must exist in that
    // form kind's layouts, or prepareReport throws. The same layout name can mean different
    // layouts in the two form kinds, as QuickRep2 does for date codes 1 and 5.
    const QList<ReportDef> all = {
        // The date-range dialog.
        {D::SelDate, QStringLiteral("1"), O::BothEditions, QStringLiteral("MotorQ"), keyDateRange({"order by polno"}), true, F::TReport1,
         QStringLiteral("QuickRep2"), {{QStringLiteral("QRLabel30"), from}, {QStringLiteral("QRLabel32"), QStringLiteral("{to}{branch}")}}},
        {D::SelDate, QStringLiteral("2"), O::BothEditions, QStringLiteral("MotorQ2"),
         lines({"select code,sum(prem),sum(netprem),sum(commiss),count(code) from Motor", "where Keydate >= :fromDate",
                "and Keydate <= :toDate", "group by code"}),
         true, F::TReport1, QStringLiteral("QuickRep3"),
         {{QStringLiteral("QRLabel15"), from}, {QStringLiteral("QRLabel17"), QStringLiteral("{to}{branch}")}}},
        {D::SelDate, QStringLiteral("3"), O::BothEditions, QStringLiteral("PolMotorQ2"),
         lines({"select * from Polmotor", "where Recdate >= :fromDate", "and Recdate <= :toDate", "and Status ='2'",
                "order by status,Polno"}),
         false, F::TReport1, QStringLiteral("QuickRep7"), {{QStringLiteral("QRLabel63"), from}, {QStringLiteral("QRLabel88"), to}}},
        {D::SelDate, QStringLiteral("4"), O::FullEdition, QStringLiteral("MotorQ"), keyDateRange({"order by agent,polno"}), false, F::TReport3,
         QStringLiteral("QuickRep1"), {{QStringLiteral("QRLabel30"), from}, {QStringLiteral("QRLabel32"), to}}},
        {D::SelDate, QStringLiteral("5"), O::FullEdition, QStringLiteral("MotorQ"), keyDateRange({"and outstanding<=0", "order by polno"}), false,
         F::TReport3, QStringLiteral("QuickRep2"),
         {{QStringLiteral("QRLabel36"), QStringLiteral("รายงานยอดขายเงินสด")}, {QStringLiteral("QRLabel37"), from},
          {QStringLiteral("QRLabel39"), to}}},
        {D::SelDate, QStringLiteral("6"), O::FullEdition, QStringLiteral("MotorQ"), keyDateRange({"and outstanding>0", "order by polno"}), false,
         F::TReport3, QStringLiteral("QuickRep2"),
         {{QStringLiteral("QRLabel36"), QStringLiteral("รายงานยอดขายเครดิต")}, {QStringLiteral("QRLabel37"), from},
          {QStringLiteral("QRLabel39"), to}}},
        {D::SelDate, QStringLiteral("7"), O::FullEdition, QStringLiteral("MotorQ"),
         keyDateRange({"and prbpolno>'0'", "and A='1'", "order by prbpolno"}), false, F::TReport3, QStringLiteral("QuickRep3"),
         {{QStringLiteral("QRLabel62"), from}, {QStringLiteral("QRLabel64"), to}}},
        // The year dialog: 1 January to 31 December of the year.
        {D::SelYear, QStringLiteral("1"), O::BothEditions, QStringLiteral("Sticker2Q"),
         lines({"select * from sticker2", "where Recdate >= :fromDate", "and Recdate <= :toDate", "and Poltyp='2'",
                "order by polno"}),
         false, F::TReport1, QStringLiteral("QuickRep1"), {{QStringLiteral("QRLabel86"), QStringLiteral("{year}")}}},
        {D::SelYear, QStringLiteral("2"), O::BothEditions, QStringLiteral("PolMotorQ2"),
         lines({"select * from PolMotor", "where Recdate >= :fromDate", "and Recdate <= :toDate", "and status='0'",
                "order by polno"}),
         false, F::TReport1, QStringLiteral("QuickRep5"), {{QStringLiteral("QRLabel82"), QStringLiteral("{year}")}}},
        {D::SelYear, QStringLiteral("3"), O::BothEditions, QStringLiteral("PolMotorQ"),
         lines({"select status,count(status) from PolMotor", "where Recdate >= :fromDate", "and Recdate <= :toDate",
                "group by status"}),
         false, F::TReport1, QStringLiteral("QuickRep6"), {{QStringLiteral("QRLabel61"), QStringLiteral("{year}")}}},
        // The month dialog: policies whose cover ends in the month.
        {D::SelMonth, QString(), O::FullEdition, QStringLiteral("MotorQ"),
         lines({"select * from Motor", "where enddate>= :fromDate", "and enddate<= :toDate", "order by polno"}), false,
         F::TReport1, QStringLiteral("QuickRep4"),
         {{QStringLiteral("QRLabel40"), QStringLiteral("รายงานใบเตือนต่ออายุประจำเดือน")},
          {QStringLiteral("QRLabel43"), QStringLiteral("{month}")}}},
        // The send dialog's transfer report (any code).
        {D::SelDate2, QString(), O::BothEditions, QStringLiteral("MotorQ"), keyDateRange({"order by polno"}), false, F::TReport1,
         QStringLiteral("QuickRep4"),
         {{QStringLiteral("QRLabel40"), QStringLiteral("รายงานการส่งข้อมูลประจำวันที่")},
          {QStringLiteral("QRLabel43"), QStringLiteral("{from}-{to}")}}},
        // The policy-number range dialog's register.
        {D::SelPolno, QStringLiteral("3"), O::BothEditions, QStringLiteral("MotorQ"),
         lines({"select * from Motor", "where polno>= :first", "and polno<= :last", "order by polno"}), false, F::TReport3,
         QStringLiteral("QuickRep5"),
         {{QStringLiteral("QRLabel117"), QStringLiteral("{first}")}, {QStringLiteral("QRLabel119"), QStringLiteral("{last}")}}},
        // The payment dialogs fill MotorQ themselves.
        {D::SelAgent, QStringLiteral("1"), O::FullEdition, QStringLiteral("MotorQ"), {}, false, F::TReport3, QStringLiteral("QuickRep7"),
         {{QStringLiteral("QRLabel110"), QStringLiteral("วันที่คุ้มครอง   {from}   ถึงวันที่  {to}")}}},
        {D::SelAgent, QStringLiteral("2"), O::FullEdition, QStringLiteral("MotorQ"), {}, false, F::TReport3, QStringLiteral("QuickRep6"),
         {{QStringLiteral("QRLabel136"), QStringLiteral("วันที่คุ้มครอง   {from}   ถึงวันที่  {to}")}}},
        {D::SelDate3, QString(), O::FullEdition, QStringLiteral("MotorQ"), {}, false, F::TReport3, QStringLiteral("QuickRep4"),
         {{QStringLiteral("Comment1"), QStringLiteral("{comment1}")},
          {QStringLiteral("Comment2"), QStringLiteral("{comment2}")},
          {QStringLiteral("QRLabel90"), QStringLiteral("{date}")}}},
    };
    return all;
}

} // namespace

const ReportDef *findReport(Dialog dialog, const QString &code)
{
    // The list is built on the first call and kept for the program's life, so the pointers this
    // function returns never dangle.
    static const QList<ReportDef> reports = makeReports();
    // The first entry with the pair decides the result. A full-edition report looked up in the
    // basic edition gives nullptr without searching further. Codes are compared for equality, so
    // the entries with an empty code match only a caller that passes an empty code.
    for (const ReportDef &def : reports)
        if (def.dialog == dialog && def.code == code)
            return edition::isFull() || def.offered == Offered::BothEditions ? &def : nullptr;
    return nullptr;
}

engine::Statement statement(const ReportDef &def, const QVariantMap &values)
{
    // Working on a copy of the entry's lines means that inserting the branch line never changes
    // the shared table.
    engine::Statement s{def.sql, {}};
    // The line goes in at size() - 1, before the order or group line. For date code 2 the result
    // is select, where, and Keydate, and BRANCH, group by code. With no branch given, the report
    // covers every branch.
    if (def.branchFilter && !values.value(QStringLiteral("branch")).toString().isEmpty())
        s.text.insert(s.text.size() - 1, QStringLiteral("and BRANCH = :branch"));
    // Parameters are read from the final text, so :branch gets a value only when its line was
    // inserted. A name that values lacks gets an invalid QVariant.
    for (const QString &name : engine::sqltext::parameters(s.text.join(QLatin1Char('\n'))))
        s.values.insert(name, values.value(name));
    return s;
}

QString titleText(const QString &pattern, const QHash<QString, QString> &texts)
{
    QString out = pattern;
    // "{branch}" is replaced first, together with its leading blank, so the general loop below
    // finds none left and cannot paste the branch without the blank. Example: "{to}{branch}" with
    // to X and branch B gives "X B"; with no branch it gives "X".
    const QString branch = texts.value(QStringLiteral("branch"));
    out.replace(QStringLiteral("{branch}"), branch.isEmpty() ? QString() : QStringLiteral(" ") + branch);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        out.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
    // a placeholder the opener gave no text for prints nothing rather than its name
    static const QRegularExpression unfilled(QStringLiteral("\\{[A-Za-z0-9]+\\}"));
    return out.remove(unfilled);
}

std::unique_ptr<ReportForm> makeForm(FormKind kind)
{
    // Every kind other than TReport3 gets a TReport1. Each call makes a fresh form, so title texts
    // set for one run are not seen by the next.
    if (kind == FormKind::TReport3)
        return std::make_unique<TReport3>();
    return std::make_unique<TReport1>();
}

engine::QueryDataset &queryOf(TDm &dm, const QString &name)
{
    // A member that is still null is treated like an unknown name, so the caller gets an exception
    // rather than a null reference.
    const std::pair<const char *, engine::QueryDataset *> queries[] = {
        {"MotorQ", dm.MotorQ},         {"MotorQ2", dm.MotorQ2},   {"PolMotorQ", dm.PolMotorQ},
        {"PolMotorQ2", dm.PolMotorQ2}, {"Sticker2Q", dm.Sticker2Q}};
    for (const auto &[n, q] : queries)
        if (name == QLatin1String(n) && q)
            return *q;
    throw platform::Error(QStringLiteral("The data module has no query %1").arg(name));
}

PreparedReport prepareReport(TDm &dm, const ReportDef &def, const QVariantMap &values, const QHash<QString, QString> &texts)
{
    PreparedReport r;
    // The query is resolved first, so an unknown dataset name throws before any statement is run.
    r.query = &queryOf(dm, def.dataset);
    // An empty statement leaves the query exactly as its dialog filled it; the payment and billing
    // entries depend on this.
    if (!def.sql.isEmpty())
        r.query->open(statement(def, values));
    r.form = makeForm(def.form);
    // The layout pointer points into the form's own list, so it stays valid as long as r.form
    // lives; the two travel together in the result.
    r.layout = r.form->layout(def.layout);
    if (!r.layout)
        throw platform::Error(QStringLiteral("The report %1 is not in this edition").arg(def.layout));
    // setText throws when a named item is missing from the layout, so each TitleItem.item must
    // match a TitlePart name in the form's builder.
    for (const TitleItem &t : def.titles)
        r.form->setText(def.layout, t.item, titleText(t.text, texts));
    return r;
}

} // namespace report
