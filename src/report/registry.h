#pragma once
// Which report a dialog runs: the pair (dialog, report code) names a report, and
// the registry answers with its statement, the data module query it fills, its
// layout and the title items the dialog sets.
//
// Running a report from a dialog of another folder:
//   const report::ReportDef *def = report::findReport(report::Dialog::SelPolno, code);
//   report::PreparedReport r = report::prepareReport(*Dm, *def,
//       {{"first", firstPolno}, {"last", lastPolno}},          // bound, never pasted
//       {{"first", firstPolno}, {"last", lastPolno}});         // title texts
//   reportwindows::preview(r, this);   // maximised preview; the form goes with r
// The statement's values are bound parameters (":fromDate", ":toDate", ":branch",
// ":first", ":last"); dates are bound as dates. Title texts fill the placeholders of
// the report's title items ("{from}", "{to}", "{branch}", "{year}", "{month}", ...).
// A report whose statement is empty (the payment lists, the billing document) is
// given its rows by its dialog: pass the query already filled to prepareReport.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "engine/statement.h"
#include "reportform.h"

class TDm;

namespace engine {
class QueryDataset;
}

namespace report {

enum class Dialog { SelDate, SelYear, SelMonth, SelPolno, SelDate2, SelAgent, SelDate3 };
enum class FormKind { TReport1, TReport3 };
// Which editions offer a report: the basic edition has no month dialog, no sales
// reports and no payments.
enum class Offered { BothEditions, FullEdition };

struct TitleItem
{
    QString item;                // the layout's item name ("QRLabel30")
    QString text;                // fixed words and placeholders ("{to}{branch}")
};

struct ReportDef
{
    Dialog dialog;
    QString code;                // the report code; empty for dialogs that read none
    Offered offered;             // the editions whose menus lead to it
    QString dataset;             // the data module query the statement fills ("MotorQ")
    QStringList sql;             // the statement, with named parameters; empty: the dialog fills the query
    bool branchFilter = false;   // "and BRANCH = :branch" joins when a branch code is given
    FormKind form = FormKind::TReport1;
    QString layout;              // the form's layout ("QuickRep2")
    QList<TitleItem> titles;
};

// The report of (dialog, code) in the running edition; nullptr when there is none.
const ReportDef *findReport(Dialog dialog, const QString &code);

// The report's statement for these values: the branch line joins before the closing
// order or group line when values hold a non-empty "branch"; each parameter of the
// text is bound to the value of its name (null when values hold none).
engine::Statement statement(const ReportDef &def, const QVariantMap &values);

// A title text with its placeholders filled; "{branch}" becomes a blank and the
// branch's name when one is given, a placeholder without a text nothing.
QString titleText(const QString &pattern, const QHash<QString, QString> &texts);

std::unique_ptr<ReportForm> makeForm(FormKind kind);

// The data module's query of that name; raises platform::Error for an unknown name.
engine::QueryDataset &queryOf(TDm &dm, const QString &name);

// A report ready to preview: its query open, its form made, its title items set.
struct PreparedReport
{
    std::unique_ptr<ReportForm> form;
    reportwriter::Layout *layout = nullptr;
    engine::QueryDataset *query = nullptr;
};

// Replaces the query's text with the statement (when the report has one), binds
// the values and opens it, then makes the form and fills the title items. A
// database error propagates; nothing is half set up then.
PreparedReport prepareReport(TDm &dm, const ReportDef &def, const QVariantMap &values,
                             const QHash<QString, QString> &texts);

} // namespace report
