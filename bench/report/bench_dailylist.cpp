// The daily list over 10,000 policies, from pressing OK to the last page of the PDF:
// the statement with its bound dates, MotorQ with every derived field, the layout
// and the PDF. Prints the whole run split into reading the rows, laying them out
// and painting the PDF, and its ratio against laying out and painting the same rows
// already held in memory, measured in the same run.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "data/installer.h"
#include "edition/edition.h"
#include "engine/field.h"
#include "engine/querydataset.h"
#include "platform/aliasregistry.h"
#include "platform/paths.h"
#include "policyfill.h"
#include "report/registry.h"
#include "reportwriter/datasetsource.h"
#include "reportwriter/painter.h"
#include "reportwriter/renderer.h"

namespace {

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Copies every row of the dataset, with the fields' display formats, into memory.
reportwriter::MemorySource copyRows(engine::Dataset &d)
{
    reportwriter::MemorySource rows;
    for (const auto &f : d.fields())
        rows.addField(f->name(), f->displayFormat());
    for (d.first(); !d.eof(); d.next()) {
        QVariantList values;
        values.reserve(qsizetype(d.fields().size()));
        for (const auto &f : d.fields())
            values << f->value();
        rows.addRow(values);
    }
    return rows;
}

struct Round
{
    double endToEnd = 0, open = 0, read = 0, render = 0, paint = 0; // render and paint: from rows in memory
    int pages = 0;
};

Round runOnce(TDm &dm, const QString &folder)
{
    const report::ReportDef &def = *report::findReport(report::Dialog::SelDate, QStringLiteral("1"));
    const QVariantMap values{{QStringLiteral("fromDate"), QDate(2550, 1, 1)}, {QStringLiteral("toDate"), QDate(2550, 12, 31)}};
    const QHash<QString, QString> texts{{QStringLiteral("from"), QStringLiteral("01/01/2550")},
                                        {QStringLiteral("to"), QStringLiteral("31/12/2550")}};
    Round r;
    QElapsedTimer t;

    // Pressing OK: statement, rows with derived fields laid out, PDF written.
    t.start();
    {
        report::PreparedReport prepared = report::prepareReport(dm, def, values, texts);
        reportwriter::DatasetSource source(*prepared.query);
        const reportwriter::DisplayList list = reportwriter::render(*prepared.layout, source);
        reportwriter::writePdf(list, folder + QStringLiteral("/dailylist.pdf"));
        r.pages = int(list.pages.size());
    }
    r.endToEnd = msSince(t);

    // The same steps one by one: open, read every row into memory, lay out, paint.
    t.restart();
    report::PreparedReport prepared = report::prepareReport(dm, def, values, texts);
    r.open = msSince(t);
    t.restart();
    reportwriter::MemorySource rows = copyRows(*prepared.query);
    r.read = msSince(t);
    t.restart();
    const reportwriter::DisplayList list = reportwriter::render(*prepared.layout, rows);
    r.render = msSince(t);
    t.restart();
    reportwriter::writePdf(list, folder + QStringLiteral("/memory.pdf"));
    r.paint = msSince(t);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    edition::set(edition::Edition::Full);
    QTemporaryDir dir;
    platform::Paths::setStoreRoot(dir.path() + QStringLiteral("/store"));
    platform::Paths::setProgramFolder(dir.path());
    data::Installer(data::InstallOptions{}).run();
    TDm dm{platform::AliasRegistry()};
    std::printf("filling %d policies ...\n", kPolicies);
    fill(dm);

    Round best;
    best.endToEnd = 1e300;
    // The best of three rounds: the machine is shared.
    for (int round = 0; round < 3; ++round) {
        const Round r = runOnce(dm, dir.path());
        if (r.endToEnd < best.endToEnd)
            best = r;
    }
    const double memory = best.render + best.paint;
    std::printf("daily list of %d policies, %d pages\n", kPolicies, best.pages);
    std::printf("OK to the last PDF page:            %8.1f ms\n", best.endToEnd);
    std::printf("  open the statement:               %8.1f ms\n", best.open);
    std::printf("  read the rows (derived fields):   %8.1f ms\n", best.read);
    std::printf("  lay the rows out:                 %8.1f ms\n", best.render);
    std::printf("  paint the PDF:                    %8.1f ms\n", best.paint);
    std::printf("same rows already in memory:        %8.1f ms (lay out + paint)\n", memory);
    std::printf("ratio OK-to-PDF / rows in memory:   %8.2f\n", best.endToEnd / memory);
    return 0;
}
