#pragma once
// Program start: the main window first (keyboard layout, date format, aliases,
// show), then the data module with its two connections. A database that cannot be
// connected is shown with the engine's message and ends the program.
#include <memory>

#include "edition/edition.h"

class TDm;
class TMain;

namespace platform {
class AliasRegistry;
}

namespace backup {
class DailyBackup;
class UseLock;
}

namespace shell {

class Startup
{
public:
    Startup();
    ~Startup();
    // Runs the start-up; false when the program must end.
    bool start();
    TMain *mainWindow() const { return m_main.get(); }
    TDm *dataModule() const { return m_dm.get(); }
    // The day's backup of embedded databases, made while the program runs on.
    backup::DailyBackup *dailyBackup() const { return m_backup.get(); }

private:
    void prepareSettings();
    bool markDatabasesInUse();
    void startDailyBackup();
    // Names once the days before today whose policies never went to head office.
    void remindDaysNeverSent();
    std::unique_ptr<platform::AliasRegistry> m_aliases;
    std::unique_ptr<backup::UseLock> m_inUse;
    std::unique_ptr<backup::DailyBackup> m_backup;
    std::unique_ptr<TMain> m_main;
    std::unique_ptr<TDm> m_dm;
};

// Gives each menu entry whose window exists its command.
void registerCommands(TMain &main);

// The application's name for one edition; no display name, so the window system
// shows each window's title as the window sets it.
void nameApplication(edition::Edition which);

// The whole program of one edition: start-up, then the message loop.
int runProgram(int argc, char **argv, edition::Edition which);

} // namespace shell
