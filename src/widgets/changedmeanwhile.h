#pragma once
// A row that another counter changed or removed while this window was editing it is
// not overwritten (the engine refuses the store as DbErrorKind::ChangedMeanwhile):
// the person is told what changed, by the labels of the window's own boxes, and is
// offered to read the row again, giving up what was typed.
#include <QString>
#include <functional>

class QWidget;

namespace widgets {

// The label of the box that shows a column; empty for a column the window does not show.
using ColumnLabels = std::function<QString(const QString &column)>;
// The labels of a window's data-aware edit boxes (their accessible names), by the
// column each shows.
ColumnLabels boxLabels(const QWidget *window);

// Runs `store`. When it is refused because the row changed meanwhile, shows the
// refusal (what could not be done: `action`; what changed, by `labelOf`) through the
// one place for refusals, asks whether to read the row again and calls `reload` when
// the person agrees; returns false then. Any other error is raised as it came.
bool storeUnlessChanged(const QString &action, const std::function<void()> &store, const ColumnLabels &labelOf,
                        const std::function<void()> &reload);

} // namespace widgets
