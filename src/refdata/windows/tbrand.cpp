/*
 * Window that adds a car model to a brand chosen from BrandQ's list. Each showing clears the boxes
 * through showEvent and FormShow. The add button passes the chosen brand and the trimmed model to
 * refdata::addCarModel, which checks and stores them through BrandT. A refusal focuses the box of
 * its field, and a success clears the entry for the next model. The exit button and
 * enter-moves-focus exist only in the full edition.
 */
#include "tbrand.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/dm.h"
#include "refdata/carmodels.h"
#include "edition/edition.h"
#include "widgets/dblookupcombobox.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/messages.h"
#include "widgets/refusal.h"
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
    // Focus goes back to the brand list, so each new model starts from choosing the brand.
    widgets::focusOnShow(DBLookupComboBox1);
}

void TBrand::BitBtn1Click()
{
    widgets::guarded([this] { add(); });
}

void TBrand::add()
{
    // The model text is trimmed, so spaces alone count as no model and are refused on MODEL.
    if (const auto failure = refdata::addCarModel(*Dm->BrandT, DBLookupComboBox1->keyValue().toString(),
                                                  Edit1->text().trimmed())) {
        // refuse maps the failing field name to its box: BRAND to the brand list, MODEL to the
        // model box.
        widgets::refuse(*failure, {{"BRAND", DBLookupComboBox1}, {"MODEL", Edit1}});
        return;
    }
    widgets::messages().information(QStringLiteral("เพิ่มรุ่นรถเรียบร้อย"));
    clearEntry();
}
