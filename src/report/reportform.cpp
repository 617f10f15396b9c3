/*
 * Keeps a form's layouts in the order its constructor adds them and lets callers fill title items
 * through pointers into that list. Lookups compare names exactly, and when two layouts share a
 * name the first one wins.
 */
#include "reportform.h"

#include "platform/error.h"

namespace report {

reportwriter::Layout *ReportForm::layout(const QString &name)
{
    for (reportwriter::Layout &l : m_layouts)
        if (l.name == name)
            return &l;
    return nullptr;
}

QStringList ReportForm::layoutNames() const
{
    QStringList names;
    for (const reportwriter::Layout &l : m_layouts)
        names << l.name;
    return names;
}

void ReportForm::setText(const QString &layoutName, const QString &itemName, const QString &text)
{
    reportwriter::Layout *l = layout(layoutName);
    reportwriter::Item *item = l ? l->item(itemName) : nullptr;
    if (!item)
        throw platform::Error(QStringLiteral("The report %1 has no item %2").arg(layoutName, itemName));
    item->text = text;
}

void ReportForm::add(reportwriter::Layout layout)
{
    m_layouts.append(std::move(layout));
}

} // namespace report
