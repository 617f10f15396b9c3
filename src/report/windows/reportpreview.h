#pragma once
// Shows a prepared report in the maximised preview and drops its report form
// once the preview is closed (also when the layout fails).
#include "report/registry.h"

class QWidget;

namespace reportwindows {

// The report's title is proposed as the name when the user saves it as a PDF.
void preview(report::PreparedReport report, const QString &title, QWidget *parent);

} // namespace reportwindows
