#pragma once
// The window "ประวัติการส่งข้อมูล": the send ledger, newest first: when, what (FTP,
// disk, receive), which days, how many policies, the files with their sizes, where
// they went and how it ended. "ส่งอีกครั้ง" sends the chosen entry's days again the
// way they went (an FTP day by FTP, a disk range to the disk).
#include <QDate>
#include <QDialog>
#include <functional>

#include "transfer/sendledger.h"

class QPushButton;

namespace widgets {
class TextRowsGrid;
}

class TSendLedger : public QDialog
{
    Q_OBJECT
public:
    // Runs a send of the days from..to by FTP or to the disk; the program opens its
    // send window for it. The ledger is read again afterwards.
    using SendAgain = std::function<void(transfer::LedgerKind kind, const QDate &from, const QDate &to)>;

    explicit TSendLedger(SendAgain sendAgain, QWidget *parent = nullptr);

    widgets::TextRowsGrid *Grid;    // "ประวัติการส่งข้อมูล"
    QPushButton *SendAgainButton;   // "ส่งอีกครั้ง"

    // Reads the ledger again from QalMotor.
    void reload();
    const QList<transfer::LedgerEntry> &entries() const { return m_entries; }

private slots:
    void SendAgainButtonClick();

private:
    SendAgain m_sendAgain;
    QList<transfer::LedgerEntry> m_entries;
};
