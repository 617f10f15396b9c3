#pragma once
// A title line of fixed words and title items that the opening dialog fills, laid
// out left to right. A title item gets the room its longest expected text needs,
// so the words after it never run into it.
#include <QList>
#include <QString>

#include "reportwriter/layout.h"

namespace report {

struct TitlePart
{
    QString name;                // item name; the dialog fills the items whose room is set
    QString text;                // fixed words, or the design text of a title item
    double room = 0;             // > 0: a title item set at run time, this wide (inches)
    reportwriter::Align align = reportwriter::Align::Left; // a right-aligned item ends at its room
};

// Appends the parts to the band at top, starting at x; returns where the line ends.
double addTitleLine(reportwriter::Band &band, double top, double x, const QList<TitlePart> &parts,
                    const reportwriter::FontSpec &font);

// The same, centred on centre as a whole.
void addCentredTitleLine(reportwriter::Band &band, double top, double centre, const QList<TitlePart> &parts,
                         const reportwriter::FontSpec &font);

reportwriter::FontSpec thaiFont(const QString &family, double size, bool bold = false, bool underline = false);
inline reportwriter::FontSpec angsana(double size, bool bold = false, bool underline = false)
{
    return thaiFont(QStringLiteral("AngsanaUPC"), size, bold, underline);
}
inline reportwriter::FontSpec eucrosia(double size, bool bold = false)
{
    return thaiFont(QStringLiteral("EucrosiaUPC"), size, bold);
}

// The insurer's name at the top of every report.
inline QString companyLine() { return QStringLiteral("บริษัท ควาลประกันภัย จำกัด"); }

} // namespace report
