/*
 * Wraps the prepared report's query in a dataset source and hands it, with the report's layout,
 * the title and the parent, to the report writer's preview.
 */
#include "reportpreview.h"

#include "engine/querydataset.h"
#include "reportwriter/datasetsource.h"
#include "reportwriter/preview.h"

namespace reportwindows {

void preview(report::PreparedReport report, const QString &title, QWidget *parent)
{
    reportwriter::DatasetSource source(*report.query);
    reportwriter::previewReport(*report.layout, source, parent, title);
}

} // namespace reportwindows
