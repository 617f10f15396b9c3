#pragma once
// A report form: the layouts one dialog family previews, made for one run and
// dropped after the preview closes, so the title items the dialog fills hold
// their texts for that one preview only.
#include <QList>
#include <QString>
#include <QStringList>

#include "reportwriter/layout.h"

namespace report {

class ReportForm
{
public:
    virtual ~ReportForm() = default;

    // The layout of that component name ("QuickRep2"); nullptr when the form has none.
    reportwriter::Layout *layout(const QString &name);
    QStringList layoutNames() const;
    // Sets a title item's text; raises platform::Error when the layout or item is missing.
    void setText(const QString &layoutName, const QString &itemName, const QString &text);

protected:
    void add(reportwriter::Layout layout);

private:
    QList<reportwriter::Layout> m_layouts;
};

} // namespace report
