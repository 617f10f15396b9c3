#pragma once
// The editable grid of payment lines (the data module's RecAll2T): document number,
// payment type chosen from the PAYTYPE names, fee, amount and detail. Insert, or the
// down arrow on the last line, starts a new line; Ctrl+Delete removes the current one.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

namespace engine {
class Dataset;
class Field;
} // namespace engine

namespace payment {

class PaymentLinesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit PaymentLinesModel(engine::Dataset *lines, QObject *parent = nullptr);

    void reload();
    // Starts a new line at the end; returns its line number.
    int appendLine();
    void removeLine(int line);
    engine::Field *fieldOf(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void linesChanged();

private:
    bool moveTo(int line);
    engine::Dataset *m_lines;
    QList<engine::Field *> m_fields;
    int m_rows = 0;
};

// The payment type column: a drop-down list of the PAYTYPE names.
class PaymentTypeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    PaymentTypeDelegate(engine::Dataset *types, QObject *parent = nullptr);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    engine::Dataset *m_types;
};

class PaymentLinesGrid : public QTableView
{
    Q_OBJECT
public:
    PaymentLinesGrid(engine::Dataset *lines, engine::Dataset *types, QWidget *parent = nullptr);
    PaymentLinesModel *linesModel() const { return m_model; }
    void reload() { m_model->reload(); }
    // Starts a new line and puts the cursor on its document number.
    void startLine();

signals:
    void linesChanged();
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    PaymentLinesModel *m_model;
};

} // namespace payment
