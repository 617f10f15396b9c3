#pragma once
// Runs the work of an event handler and shows any error it raises; the window stays
// open with its state as the work left it. Qt must never see an exception leave an
// event handler.
//
// A database error becomes a refusal (engine::refusalOf): `action` says what could
// not be done, the reason says why in Thai, the driver's text goes to the program's
// log. A refusal the work raised itself (platform::RefusalError) is shown as it is;
// any other error of the program shows its own text, which is written for a person.
#include <QString>
#include <functional>

class QWidget;

namespace widgets {

// What a handler without words of its own could not do.
QString defaultAction();

// Returns true when the work finished without an error. `focus`, when given, gets
// the focus after a refusal.
bool guarded(const QString &action, const std::function<void()> &work, QWidget *focus = nullptr);
bool guarded(const std::function<void()> &work);

} // namespace widgets
