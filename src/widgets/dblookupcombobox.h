#pragma once
// A look-up drop-down list: its entries are the rows of a list dataset (the text of
// the list field, the key field behind it); picking one writes the key into the
// data field of the bound data source. Without a data source it is a plain picker
// whose choice is read with keyValue(). Only listed entries can be picked.
//
// Letters typed into the closed list select the first entry that begins with the
// letters typed so far, and the arrow keys step through the entries: both store the
// entry shown and leave the focus in the list. The person settles on an entry by
// picking it in the opened list, by Enter, or by leaving the list after stepping to
// it; that is when chosen() is sent, so a window that moves on after a choice does
// not move on a type-ahead key.
#include <QComboBox>
#include <QPointer>

#include "fieldlink.h"

namespace widgets {

class DBLookupComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);

    void setDataSource(engine::DataSource *source) { m_link.setDataSource(source); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    // The list: the dataset of `listSource`, its key field and the field shown;
    // several fields ("CODE;DESCRIB") are shown side by side.
    void setListSource(engine::DataSource *listSource, const QString &keyField, const QString &listField = {});
    const FieldLink &link() const { return m_link; }

    // Reads the list dataset's rows again (it follows the list source by itself when
    // the list dataset is opened again).
    void reloadList();
    // The key of the entry shown; null when nothing is picked.
    QVariant keyValue() const;
    void setKeyValue(const QVariant &key);
    // Nothing picked.
    void clearChoice();

signals:
    // The person settled on the entry shown (see above). The list still has the
    // focus unless it was sent because the focus left it.
    void chosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showPopup() override;
    void hidePopup() override;

private:
    void showValue();
    void picked(int index);
    void settle();
    bool m_popupOpen = false; // the opened list shows, or has just been closed by a pick
    bool m_stepped = false;   // an entry was selected by letters or arrows and not settled on
    FieldLink m_link;
    QPointer<engine::DataSource> m_listSource;
    QString m_keyField;
    QString m_listField;
    bool m_filling = false;
};

} // namespace widgets
