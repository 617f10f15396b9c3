#pragma once
// What "typing in a box" means for the windows whose boxes clear each other: a key
// that changes the box's text, not Tab, an arrow or a function key.
#include <QKeyEvent>

namespace widgets {

inline bool typesText(const QKeyEvent *key)
{
    return (!key->text().isEmpty() && (key->text().at(0).isPrint() || key->key() == Qt::Key_Backspace))
           || key->key() == Qt::Key_Delete;
}

} // namespace widgets
