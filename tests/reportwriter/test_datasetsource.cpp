// A report laid out over one of the data module's datasets: rows, display formats
// of the fields and a sum, from a real SQLite database.
#include <gtest/gtest.h>

#include "data/dm.h"
#include "data/installer.h"
#include "engine/dataset.h"
#include "fixtures.h"
#include "platform/aliasregistry.h"
#include "reportwriter/datasetsource.h"
#include "reportwriter/renderer.h"
#include "sqlite_statements_seen.h"
#include "temp_stores.h"

namespace {

// The expected texts are the packages' codes and net premiums, plus 5,802.61 as their sum:
// 1,074.28 + 1,289.35 + 1,504.42 + 1,934.56. The check only needs each text somewhere on the first
// page, in any order.
TEST(DatasetSource, PackagesListWithFormatsAndSum)
{
    // Built in this order: the stores the test runs against, then the installed data, then the
    // data module whose datasets are read below.
    TempStores stores;
    data::Installer({}).run();
    TDm dm{platform::AliasRegistry()};
    // The display format is set on the dataset's field, not on the layout item. "Net" has no
    // format of its own, so 1074.28 can only print as "1,074.28" if the source passes the field's
    // format on.
    Dm->PacketQ->fieldByName(QStringLiteral("NETPREM"))->setDisplayFormat(QStringLiteral("#,###.00"));

    using namespace reportwriter;
    Layout l;
    l.page = PageSetup::customInches(8, 11);
    l.detail.height = 0.25;
    l.detail.items = {Item::data(QStringLiteral("Code"), 0, 0.5, QStringLiteral("CODE"), fixture::angsana(14)),
                      Item::data(QStringLiteral("Net"), 0, 4.0, QStringLiteral("NETPREM"), fixture::angsana(14), Align::Right)};
    l.summary.height = 0.3;
    l.summary.items = {Item::expr(QStringLiteral("Sum"), 0, 4.0, QStringLiteral("SUM(NETPREM)"), QStringLiteral("#,###.00"),
                                  fixture::angsana(14), Align::Right)};
    // The source reads the dataset that the data module holds, so rows come from the database and
    // not from a copy built by the test.
    DatasetSource source(*Dm->PacketQ);
    const DisplayList list = render(l, source);
    const QStringList texts = list.pages.at(0).texts();
    // A miss prints every text on the page, joined by bars, so a wrong format can be seen at once.
    for (const char *t : {"110", "120", "210", "320", "1,074.28", "1,289.35", "1,504.42", "1,934.56", "5,802.61"})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t << " in " << texts.join(QLatin1Char('|')).toStdString();
}

// The row count shown by the progress is one count(*) per pass, however many times the
// progress is told: a table walk does not pay a count every hundred rows.
TEST(DatasetSource, ProgressCountsTheRowsOncePerPass)
{
    TempStores stores;
    data::Installer({}).run();
    TDm dm{platform::AliasRegistry()};
    // 450 rows per pass: with progress told about every hundred rows, that is at least 450 / 100 =
    // 4 calls per pass.
    constexpr int kPayments = 450;
    {
        // The inserts run in one transaction and are committed before the statements are traced.
        // Only the report's own statements are then counted.
        engine::Transaction t(Dm->Database2);
        for (int i = 0; i < kPayments; ++i)
            Dm->Database2.exec(QStringLiteral("insert into PAY (PTYPE, AMOUNT, PDATE, POLNO, SEQ) values (?,?,?,?,1)"),
                               {QStringLiteral("เงินสด"), 100.0 + i, QDate(2550, 1, 1), QStringLiteral("%1").arg(10000000 + i)});
        t.commit();
    }

    using namespace reportwriter;
    Layout l;
    l.page = PageSetup::customInches(8, 11);
    l.detail.height = 0.25;
    l.detail.items = {Item::data(QStringLiteral("Pol"), 0, 0.5, QStringLiteral("POLNO"), fixture::angsana(14))};
    DatasetSource source(*Dm->PayT);
    QList<int> totals;
    int lastDone = -1;
    // Tracing must be on, or the count(*) check at the end would pass with nothing seen.
    SqliteStatementsSeen seen(Dm->Database2);
    ASSERT_TRUE(seen.tracing());
    // Two passes over the same source: one count(*) each is expected, so the count is not cached
    // across passes either.
    for (int pass = 0; pass < 2; ++pass)
        render(l, source, [&](int done, int total) {
            totals << total;
            lastDone = done;
            return true;
        });
    // At least 2 passes × 4 calls = 8.
    EXPECT_GE(totals.size(), 2 * (kPayments / 100));
    EXPECT_EQ(totals.count(kPayments), totals.size()) << "every call is told the table's rows";
    // The last call comes near the end of the second pass: at least 400 of its 450 rows.
    EXPECT_GE(lastDone, 400);
    // Only the statements containing "count(" are counted. On a miss they are printed one per
    // line.
    EXPECT_EQ(seen.containing(QStringLiteral("count(")), 2) << seen.all().filter(QStringLiteral("count(")).join(u'\n').toStdString();
}

} // namespace
