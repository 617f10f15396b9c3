// The policy-number range dialog driven as a person uses it: found by its title,
// its fields by their labels, its button by its caption; the previews it opens are
// looked at and closed.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/aliasregistry.h"
#include "platform/marginstore.h"
#include "policies.h"
#include "preview_catcher.h"
#include "report/alignmentprint.h"
#include "report/windows/alignmentpreview.h"
#include "report/windows/tselpolno.h"
#include "reportwriter/painter.h"
#include "shell/startup.h"
#include "shell/tmain.h"
#include "window_test.h"

using namespace windowtest;
using platform::MarginStore;
using reportwindows::TSelPolno;
using reportwriter::DisplayList;

namespace {

const QString kTop = QStringLiteral("ระยะห่าง ขอบบน ของกระดาษ");
const QString kLeft = QStringLiteral("ระยะห่าง ขอบซ้าย ของกระดาษ");
const QString kLength = QStringLiteral("ความสูงของกระดาษ");

class SelPolno : public ::testing::Test
{
protected:
    void open(const QString &code, bool full = true)
    {
        db = std::make_unique<DemoInstallation>(full);
        policies::addTwo(db->motor());
        reopen(code);
    }
    // A new dialog of the code over the same installation.
    void reopen(const QString &code)
    {
        window = std::make_unique<TSelPolno>(code, oldPremium);
        showWindow(window.get());
        from = field<QLineEdit>(window.get(), QStringLiteral("จาก"));
        to = field<QLineEdit>(window.get(), QStringLiteral("ถึง"));
        top = field<QLineEdit>(window.get(), kTop);
        left = field<QLineEdit>(window.get(), kLeft);
        length = field<QLineEdit>(window.get(), kLength);
        ASSERT_TRUE(from && to && top && left && length);
    }
    QStringList margins() const { return {top->text(), left->text(), length->text()}; }
    void setMargin(QLineEdit *f, const QString &text)
    {
        f->clear();
        typeInto(f, text);
    }
    void range(const QString &first, const QString &last)
    {
        from->clear();
        to->clear();
        typeInto(from, first);
        typeInto(to, last);
    }
    static QStringList stored(const QStringList &names)
    {
        QStringList out;
        for (const QString &n : names)
            out << MarginStore().value(n);
        return out;
    }

    bool oldPremium = false;
    std::unique_ptr<DemoInstallation> db;
    std::unique_ptr<TSelPolno> window;
    QLineEdit *from = nullptr, *to = nullptr, *top = nullptr, *left = nullptr, *length = nullptr;
};

const QStringList kScheduleValues{MarginStore::Margintop, MarginStore::Marginleft, MarginStore::Length};

} // namespace

TEST_F(SelPolno, FullEditionFirstScheduleShowsTheDesignValuesAndStoresThemOnOk)
{
    open(QStringLiteral("1"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("พิมพ์"));
    EXPECT_TRUE(from->hasFocus());
    EXPECT_EQ(margins(), (QStringList{QStringLiteral("0.25"), QStringLiteral("0.25"), QStringLiteral("16")}));
    EXPECT_FALSE(MarginStore().keyExists());
    screenshot(window.get(), QStringLiteral("TSelPolno"));

    PreviewCatcher previews([](reportwriter::PreviewDialog &preview) {
        EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(preview.proposedPdfName(), QStringLiteral("ตารางกรมธรรม์ 50000001-50000002.pdf"));
        screenshot(&preview, QStringLiteral("TSelPolno-schedule-preview"));
    });
    range(QStringLiteral("50000001"), QStringLiteral("50000002"));
    clickButton(window.get(), QStringLiteral("ตกลง"));
    ASSERT_EQ(previews.count(), 1);
    EXPECT_EQ(previews.last().pages.size(), 2);
    EXPECT_EQ(window->lastPrinted().pages.size(), 2);
    EXPECT_TRUE(window->isVisible()); // OK leaves the dialog open
    EXPECT_EQ(stored(kScheduleValues), (QStringList{QStringLiteral("0.25"), QStringLiteral("0.25"), QStringLiteral("16")}));
    EXPECT_TRUE(MarginStore().value(MarginStore::Margintop2).isEmpty()); // the sticker's values untouched
    EXPECT_TRUE(db->messages.shown().isEmpty());
}

TEST_F(SelPolno, TypedMarginsAreStoredAndMoveThePrint)
{
    open(QStringLiteral("2"));
    EXPECT_EQ(margins(), (QStringList{QStringLiteral("0.25"), QStringLiteral("0.25"), QStringLiteral("4.995")}));
    setMargin(top, QStringLiteral("0.5"));
    setMargin(left, QStringLiteral("0.3"));
    setMargin(length, QStringLiteral("5"));
    range(QStringLiteral("50000002"), QStringLiteral("50000002"));
    PreviewCatcher previews;
    clickButton(window.get(), QStringLiteral("ตกลง"));
    ASSERT_EQ(previews.count(), 1);
    const auto *polno = previews.last().pages.at(0).find(QStringLiteral("QRDBText1"));
    ASSERT_NE(polno, nullptr);
    EXPECT_EQ(polno->text, QStringLiteral("50000002"));
    EXPECT_NEAR(polno->rect.top(), 0.5 + 0.781, 1e-9);
    EXPECT_NEAR(polno->rect.left(), 0.3 + 1.745, 1e-9);
    EXPECT_EQ(stored({MarginStore::Margintop2, MarginStore::Marginleft2, MarginStore::Length2}),
              (QStringList{QStringLiteral("0.5"), QStringLiteral("0.3"), QStringLiteral("5")}));

    // the next dialog shows what was stored
    window = std::make_unique<TSelPolno>(QStringLiteral("2"), oldPremium);
    showWindow(window.get());
    top = field<QLineEdit>(window.get(), kTop);
    EXPECT_EQ(top->text(), QStringLiteral("0.5"));
}

TEST_F(SelPolno, BasicEditionFirstDialogCreatesTheSixDefaults)
{
    open(QStringLiteral("1"), false);
    EXPECT_EQ(margins(), (QStringList{QStringLiteral("0.05"), QStringLiteral("0.25"), QStringLiteral("12")}));
    EXPECT_EQ(stored({MarginStore::Margintop, MarginStore::Marginleft, MarginStore::Length, MarginStore::Margintop2,
                      MarginStore::Marginleft2, MarginStore::Length2}),
              (QStringList{QStringLiteral("0.17"), QStringLiteral("0.28"), QStringLiteral("12"), QStringLiteral("0.25"),
                           QStringLiteral("0.25"), QStringLiteral("5")}));
    EXPECT_EQ(window->findChild<QCheckBox *>(), nullptr); // no old premium in this edition
    screenshot(window.get(), QStringLiteral("TSelPolno-basic"));
}

TEST_F(SelPolno, AMarginThatIsNoNumberIsRefusedAndNothingIsStoredOrPrinted)
{
    open(QStringLiteral("1"));
    struct Case
    {
        QString field;
        QString text;
    };
    const Case cases[] = {{kTop, QString()}, {kLeft, QStringLiteral("abc")}, {kLength, QStringLiteral("0,5")},
                          {kLength, QStringLiteral("0")}};
    range(QStringLiteral("50000001"), QStringLiteral("50000002"));
    PreviewCatcher previews;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field.toStdString() + " = '" + c.text.toStdString() + "'");
        for (QLineEdit *f : {top, left, length})
            f->setText(QStringLiteral("0.25"));
        auto *bad = field<QLineEdit>(window.get(), c.field);
        setMargin(bad, c.text);
        db->messages.clear();
        clickButton(window.get(), QStringLiteral("ตกลง"));
        ASSERT_EQ(db->messages.shown().size(), 1);
        EXPECT_EQ(db->messages.shown().at(0).kind, widgets::MessageKind::Error);
        EXPECT_TRUE(db->messages.last().startsWith(c.field)) << db->messages.last().toStdString();
        EXPECT_TRUE(bad->hasFocus());
        EXPECT_FALSE(MarginStore().keyExists());
    }
    EXPECT_EQ(previews.count(), 0);
}

TEST_F(SelPolno, APolicyNumberOfOtherThanEightCharactersIsRefusedAfterTheMarginsAreStored)
{
    open(QStringLiteral("1"));
    PreviewCatcher previews;
    setMargin(top, QStringLiteral("0.4"));
    range(QStringLiteral("5000001"), QStringLiteral("50000002"));
    clickButton(window.get(), QStringLiteral("ตกลง"));
    EXPECT_EQ(db->messages.texts(), QStringList{QStringLiteral("เลขกรมธรรม์ต้องมี 8 ตัว")});
    EXPECT_TRUE(from->hasFocus());
    EXPECT_EQ(MarginStore().value(MarginStore::Margintop), QStringLiteral("0.4"));

    db->messages.clear();
    range(QStringLiteral("50000001"), QString());
    clickButton(window.get(), QStringLiteral("ตกลง"));
    EXPECT_EQ(db->messages.texts(), QStringList{QStringLiteral("เลขกรมธรรม์ต้องมี 8 ตัว")});
    EXPECT_TRUE(to->hasFocus());
    EXPECT_EQ(previews.count(), 0);
}

TEST_F(SelPolno, TheOldPremiumBoxStartsUntickedAndSetsTheSwitch)
{
    oldPremium = true; // left on by an old-premium command
    open(QStringLiteral("1"));
    auto *box = qobject_cast<QCheckBox *>(widgets::buttonByCaption(window.get(), QStringLiteral("เบี้ยเก่า")));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(oldPremium); // showing the dialog does not change the switch
    const QPoint onTheBox(8, box->height() / 2);

    QTest::mouseClick(box, Qt::LeftButton, {}, onTheBox);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(oldPremium);
    range(QStringLiteral("50000001"), QStringLiteral("50000001"));
    PreviewCatcher previews;
    clickButton(window.get(), QStringLiteral("ตกลง"));
    ASSERT_EQ(previews.count(), 1);
    EXPECT_EQ(previews.last().pages.at(0).find(QStringLiteral("QRLabel37"))->text, QStringLiteral("-"));

    QTest::mouseClick(box, Qt::LeftButton, {}, onTheBox);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(oldPremium);
    clickButton(window.get(), QStringLiteral("ตกลง"));
    ASSERT_EQ(previews.count(), 2);
    EXPECT_EQ(previews.last().pages.at(0).find(QStringLiteral("QRLabel37"))->text, QStringLiteral("3"));
}

TEST_F(SelPolno, TheRegisterIgnoresTheMarginFields)
{
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full" : "basic");
        open(QStringLiteral("3"), full);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("รายงานทะเบียนกรมธรรม์"));
        EXPECT_EQ(margins(), (QStringList{QString(), QString(), QString()}));
        setMargin(top, QStringLiteral("abc")); // not even checked
        range(QStringLiteral("50000001"), QStringLiteral("50000002"));
        PreviewCatcher previews;
        clickButton(window.get(), QStringLiteral("ตกลง"));
        EXPECT_TRUE(db->messages.shown().isEmpty()) << db->messages.last().toStdString();
        ASSERT_EQ(previews.count(), 1);
        QStringList texts;
        for (const auto &page : previews.last().pages)
            texts << page.texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("50000001")));
        EXPECT_TRUE(texts.contains(QStringLiteral("50000002")));
        const auto &first = previews.last().pages.at(0);
        ASSERT_NE(first.find(QStringLiteral("QRLabel117")), nullptr);
        EXPECT_EQ(first.find(QStringLiteral("QRLabel117"))->text, QStringLiteral("50000001"));
        EXPECT_EQ(first.find(QStringLiteral("QRLabel119"))->text, QStringLiteral("50000002"));
        EXPECT_FALSE(MarginStore().keyExists()); // nothing stored, not even the basic edition's defaults
        window.reset();
        db.reset();
    }
}

// The outline of an item on the alignment print: the box its four sides enclose.
QRectF outlineOf(const reportwriter::DisplayPage &page, const QString &item)
{
    QRectF box;
    int sides = 0;
    for (const reportwriter::DisplayItem &d : page.items)
        if (d.kind == reportwriter::DisplayItem::Kind::Line && d.name == report::kOutlinePrefix + item) {
            box = sides++ ? box.united(d.rect.normalized()) : d.rect.normalized();
        }
    EXPECT_EQ(sides, 4) << item.toStdString();
    return box;
}

// The alignment print shows the stored margins, holds one outline for every item of
// the real print at the real print's place, follows each margin typed at once, and
// prints from its preview; the margins it printed with are stored as OK stores them.
TEST_F(SelPolno, TheAlignmentPrintOutlinesEveryItemOfTheRealPrintWithTheStoredMargins)
{
    open(QStringLiteral("1"));
    MarginStore().write({{MarginStore::Margintop, QStringLiteral("0.4")},
                         {MarginStore::Marginleft, QStringLiteral("0.3")},
                         {MarginStore::Length, QStringLiteral("15")}});
    reopen(QStringLiteral("1"));
    ASSERT_EQ(margins(), (QStringList{QStringLiteral("0.4"), QStringLiteral("0.3"), QStringLiteral("15")}));
    auto *preview = window->findChild<reportwindows::AlignmentPreview *>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview, widgets::fieldByLabel(window.get(), QStringLiteral("ตัวอย่างพิมพ์ทดสอบ")));
    ASSERT_TRUE(preview->page().has_value());
    const reportwriter::DisplayPage shownPage = preview->page()->pages.at(0);
    screenshot(window.get(), QStringLiteral("TSelPolno-alignment"));

    // The real print of one policy with the same margins.
    PreviewCatcher previews;
    range(QStringLiteral("50000001"), QStringLiteral("50000001"));
    clickButton(window.get(), QStringLiteral("ตกลง"));
    ASSERT_EQ(previews.count(), 1);
    const reportwriter::DisplayPage &real = previews.last().pages.at(0);
    EXPECT_NEAR(shownPage.size.height(), 15, 1e-9);
    int outlines = 0;
    for (const reportwriter::DisplayItem &printed : real.items) {
        if (printed.kind != reportwriter::DisplayItem::Kind::Text)
            continue;
        SCOPED_TRACE(printed.name.toStdString());
        const reportwriter::DisplayItem *test = shownPage.find(printed.name);
        ASSERT_NE(test, nullptr);
        const QRectF box = outlineOf(shownPage, printed.name);
        ++outlines;
        EXPECT_NEAR(box.top(), printed.rect.top(), 0.01);
        EXPECT_NEAR(box.height(), printed.rect.height(), 0.01);
        if (printed.align == reportwriter::Align::Right)
            EXPECT_NEAR(box.right(), printed.rect.right(), 0.01);
        else
            EXPECT_NEAR(box.left(), printed.rect.left(), 0.01);
    }
    EXPECT_EQ(outlines, 54) << "every item of the full edition's schedule";
    // Two places of the form's description, with the stored margins added.
    EXPECT_NEAR(outlineOf(shownPage, QStringLiteral("QRDBText8")).topLeft().x(), 0.3 + 1.237, 0.01);
    EXPECT_NEAR(outlineOf(shownPage, QStringLiteral("QRDBText8")).top(), 0.4 + 1.523, 0.01);
    EXPECT_NEAR(outlineOf(shownPage, QStringLiteral("QRDBText49")).right(), 0.3 + 7.838, 0.01);
    QStringList corner;
    for (const reportwriter::DisplayItem &d : shownPage.items)
        if (d.name == QStringLiteral("margins"))
            corner << d.text;
    EXPECT_TRUE(corner.contains(QStringLiteral("ระยะห่าง ขอบบน ของกระดาษ 0.4 นิ้ว")));
    EXPECT_TRUE(corner.contains(QStringLiteral("ระยะห่าง ขอบซ้าย ของกระดาษ 0.3 นิ้ว")));
    EXPECT_TRUE(corner.contains(QStringLiteral("ความสูงของกระดาษ 15 นิ้ว")));

    // A margin typed moves the picture at once; a margin that is no number empties it.
    setMargin(top, QStringLiteral("0.65"));
    ASSERT_TRUE(preview->page().has_value());
    EXPECT_NEAR(outlineOf(preview->page()->pages.at(0), QStringLiteral("QRDBText8")).top(), 0.65 + 1.523, 0.01);
    // The offscreen platform does not hand the activation back after the preview.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    setMargin(left, QStringLiteral("x"));
    EXPECT_FALSE(preview->page().has_value());
    clickButton(window.get(), QStringLiteral("พิมพ์ทดสอบ"));
    EXPECT_EQ(db->messages.shown().size(), 1);
    EXPECT_TRUE(left->hasFocus());
    EXPECT_EQ(previews.count(), 1) << "nothing printed with a refused margin";
    setMargin(left, QStringLiteral("0.35"));

    QString testTitle;
    QTimer::singleShot(0, [&testTitle] {
        if (QWidget *modal = QApplication::activeModalWidget())
            testTitle = modal->windowTitle();
    });
    clickButton(window.get(), QStringLiteral("พิมพ์ทดสอบ"));
    ASSERT_EQ(previews.count(), 2);
    EXPECT_EQ(testTitle, QStringLiteral("พิมพ์ทดสอบ"));
    const reportwriter::DisplayPage &printedTest = previews.last().pages.at(0);
    EXPECT_NEAR(outlineOf(printedTest, QStringLiteral("QRDBText8")).left(), 0.35 + 1.237, 0.01);
    EXPECT_NEAR(outlineOf(printedTest, QStringLiteral("QRDBText8")).top(), 0.65 + 1.523, 0.01);
    EXPECT_EQ(stored(kScheduleValues), (QStringList{QStringLiteral("0.65"), QStringLiteral("0.35"), QStringLiteral("15")}));
    // Both rulers and their units.
    EXPECT_NE(printedTest.find(QStringLiteral("ruler:top")), nullptr);
    EXPECT_NE(printedTest.find(QStringLiteral("ruler:left")), nullptr);
    if (const QString folder = qEnvironmentVariable("QALMOTOR_SCREENSHOTS"); !folder.isEmpty())
        reportwriter::writePdf(previews.last(), folder + QStringLiteral("/alignment-schedule.pdf"));
}

TEST_F(SelPolno, TheStickerHasItsAlignmentPrintAndTheRegisterNone)
{
    open(QStringLiteral("2"));
    auto *preview = window->findChild<reportwindows::AlignmentPreview *>();
    ASSERT_TRUE(preview && preview->page().has_value());
    const reportwriter::DisplayPage &page = preview->page()->pages.at(0);
    EXPECT_NEAR(page.size.height(), 4.995, 1e-9);
    for (const auto &[name, top] : {std::pair{"QRDBText1", 0.781}, {"QRDBText2", 1.107}, {"QRDBText3", 1.432}}) {
        const QRectF box = outlineOf(page, QString::fromLatin1(name));
        EXPECT_NEAR(box.top(), 0.25 + top, 0.01) << name;
        EXPECT_NEAR(box.left(), 0.25 + 1.745, 0.01) << name;
    }
    EXPECT_TRUE(widgets::buttonByCaption(window.get(), QStringLiteral("พิมพ์ทดสอบ"))->isVisible());
    window.reset();
    db.reset();

    open(QStringLiteral("3"));
    EXPECT_FALSE(widgets::buttonByCaption(window.get(), QStringLiteral("พิมพ์ทดสอบ"))->isVisible());
    EXPECT_FALSE(window->findChild<reportwindows::AlignmentPreview *>()->isVisible());
}

TEST_F(SelPolno, EnterMovesThroughTheFields)
{
    open(QStringLiteral("1"));
    pressEnter(from);
    EXPECT_TRUE(to->hasFocus());
}

TEST(SelPolnoMenu, EachRangeCommandOpensTheDialogWithItsCode)
{
    for (const bool full : {true, false}) {
        DemoInstallation db(full);
        platform::AliasRegistry aliases;
        TMain main(aliases);
        shell::registerCommands(main);
        const struct
        {
            const char *entry;
            const char *code;
            const char *length; // the length field tells which form the dialog is for
        } items[] = {{"N18", "1", full ? "16" : "12"},
                     // the basic edition's first dialog made the store with its defaults
                     {"N25", "2", full ? "4.995" : "5"},
                     // the register: no margins
                     {full ? "N32" : "N6", "3", ""}};
        for (const auto &item : items) {
            SCOPED_TRACE(std::string(item.entry) + (full ? " full" : " basic"));
            const QString entry = QString::fromLatin1(item.entry);
            ASSERT_TRUE(main.action(entry)->isEnabled());
            QString title, length;
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<TSelPolno *>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                title = dialog->windowTitle();
                length = field<QLineEdit>(dialog, kLength)->text();
                dialog->close();
            });
            main.runCommand(entry);
            EXPECT_EQ(main.ReportCode, QString::fromLatin1(item.code));
            EXPECT_EQ(title, *item.code == '3' ? QStringLiteral("รายงานทะเบียนกรมธรรม์") : QStringLiteral("พิมพ์"));
            EXPECT_EQ(length, QString::fromLatin1(item.length));
        }
    }
}
