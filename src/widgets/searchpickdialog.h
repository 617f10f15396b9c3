#pragma once
// A window that searches by a few boxes and lists what it found in a grid, whose
// line a person picks: the agent search, the policy search, the enquiry and the
// payment check are made of it.
//
// - The boxes are searched one at a time: a key that changes the text of one box
//   (a character, Backspace, Delete) empties the others. Enter in a box moves on.
// - A double-click or Enter on a line of the result grid picks it (linePicked());
//   a grid without lines picks nothing.
// - A window that closes on a pick calls choose(); chosen() then tells the opener
//   that the grid's dataset stands on the chosen row.
#include <QDialog>
#include <QList>

class QLineEdit;

namespace widgets {

class DBGrid;

class SearchPickDialog : public QDialog
{
    Q_OBJECT
public:
    bool chosen() const { return m_chosen; }

protected:
    explicit SearchPickDialog(QWidget *parent = nullptr);

    void setSearchBoxes(const QList<QLineEdit *> &boxes);
    const QList<QLineEdit *> &searchBoxes() const { return m_boxes; }
    void setResultGrid(DBGrid *grid);

    // A line of the result grid was picked; the grid's dataset stands on it.
    virtual void linePicked() {}
    // Closes the window with the line chosen, or with nothing chosen.
    void choose();
    void chooseNothing();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickLine();

    QList<QLineEdit *> m_boxes;
    DBGrid *m_grid = nullptr;
    bool m_chosen = false;
};

} // namespace widgets
