#pragma once
// The branch list with its code box: the list holds the names of every branch in
// name order; picking a name puts that branch's code into the box, and a code may
// also be typed into the box directly.
#include <QWidget>

#include "engine/statement.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace engine {
class Connection;
class QueryDataset;
}

namespace reportwindows {

class BranchPicker : public QWidget
{
    Q_OBJECT
public:
    // Reads the branches through query (the data module's free query) on connection.
    BranchPicker(engine::QueryDataset &query, engine::Connection &connection, QWidget *parent = nullptr);

    // Fills the list; raises the database's error.
    void load();
    // The code in the box, without blanks around it.
    QString code() const;
    // The name to print for the code in the box: the name picked when the box still
    // holds its code, otherwise the name of the branch that has the code, otherwise
    // the code itself; empty without a code.
    QString branchName();
    // The list, the box and their labels together.
    void setControlsEnabled(bool enabled);

    QComboBox *ComboBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;

private:
    void ComboBox1Change(int index);
    QStringList column(const engine::Statement &statement);

    engine::QueryDataset &m_query;
    engine::Connection &m_connection;
    QString m_pickedName;
    QString m_pickedCode;
};

} // namespace reportwindows
