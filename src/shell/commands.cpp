// Which window each menu entry opens, and what the entry prepares around it.
#include "startup.h"

#include <QPushButton>
#include <QTimer>

#include "data/dm.h"
#include "edition/edition.h"
#include "payment/windows/tenquiry2.h"
#include "payment/windows/trecall.h"
#include "payment/windows/tselagent.h"
#include "payment/windows/tseldate3.h"
#include "policy/sale.h"
#include "policy/windows/tenquiry.h"
#include "policy/windows/tmotoradd.h"
#include "policy/windows/tmotordel.h"
#include "policy/windows/tmotoredit.h"
#include "refdata/windows/tagent.h"
#include "refdata/windows/tbrand.h"
#include "report/windows/tseldate.h"
#include "report/windows/tselmonth.h"
#include "report/windows/tselpolno.h"
#include "report/windows/tselyear.h"
#include "stock/windows/tdelpolno.h"
#include "stock/windows/tgenpolno.h"
#include "stock/windows/tmotordel2.h"
#include "stock/windows/tmotordel3.h"
#include "tdiskf.h"
#include "tmain.h"
#include "transfer/windows/timport.h"
#include "transfer/windows/tsendledger.h"
#include "transfer/windows/tseldate2.h"
#include "widgets/maskededit.h"

namespace shell {

namespace {

// Before a sale or amendment window: the premium scale it works on (the full
// edition's old-premium commands use PACKET_OLD and switch OldPremium on; the basic
// edition has no such switch), then the policy fields detached until the window
// attaches them.
std::function<void()> preparePolicyWindow(TMain &main, bool oldPremium)
{
    return [&main, oldPremium] {
        if (edition::isFull())
            main.OldPremium = oldPremium;
        Dm->PacketQ->open(policy::packageScale(oldPremium));
        Dm->MotorTDs->setEnabled(false);
    };
}

// "ส่งอีกครั้ง" in the send ledger: the send window of that way of sending, as its
// menu command opens it, with the days filled in and "ส่งข้อมูล" pressed once it is up.
void sendAgain(TMain &main, QWidget *parent, transfer::LedgerKind kind, const QDate &from, const QDate &to)
{
    const bool byFtp = kind == transfer::LedgerKind::FtpSend;
    main.ReportCode = byFtp ? QStringLiteral("8") : QStringLiteral("9");
    std::unique_ptr<TSelDate2> own;
    auto *window = byFtp ? qobject_cast<TSelDate2 *>(main.sendWindow()) : nullptr;
    if (!window) {
        own = std::make_unique<TSelDate2>(main.ReportCode, parent);
        window = own.get();
    }
    window->MaskEdit1->setDate(from);
    window->MaskEdit2->setDate(to);
    QTimer::singleShot(0, window, [window] { window->BitBtn1->click(); });
    window->exec();
}

} // namespace

void registerCommands(TMain &main)
{
    main.setCommand(QStringLiteral("Disk1"), {[](QWidget *parent) { return new TDiskF(parent); }, {}, {}, false});

    // Number stock.
    main.setCommand(QStringLiteral("N10"), {[](QWidget *parent) { return new TGenPolno(parent); }, {}, {}, false});
    main.setCommand(QStringLiteral("N11"), {[](QWidget *parent) { return new TDelPolno(parent); }, {}, {}, false});
    main.setCommand(QStringLiteral("lock1"), {[](QWidget *parent) { return new TMotorDel2(parent); }, {}, {}, false});
    main.setCommand(QStringLiteral("N22"), {[](QWidget *parent) { return new TMotorDel3(parent); }, {}, {}, false});

    // Reference data. The agent window's boxes are detached while it opens and
    // attached again once it has closed, also after an error.
    main.setCommand(QStringLiteral("AGENT1"), {[](QWidget *parent) { return new TAgent(parent); },
                                               [] { Dm->AgentTDs->setEnabled(false); },
                                               [] { Dm->AgentTDs->setEnabled(true); }, false});
    main.setCommand(QStringLiteral("N21"), {[](QWidget *parent) { return new TBrand(parent); }, {}, {}, false});

    // Sending to head office. "ส่งข้อมูลลง A:" always opens a window of its own; so
    // does "ส่ง" in the basic edition, while the full edition shows its start-up one.
    const auto newSendWindow = [&main](QWidget *parent) { return new TSelDate2(main.ReportCode, parent); };
    if (main.sendWindow())
        main.setCommand(QStringLiteral("N15"), {[&main](QWidget *) { return main.sendWindow(); }, {}, {}, true});
    else
        main.setCommand(QStringLiteral("N15"), {newSendWindow, {}, {}, false});
    main.setCommand(QStringLiteral("N33"), {newSendWindow, {}, {}, false});
    main.setCommand(QStringLiteral("A1"), {[](QWidget *parent) { return new TImport(parent); }, {}, {}, false});
    main.setCommand(QStringLiteral("SendLedger1"), {[&main](QWidget *parent) {
                                                        return new TSendLedger(
                                                            [&main, parent](transfer::LedgerKind kind, const QDate &from,
                                                                            const QDate &to) { sendAgain(main, parent, kind, from, to); },
                                                            parent);
                                                    },
                                                    {}, {}, false});

    // Report selection: the dialog acts on the code its menu entry stored.
    const auto selDate = [&main](QWidget *parent) { return new reportwindows::TSelDate(main.ReportCode, parent); };
    const auto selYear = [&main](QWidget *parent) { return new reportwindows::TSelYear(main.ReportCode, parent); };
    for (const char *entry : {"N5", "N7", "N24", "N26", "N27", "N28", "N29"})
        if (main.action(QLatin1String(entry)))
            main.setCommand(QLatin1String(entry), {selDate, {}, {}, false});
    for (const char *entry : {"N4", "N17", "Stock1"})
        main.setCommand(QLatin1String(entry), {selYear, {}, {}, false});
    if (edition::isFull()) // the basic edition shows the renewal notices without a command
        main.setCommand(QStringLiteral("N8"), {[](QWidget *parent) { return new reportwindows::TSelMonth(parent); }, {}, {}, false});

    // Policies.
    const auto sale = [&main](QWidget *parent) { return new TMotorAdd(main.OldPremium, parent); };
    main.setCommand(QStringLiteral("N12"), {sale, preparePolicyWindow(main, false), {}, false});
    if (edition::isFull()) // the basic edition's N6 is a report
        main.setCommand(QStringLiteral("N6"), {sale, preparePolicyWindow(main, true), {}, false});
    const auto amendment = [&main](QWidget *parent) { return new TMotorEdit(main.OldPremium, parent); };
    main.setCommand(QStringLiteral("N13"), {amendment, preparePolicyWindow(main, false), {}, false});
    if (edition::isFull())
        main.setCommand(QStringLiteral("N34"), {amendment, preparePolicyWindow(main, true), {}, false});
    main.setCommand(QStringLiteral("N14"), {[](QWidget *parent) { return new TMotorDel(parent); },
                                            [] { Dm->MotorTDs->setEnabled(false); }, {}, false});
    main.setCommand(QStringLiteral("N2"), {[](QWidget *parent) { return new TEnquiry(parent); }, {}, {}, false});

    // Payments (full edition; the basic edition has no such entries). The receipt
    // starts from a fresh agent list and leaves the working list of the current
    // agent behind, unticked.
    if (edition::isFull()) {
        main.setCommand(QStringLiteral("N38"), {[](QWidget *parent) { return new TRecAll(parent); },
                                                &TRecAll::prepare, &TRecAll::reloadWorkingList, false});
        main.setCommand(QStringLiteral("N40"),
                        {[](QWidget *parent) { return new TEnquiry2(parent); }, &TEnquiry2::prepare, {}, false});
        // The outstanding (code "1") and paid (code "2") lists; the billing document.
        const auto selAgent = [&main](QWidget *parent) { return new TSelAgent(main.ReportCode, parent); };
        for (const char *entry : {"N35", "N36"})
            main.setCommand(QLatin1String(entry), {selAgent, {}, {}, false});
        main.setCommand(QStringLiteral("iygbo1"), {[](QWidget *parent) { return new TSelDate3(parent); }, {}, {}, false});
    }

    // Schedules and stickers for a range of policy numbers.
    const auto selPolno = [&main](QWidget *parent) { return new reportwindows::TSelPolno(main.ReportCode, main.OldPremium, parent); };
    main.setCommand(QStringLiteral("N18"), {selPolno, {}, {}, false});
    main.setCommand(QStringLiteral("N25"), {selPolno, {}, {}, false});
    // The policy register, from the same dialog (the full edition's campaign menu;
    // the basic edition's report menu, whose N6 is this entry).
    main.setCommand(edition::isFull() ? QStringLiteral("N32") : QStringLiteral("N6"), {selPolno, {}, {}, false});
}

} // namespace shell
