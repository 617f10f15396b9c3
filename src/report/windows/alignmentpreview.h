#pragma once
// The on-screen picture of the alignment print in the range dialog: the page drawn
// whole, scaled to the widget, redrawn whenever the dialog gives it a new page.
#include <QWidget>
#include <optional>

#include "reportwriter/displaylist.h"

namespace reportwindows {

class AlignmentPreview : public QWidget
{
    Q_OBJECT
public:
    explicit AlignmentPreview(QWidget *parent = nullptr);

    // The page to show; nothing (a note instead) while the margins are no numbers.
    void setPage(std::optional<reportwriter::DisplayList> list);
    const std::optional<reportwriter::DisplayList> &page() const { return m_list; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<reportwriter::DisplayList> m_list;
};

} // namespace reportwindows
