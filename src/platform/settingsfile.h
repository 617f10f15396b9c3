#pragma once
// Where myinifile.ini lives. Beside the programs, as it always has, where a file is
// there already or the folder of the programs can be written and holds no installed
// package. An installed program (its folder not writable, or packaged defaults in
// <prefix>/share/qalmotor beside it) keeps it in the user's configuration folder
// (~/.config/qalmotor), made there from the packaged defaults on first start.
#include <QString>

namespace platform::settings {

// The file that is read and written.
QString file();
// The defaults an installed package ships: <program folder>/../share/qalmotor/myinifile.ini.
QString packagedDefaults();
// Where file() is the user's own and does not exist yet, makes its folder and copies
// the packaged defaults into it (when there are any). Returns whether it copied them;
// raises platform::Error naming the file when the copy cannot be made.
bool createFromDefaults();

} // namespace platform::settings
