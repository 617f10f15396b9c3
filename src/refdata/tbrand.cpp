/*
 * Window that adds a car model to a brand chosen from BrandQ's list. The add button runs add,
 * which checks the entry against car_model, appends and posts the row through BrandT, then clears
 * the boxes for the next model; each showing also clears them. The exit button and
 * enter-moves-focus exist only in the full edition.
 */
#include "tbrand.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/dm.h"
#include "edition/edition.h"
#include "widgets/dblookupcombobox.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/messages.h"
#include "widgets/windowparts.h"

TBrand::TBrand(QWidget *parent)
    : QDialog(parent), BitBtn2(nullptr)
{
    setObjectName(QStringLiteral("Brand"));
    setWindowTitle(QStringLiteral("เพิ่มรุ่นรถ"));

    DBLookupComboBox1 = new widgets::DBLookupComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setListSource(Dm->BrandQDs, QStringLiteral("BRAND"));
    DBLookupComboBox1->setMinimumWidth(220);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(30);
    BitBtn1 = widgets::namedButton(this, "BitBtn1", QStringLiteral("เพิ่ม"));

    auto *layout = new QGridLayout(this);
    widgets::addFieldRow(layout, 0, QStringLiteral("ยี่ห้อรถ"), DBLookupComboBox1, "Label1");
    widgets::addFieldRow(layout, 1, QStringLiteral("รุ่นรถ"), Edit1, "Label2");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    // In the basic edition BitBtn2 stays nullptr, as set in the initialiser list.
    if (edition::isFull()) {
        BitBtn2 = widgets::namedButton(this, "BitBtn2", QStringLiteral("ออก"));
        buttons->addWidget(BitBtn2);
        connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    }
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    // The full edition's window has the button-face background, the basic one the
    // window colour.
    setBackgroundRole(edition::isFull() ? QPalette::Button : QPalette::Base);
    setAutoFillBackground(true);
    if (edition::isFull())
        widgets::installEnterMovesFocus(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TBrand::BitBtn1Click);
}

void TBrand::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TBrand::FormShow()
{
    clearEntry();
}

void TBrand::clearEntry()
{
    DBLookupComboBox1->clearChoice();
    Edit1->clear();
    // Focus returns to the brand list, so after each added model the next entry starts from
    // choosing the brand.
    widgets::focusOnShow(DBLookupComboBox1);
}

void TBrand::BitBtn1Click()
{
    widgets::guarded([this] { add(); });
}

void TBrand::add()
{
    const QString brand = DBLookupComboBox1->keyValue().toString();
    // The model is trimmed, so a name of spaces only counts as empty.
    const QString model = Edit1->text().trimmed();
    // A model without a brand or a name would only clutter the sale's lists.
    if (brand.isEmpty()) {
        widgets::messages().error(QStringLiteral("กรุณาเลือกยี่ห้อรถ"));
        DBLookupComboBox1->setFocus();
        return;
    }
    if (model.isEmpty()) {
        widgets::messages().error(QStringLiteral("กรุณาป้อนรุ่นรถ"));
        Edit1->setFocus();
        return;
    }
    // The duplicate check reads car_model through Database2 before anything is appended; a model
    // the brand already has is refused with focus on the model box.
    if (Dm->Database2.scalar(QStringLiteral("select count(*) from car_model where brand = ? and model = ?"), {brand, model})
            .toInt()
        > 0) {
        widgets::messages().error(QStringLiteral("รุ่นรถ %1 ของ %2 มีอยู่แล้ว").arg(model, brand));
        Edit1->setFocus();
        return;
    }
    engine::TableDataset *t = Dm->BrandT;
    // append puts BrandT into insert state; if setting a field or posting throws, cancel drops the
    // half-made row and the error is rethrown to the caller.
    t->append();
    try {
        t->setValue(QStringLiteral("BRAND"), brand);
        t->setValue(QStringLiteral("MODEL"), model);
        t->post();
    } catch (...) {
        t->cancel();
        throw;
    }
    // Success is reported and the boxes cleared only after the post has gone through.
    widgets::messages().information(QStringLiteral("เพิ่มรุ่นรถเรียบร้อย"));
    clearEntry();
}
