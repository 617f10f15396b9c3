/*
 * Keeps an editable list of branch names beside a code box. Activating a name looks up its codes
 * and writes one into the box, and code() and branchName() read the box back for a report. Every
 * lookup goes through column(), which opens the shared query on this picker's connection, collects
 * the trimmed first field of each row and closes the query again. The picked name and code are
 * remembered, so branchName can skip a query while the box still holds that code.
 */
#include "branchpicker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "engine/querydataset.h"
#include "report/branches.h"
#include "widgets/guarded.h"
#include "widgets/windowparts.h"

namespace reportwindows {

namespace {
constexpr int kBranchCodeLength = 4;
}

BranchPicker::BranchPicker(engine::QueryDataset &query, engine::Connection &connection, QWidget *parent)
    : QWidget(parent), m_query(query), m_connection(connection)
{
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumWidth(220);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(kBranchCodeLength);
    Edit1->setMaximumWidth(80);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    Label3 = widgets::addFieldRow(grid, 0, QStringLiteral("สาขา"), ComboBox1, "Label3");
    Label4 = widgets::addFieldRow(grid, 1, QStringLiteral("รหัสสาขา"), Edit1, "Label4");
    grid->setColumnStretch(1, 1);

    connect(ComboBox1, &QComboBox::activated, this, [this](int index) {
        widgets::guarded([&] { ComboBox1Change(index); });
    });
}

QStringList BranchPicker::column(const engine::Statement &statement)
{
    // Closing before opening and again after reading means each lookup starts from a fresh open
    // and leaves the shared query closed for its other users.
    m_query.close();
    m_query.setConnection(&m_connection);
    m_query.open(statement);
    QStringList out;
    for (m_query.first(); !m_query.eof(); m_query.next())
        out << m_query.fields().at(0)->asString().trimmed();
    m_query.close();
    return out;
}

void BranchPicker::load()
{
    ComboBox1->clear();
    ComboBox1->addItems(column(report::branchNames()));
    // No entry is selected and the edit text is blanked, so the list starts empty-looking and the
    // box changes only when a name is activated.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
}

void BranchPicker::ComboBox1Change(int index)
{
    if (index < 0)
        return;
    const QString name = ComboBox1->itemText(index);
    const QStringList codes = column(report::branchCodesNamed(name));
    // A name that yields no codes leaves both the box and the remembered pick as they were.
    if (codes.isEmpty())
        return;
    // of several branches with that name, the last one read
    m_pickedName = name;
    m_pickedCode = codes.last();
    Edit1->setText(m_pickedCode);
}

QString BranchPicker::code() const
{
    return Edit1->text().trimmed();
}

QString BranchPicker::branchName()
{
    const QString c = code();
    if (c.isEmpty())
        return {};
    // Example: picking a name whose code is 0001 puts 0001 in the box, and the name comes back
    // without a query. If 0002 is then typed, the codes differ and the name is looked up; a code
    // with no branch is returned as itself.
    if (!m_pickedName.isEmpty() && c == m_pickedCode)
        return m_pickedName;
    const QStringList names = column(report::branchNameOfCode(c));
    return names.isEmpty() ? c : names.first();
}

void BranchPicker::setControlsEnabled(bool enabled)
{
    for (QWidget *w : {static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Label3),
                       static_cast<QWidget *>(Label4)})
        w->setEnabled(enabled);
}

} // namespace reportwindows
