// The receive window driven as a person uses it: the branch picked by name, the
// table taken from the exchange disk, the final message.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "engine/dberror.h"
#include "platform/inifile.h"
#include "transfer/motorlayout.h"
#include "transfer/paradoxwriter.h"
#include "transfer/windows/timport.h"
#include "damaged_bytes.h"
#include "transfer_fixture.h"

using namespace windowtest;
using namespace transfertest;

namespace {

class ImportWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TImport>();
        showWindow(window.get());
    }
    // A sent policy: the transfer table has no BRANCH.
    static QVariantMap sent(const QString &polno)
    {
        QVariantMap row = policy(polno, QDate(2550, 5, 20));
        row.remove(u"BRANCH"_qs);
        return row;
    }
    // A table of these policies on drive A, as the disk send leaves it.
    static void diskWith(const QList<QVariantMap> &rows)
    {
        transfer::ParadoxWriter writer(platform::Paths::driveFolder(QLatin1Char('A')), transfer::motorTableName,
                                       transfer::motorColumns());
        for (const QVariantMap &row : rows)
            writer.append(row);
        writer.close();
        QFile::remove(writer.indexFilePath()); // only the data file goes to the disk
    }
    QStringList branchesOf(const QStringList &policies)
    {
        QStringList out;
        for (const QString &polno : policies)
            out << db.scalar(u"select BRANCH from MOTOR where POLNO = ?"_qs, {polno}).toString();
        return out;
    }

    DemoInstallation db;
    std::unique_ptr<TImport> window;
};

} // namespace

TEST_F(ImportWindowTest, ThePickedBranchGoesWithTheNewPoliciesAndTheDefaultPathIsNamed)
{
    EXPECT_EQ(window->windowTitle(), u"Import"_qs);
    auto *list = field<QComboBox>(window.get(), u"สาขา"_qs);
    auto *code = field<QLineEdit>(window.get(), u"รหัสสาขา"_qs);
    ASSERT_TRUE(list && code);
    const int chiangMai = list->findText(u"สาขาเชียงใหม่"_qs);
    ASSERT_GE(chiangMai, 0);
    list->setFocus();
    list->setCurrentIndex(chiangMai);
    emit list->activated(chiangMai);
    EXPECT_EQ(code->text(), u"0101"_qs);
    diskWith({sent(u"30000001"_qs), sent(u"30000002"_qs)});
    screenshot(window.get(), u"TImport"_qs);

    clickButton(window.get(), u"ตกลง"_qs);

    EXPECT_EQ(db.messages.texts(), QStringList{u"Save file form A:\\ complete"_qs});
    EXPECT_EQ(branchesOf({u"30000001"_qs, u"30000002"_qs}), (QStringList{u"0101"_qs, u"0101"_qs}));
    EXPECT_TRUE(window->isVisible()) << "OK does not close the window";
}

// No disk: the prompt repeats while OK is chosen; Cancel ends it with nothing
// imported and no further message.
TEST_F(ImportWindowTest, WithoutTheDiskCancelImportsNothing)
{
    QDir(platform::Paths::driveFolder(QLatin1Char('A'))).removeRecursively();
    db.messages.answerNext({true, false});

    clickButton(window.get(), u"ตกลง"_qs);

    const QString prompt = u"Please insert a disk into A:\\"_qs;
    EXPECT_EQ(db.messages.texts(), (QStringList{prompt, prompt}));
    EXPECT_EQ(db.scalar(u"select count(*) from MOTOR"_qs).toInt(), 0);
}

// A refused row is shown with the policy and the column; nothing is stored and the
// final message does not come.
TEST_F(ImportWindowTest, ARefusedImportIsShownAndStoresNothing)
{
    QVariantMap blank = sent(u"30000002"_qs);
    blank.remove(u"PRBPOLNO"_qs);
    diskWith({sent(u"30000001"_qs), blank});

    clickButton(window.get(), u"ตกลง"_qs);

    ASSERT_EQ(db.messages.texts().size(), 1);
    EXPECT_TRUE(db.messages.last().startsWith(u"Policy 30000002, column PRBPOLNO"_qs)) << db.messages.last().toStdString();
    EXPECT_EQ(db.scalar(u"select count(*) from MOTOR"_qs).toInt(), 0);
}

// A row the database refuses (a trigger) is told in Thai naming the policy, with
// nothing of the import stored.
TEST_F(ImportWindowTest, ARowTheDatabaseRefusesIsToldInThai)
{
    db.motor().exec(u"create trigger REFUSE_IMPORT before insert on MOTOR when new.POLNO = '30000002'"
                    " begin select raise(abort, 'refused'); end"_qs);
    diskWith({sent(u"30000001"_qs), sent(u"30000002"_qs)});

    clickButton(window.get(), u"ตกลง"_qs);

    EXPECT_EQ(db.messages.texts(), QStringList{u"รับข้อมูลกรมธรรม์ 30000002 ไม่ได้ ไม่มีข้อมูลใดของการรับครั้งนี้ถูกบันทึก\n"_qs
                                               + engine::reasonText(engine::DbErrorKind::Refused)});
    EXPECT_EQ(db.scalar(u"select count(*) from MOTOR"_qs).toInt(), 0);
}

// A damaged table on the disk: the message names the local copy as the person knows
// it, in Thai, and the policy table stays exactly as it was.
TEST_F(ImportWindowTest, ADamagedTableIsNamedAndChangesNothing)
{
    store(db.motor(), policy(u"10000001"_qs, QDate(2550, 5, 1)));
    diskWith({sent(u"30000001"_qs), sent(u"30000002"_qs), sent(u"30000003"_qs)});
    const QString onDisk = platform::Paths::driveFolder(QLatin1Char('A')) + u"/MOTOR.DB"_qs;
    QFile file(onDisk);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    const QByteArray countsMore = withRowCount(good, 4); // the blocks hold 3
    const QByteArray random = randomBytes(good.size(), 7);
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"header counts more rows than the file holds", countsMore},
        {"cut in half", good.left(good.size() / 2)},
        {"random bytes", random},
    };
    const QString before = db.scalar(u"select group_concat(POLNO || '|' || KEYDATE || '|' || coalesce(BRANCH, '')) from MOTOR"_qs).toString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db.messages.clear();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();

        clickButton(window.get(), u"ตกลง"_qs);

        ASSERT_EQ(db.messages.texts().size(), 1) << db.messages.texts().join(u" / "_qs).toStdString();
        const QString says = db.messages.last();
        EXPECT_TRUE(says.startsWith(u"แฟ้ม C:\\Qalmotor\\Transfer\\MOTOR.DB เสียหาย"_qs)) << says.toStdString();
        EXPECT_TRUE(says.endsWith(u"ไม่ได้รับข้อมูลใด ๆ จากแฟ้มนี้"_qs)) << says.toStdString();
        EXPECT_FALSE(says.contains(u"drives"_qs)) << says.toStdString();
        EXPECT_EQ(db.scalar(u"select group_concat(POLNO || '|' || KEYDATE || '|' || coalesce(BRANCH, '')) from MOTOR"_qs).toString(), before);
    }
}
