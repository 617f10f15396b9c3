/*
 * Prints the schedule or the sticker of one policy or of a range of policy numbers. Each entry
 * point loads the matching motor rows into the data module's MotorQ, builds a TReport2 with the
 * margins to use and prepares it. It then hands the report to preview, which renders behind a
 * progress dialog and shows the result. printPolicy also returns the caller's MotorT to edit mode
 * afterwards, on success or on failure.
 */
#include "printpolicy.h"

#include "data/dm.h"
#include "platform/marginstore.h"
#include "report/margins.h"
#include "reportwriter/datasetsource.h"
#include "reportwriter/preview.h"
#include "reportwriter/progress.h"
#include "reportwriter/renderer.h"

namespace report {

namespace {

// Lays the form out over MotorQ behind a progress dialog and shows the preview; the
// form's name and the numbers printed are proposed as the name of a saved PDF.
reportwriter::DisplayList preview(QWidget *parent, TReport2 &report, PolicyPrint what, const QString &numbers)
{
    reportwriter::DatasetSource rows(*Dm->MotorQ);
    reportwriter::DisplayList list;
    {
        reportwriter::ProgressDialog progress(parent);
        list = reportwriter::render(report.form(what), rows, progress.callback());
    }
    // A cancelled render returns its list without showing a preview.
    if (list.cancelled)
        return list;
    const QString form = what == PolicyPrint::Schedule ? QStringLiteral("ตารางกรมธรรม์") : QStringLiteral("STICKER");
    reportwriter::PreviewDialog dialog(list, parent, form + QLatin1Char(' ') + numbers);
    dialog.exec();
    return list;
}

void prepare(TReport2 &report, PolicyPrint what, bool oldPremium)
{
    // Only the schedule takes the coverage setting and tmp(); a sticker prints as laid out.
    if (what == PolicyPrint::Schedule) {
        report.setCoverage(oldPremium);
        report.tmp();
    }
}

// Puts the caller's policy back into edit mode once the print is over.
void backToEdit()
{
    engine::TableDataset *policy = Dm->MotorT;
    // Only a browsing MotorT with a current row is put into edit; a missing table, an empty one or
    // one in another state is left as it is.
    if (policy && policy->state() == engine::Dataset::State::Browse && policy->hasCurrentRow())
        policy->edit();
}

} // namespace

reportwriter::DisplayList printPolicy(QWidget *parent, const QString &polno, PolicyPrint what, bool oldPremium)
{
    reportwriter::DisplayList list;
    try {
        engine::QueryDataset &q = *Dm->MotorQ;
        q.setSql({QStringLiteral("select * from motor"), QStringLiteral("where polno=:polno")});
        q.setParam(QStringLiteral("polno"), polno);
        q.open();
        TReport2 report;
        // The Basic edition takes its margins from the store; the full edition prints with the
        // report's own margins.
        if (report.edition() == edition::Edition::Basic) {
            platform::MarginStore store;
            applyStoredMargins(report, store);
        }
        prepare(report, what, oldPremium);
        list = preview(parent, report, what, polno);
    } catch (...) {
        backToEdit();
        throw;
    }
    backToEdit();
    return list;
}

reportwriter::DisplayList printRange(QWidget *parent, PolicyPrint what, const QString &first, const QString &last,
                                     const FormMargins &margins, bool oldPremium)
{
    engine::QueryDataset &q = *Dm->MotorQ;
    q.setSql({QStringLiteral("select * from motor"), QStringLiteral("where polno>=:first"),
              QStringLiteral("and polno<=:last"), QStringLiteral("order by polno")});
    q.setParam(QStringLiteral("first"), first);
    q.setParam(QStringLiteral("last"), last);
    q.open();
    TReport2 report;
    // A range print uses the margins the caller passed, not the stored ones.
    report.setMargins(what, margins);
    prepare(report, what, oldPremium);
    // The proposed PDF name carries the single number when first equals last, else first-last.
    return preview(parent, report, what, first == last ? first : first + QLatin1Char('-') + last);
}

} // namespace report
