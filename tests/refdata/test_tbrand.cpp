// The car-model window over the demo catalogue (TOYOTA, HONDA, NISSAN, ISUZU,
// MITSUBISHI, MAZDA, FORD, HINO).
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "refdata/windows/tbrand.h"
#include "widgets/dblookupcombobox.h"
#include "window_test.h"

using namespace windowtest;

namespace {

// The models the sale window lists for a brand: BrandQ2 reloaded for it.
QStringList modelsOf(const QString &brand)
{
    // Closing first lets the new prm value take effect when the query reopens; the loop then walks
    // BrandQ2 from first to eof, so the list keeps the query's row order and is empty for a brand
    // without models.
    Dm->BrandQ2->close();
    Dm->BrandQ2->setParam(QStringLiteral("prm"), brand);
    Dm->BrandQ2->open();
    QStringList out;
    for (Dm->BrandQ2->first(); !Dm->BrandQ2->eof(); Dm->BrandQ2->next())
        out << Dm->BrandQ2->value(QStringLiteral("Model")).toString();
    return out;
}

// Members are built in declaration order, so the demo database exists before the window that reads
// it and is destroyed after it. brand and model are found by their labels and stay null if a label
// is missing, which the first test asserts before using them. The flag picks the edition: true in
// the full tests, false in the basic one.
struct BrandWindow {
    explicit BrandWindow(bool full) : db(full)
    {
        showWindow(&window);
        brand = field<widgets::DBLookupComboBox>(&window, QStringLiteral("ยี่ห้อรถ"));
        model = field<QLineEdit>(&window, QStringLiteral("รุ่นรถ"));
    }
    void pick(const QString &name)
    {
        // findText gives -1 for a name not in the list, and index -1 leaves no brand chosen, so an
        // unknown name empties the choice instead of failing.
        brand->setFocus();
        brand->setCurrentIndex(brand->findText(name));
    }
    DemoInstallation db;
    TBrand window;
    widgets::DBLookupComboBox *brand = nullptr;
    QLineEdit *model = nullptr;
};

} // namespace

TEST(Brand, TheBrandListOffersOnlyBrandsThatHaveModels)
{
    BrandWindow w(true);
    ASSERT_TRUE(w.brand && w.model);
    EXPECT_EQ(w.window.windowTitle(), QStringLiteral("เพิ่มรุ่นรถ"));
    // Eight entries, the same count as the demo catalogue's brands; the box starts with no choice
    // and with the focus, so the user begins at the brand.
    EXPECT_EQ(w.brand->count(), 8);
    EXPECT_GE(w.brand->findText(QStringLiteral("HINO")), 0);
    EXPECT_FALSE(w.brand->isEditable());
    EXPECT_EQ(w.brand->currentIndex(), -1);
    EXPECT_TRUE(w.brand->hasFocus());
    screenshot(&w.window, QStringLiteral("TBrand"));
}

TEST(Brand, ANewModelAppearsInTheBrandsModelList)
{
    BrandWindow w(true);
    // Checked first so that the later contains check proves the insert rather than demo data.
    ASSERT_FALSE(modelsOf(QStringLiteral("HONDA")).contains(QStringLiteral("BRIO")));
    // The loop below stops on HONDA or on the last entry, so a missing brand ends it and the
    // assert fails instead of hanging.
    w.brand->setFocus();
    // Picked from the keyboard, as the counter does.
    while (w.brand->currentText() != QStringLiteral("HONDA") && w.brand->currentIndex() < w.brand->count() - 1)
        QTest::keyClick(w.brand, Qt::Key_Down);
    ASSERT_EQ(w.brand->currentText(), QStringLiteral("HONDA"));
    typeInto(w.model, QStringLiteral("BRIO"));
    clickButton(&w.window, QStringLiteral("เพิ่ม"));
    EXPECT_EQ(w.db.messages.texts(), QStringList{QStringLiteral("เพิ่มรุ่นรถเรียบร้อย")});
    EXPECT_EQ(w.db.messages.shown().first().kind, widgets::MessageKind::Information);
    // Exactly one row, stored with grp null.
    EXPECT_EQ(w.db.scalar(QStringLiteral("select count(*) from car_model where brand = 'HONDA' and model = 'BRIO' "
                                          "and grp is null"))
                  .toInt(),
              1);
    // modelsOf reopens BrandQ2 with its parameter, so this shows the new model reaching the list
    // the sale window reads.
    EXPECT_TRUE(modelsOf(QStringLiteral("HONDA")).contains(QStringLiteral("BRIO")));
    // Ready for the next model.
    EXPECT_EQ(w.brand->currentIndex(), -1);
    EXPECT_TRUE(w.model->text().isEmpty());
    EXPECT_TRUE(w.brand->hasFocus());
}

TEST(Brand, AModelWithoutBrandOrNameOrAlreadyListedIsRefused)
{
    BrandWindow w(true);
    const int before = w.db.scalar(QStringLiteral("select count(*) from car_model")).toInt();
    typeInto(w.model, QStringLiteral("X1"));
    clickButton(&w.window, QStringLiteral("เพิ่ม"));
    EXPECT_EQ(w.db.messages.texts(), QStringList{QStringLiteral("กรุณาเลือกยี่ห้อรถ")});
    EXPECT_TRUE(w.brand->hasFocus());

    w.db.messages.clear();
    w.pick(QStringLiteral("FORD"));
    w.model->clear();
    clickButton(&w.window, QStringLiteral("เพิ่ม"));
    EXPECT_EQ(w.db.messages.texts(), QStringList{QStringLiteral("กรุณาป้อนรุ่นรถ")});

    w.db.messages.clear();
    typeInto(w.model, QStringLiteral("RANGER"));
    clickButton(&w.window, QStringLiteral("เพิ่ม"));
    EXPECT_EQ(w.db.messages.texts(), QStringList{QStringLiteral("รุ่นรถ RANGER ของ FORD มีอยู่แล้ว")});
    EXPECT_EQ(w.db.scalar(QStringLiteral("select count(*) from car_model")).toInt(), before);
}

TEST(Brand, FullEditionHasExitAndEnterMovesTheFocus)
{
    BrandWindow w(true);
    QPushButton *exit = qobject_cast<QPushButton *>(widgets::buttonByCaption(&w.window, QStringLiteral("ออก")));
    ASSERT_NE(exit, nullptr);
    w.brand->setFocus();
    pressEnter(w.brand);
    EXPECT_TRUE(w.model->hasFocus());
    pressEnter(w.model);
    EXPECT_TRUE(widgets::buttonByCaption(&w.window, QStringLiteral("เพิ่ม"))->hasFocus());
    EXPECT_TRUE(w.db.messages.shown().isEmpty());
    clickButton(&w.window, QStringLiteral("ออก"));
    EXPECT_FALSE(w.window.isVisible());
}

TEST(Brand, BasicEditionHasNoExitAndEnterStays)
{
    BrandWindow w(false);
    EXPECT_EQ(widgets::buttonByCaption(&w.window, QStringLiteral("ออก")), nullptr);
    w.model->setFocus();
    pressEnter(w.model);
    EXPECT_TRUE(w.model->hasFocus());
    EXPECT_EQ(w.window.backgroundRole(), QPalette::Base);
    screenshot(&w.window, QStringLiteral("TBrand-basic"));
}
