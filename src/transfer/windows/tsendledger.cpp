/*
 * Shows the send ledger in a grid and lets the person repeat a chosen send. reload reads every
 * entry into m_entries and builds one text row per entry in the same order, so the grid's current
 * line indexes m_entries directly. The send-again button checks that line, turns away receives,
 * asks for confirmation, hands the kind and days to the SendAgain callback, then reloads so the
 * new entry shows.
 */
#include "tsendledger.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/dm.h"
#include "platform/dateformat.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/messages.h"
#include "widgets/textrowsgrid.h"
#include "widgets/windowparts.h"

namespace {

// Empty for an entry with no from date (a receive), one date when from equals to, otherwise "from
// - to".
QString daysText(const transfer::LedgerEntry &e)
{
    if (!e.from.isValid())
        return {};
    if (e.from == e.to)
        return platform::DateFormat::toText(e.from);
    return platform::DateFormat::toText(e.from) + QStringLiteral(" - ") + platform::DateFormat::toText(e.to);
}

} // namespace

TSendLedger::TSendLedger(SendAgain sendAgain, QWidget *parent)
    : QDialog(parent), m_sendAgain(std::move(sendAgain))
{
    setObjectName(QStringLiteral("SendLedger"));
    setWindowTitle(QStringLiteral("ประวัติการส่งข้อมูล"));
    Grid = new widgets::TextRowsGrid({{QStringLiteral("WHEN"), QStringLiteral("วันเวลา"), 19},
                                      {QStringLiteral("KIND"), QStringLiteral("รายการ"), 11},
                                      {QStringLiteral("DAYS"), QStringLiteral("วันที่ข้อมูล"), 23},
                                      {QStringLiteral("POLICIES"), QStringLiteral("จำนวนกรมธรรม์"), 8},
                                      {QStringLiteral("FILES"), QStringLiteral("แฟ้ม"), 36},
                                      {QStringLiteral("DESTINATION"), QStringLiteral("ปลายทาง"), 36},
                                      {QStringLiteral("OUTCOME"), QStringLiteral("ผล"), 30}},
                                     this);
    Grid->setObjectName(QStringLiteral("Grid"));
    widgets::nameField(Grid, QStringLiteral("ประวัติการส่งข้อมูล"));
    SendAgainButton = widgets::namedButton(this, "SendAgainButton", QStringLiteral("ส่งอีกครั้ง"));
    SendAgainButton->setAutoDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SendAgainButton);
    layout->addLayout(buttons);
    // Wide enough for the seven columns side by side.
    resize(1250, 420);
    connect(SendAgainButton, &QPushButton::clicked, this, &TSendLedger::SendAgainButtonClick);
    // The ledger is read as soon as the window is built.
    reload();
}

void TSendLedger::reload()
{
    widgets::guarded([this] {
        // Reading and row building share one guarded call: if readLedger raises, neither m_entries
        // nor the grid is changed.
        m_entries = transfer::readLedger(Dm->Database2);
        QList<QStringList> rows;
        for (const transfer::LedgerEntry &e : m_entries)
            rows << QStringList{platform::DateFormat::momentText(e.when),
                                transfer::kindText(e.kind),
                                daysText(e),
                                QString::number(e.policies),
                                transfer::filesText(e.files),
                                e.destination,
                                transfer::outcomeText(e)};
        Grid->setRows(rows);
    });
}

void TSendLedger::SendAgainButtonClick()
{
    widgets::guarded([this] {
        const int line = Grid->currentLine();
        // A negative line (no row chosen) or one past the entries gets the message that there are
        // no send entries yet.
        if (line < 0 || line >= m_entries.size()) {
            widgets::messages().information(QStringLiteral("ยังไม่มีรายการส่งข้อมูล"));
            return;
        }
        // Copied, so the entry stays valid while the callback runs even if m_entries is replaced.
        const transfer::LedgerEntry entry = m_entries.at(line);
        if (entry.kind == transfer::LedgerKind::DiskReceive) {
            widgets::messages().information(QStringLiteral("รายการรับข้อมูลส่งอีกครั้งไม่ได้ กรุณาเลือกรายการส่ง"));
            return;
        }
        if (!widgets::messages().questionYesNo(
                QStringLiteral("ส่งข้อมูลวันที่ %1 %2 อีกครั้ง ใช่หรือไม่?").arg(daysText(entry), transfer::kindText(entry.kind))))
            return;
        // The kind goes through unchanged, so an FTP entry is sent by FTP and a disk entry to the
        // disk.
        m_sendAgain(entry.kind, entry.from, entry.to);
        // Read again after the callback returns, so a new entry the send recorded shows at the
        // top.
        reload();
    });
}
