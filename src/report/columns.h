#pragma once
// A report table written once per column: each column gives its heading, what its
// detail row prints and whether a total stands under it. The table places the
// columns side by side and makes the heading, detail and total items of a band, so
// a heading, its field and its sum can never drift apart.
#include <QList>
#include <QString>

#include "reportwriter/layout.h"

namespace report {

// Field name that prints the running row number instead of a field.
inline QString rowNumber() { return QStringLiteral("#"); }

struct Column
{
    QString heading;             // empty: a column without a heading
    QString field;               // empty: nothing printed in the detail row
    double width = 1;            // inches
    reportwriter::Align align = reportwriter::Align::Left;
    bool summed = false;         // a total stands under the column
};

class Table
{
public:
    Table(double left, QList<Column> columns);

    const QList<Column> &columns() const { return m_columns; }
    int indexOf(const QString &field) const;      // -1 when no column prints that field
    double left(int column) const;
    double right(int column) const;
    double width() const { return right(int(m_columns.size()) - 1) - m_left; }
    // The x a text item of the column is anchored at for the alignment given.
    double anchor(int column, reportwriter::Align align) const;

    // Column headings at top; with rules, a rule above and one below them.
    void addHeadings(reportwriter::Band &band, double top, const reportwriter::FontSpec &font, double ruleBelow) const;
    // A heading centred over a run of columns (the first line of a two-line heading).
    void addSpanHeading(reportwriter::Band &band, double top, const QString &firstField, const QString &lastField,
                        const QString &text, const reportwriter::FontSpec &font) const;
    // The detail items; names are the field names.
    void addDetail(reportwriter::Band &band, double top, const reportwriter::FontSpec &font) const;
    // A data item printed under a column's position (the second line of a two-line row).
    reportwriter::Item itemUnder(int column, const QString &name, double top, const QString &field,
                                 const reportwriter::FontSpec &font) const;
    // Sums of the summed columns, named prefix + field; right-aligned under their columns.
    void addSums(reportwriter::Band &band, double top, const reportwriter::FontSpec &font, const QString &prefix,
                 const QString &mask = QStringLiteral("#,###.00")) const;
    // A vertical rule at every column edge over the whole band.
    void addVerticalRules(reportwriter::Band &band) const;
    // A rule across the table.
    reportwriter::Item rule(double top) const;

private:
    double m_left;
    QList<Column> m_columns;
    QList<double> m_edges;       // left edge of every column, then the table's right edge
};

} // namespace report
