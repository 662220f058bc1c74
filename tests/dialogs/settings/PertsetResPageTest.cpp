/*
 * Drives Tpertsetfm, opened with the letter 'r', through its buttons, grids and boxes, then
 * compares the Tpertgra behind it with what was entered. The fixture fills a document, open()
 * builds a form on it, and the tests act on that form before reading the document back. Pressing
 * OK is what stores the edited grids and boxes, while deleting a custom-drawn resource takes
 * effect at once. The notify recorder takes the dialog's messages and supplies the answer to its
 * question, so a test has to set that answer before the click that asks.
 */
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/Pertsetfm.h"
#include "network/Pertgra.h"
#include "platform/Dpi.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

TRecSource Resource(const char *number, const char *name)
{
    return TRecSource(QLatin1String(number), QString::fromUtf8(name));
}

// A custom-drawn resource enters the document as a series; one segment from 0.0 to 1.0 is enough,
// since these tests look only at the resource and its flags.
TResListdt SeriesOf(const TRecSource &resource)
{
    TResListdt series;
    series.AddSegment(resource, 0.0, 1.0);
    return series;
}

class PertsetResPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A library of three, two of them shown, and two custom-drawn resources.
        for (const TRecSource &resource : {Resource("1", "钢筋"), Resource("2", "水泥"), Resource("3", "木工")})
            document.AddLibraryEntry(resource, -1.0);
        document.SetResourceSources({Resource("1", "钢筋"), Resource("2", "水泥")});
        document.SetCustomDrawSeries({SeriesOf(Resource("7", "吊车")), SeriesOf(Resource("8", "塔吊"))});
    }
    // The new form is built before the old one is released, so for a moment two forms point at the
    // same document. Pointers to widgets of the earlier form are invalid afterwards.
    void open()
    {
        form = std::make_unique<Tpertsetfm>(nullptr, QLatin1Char('r'), &document);
    }
    void click(const char *name) const
    {
        QTest::mouseClick(form->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    }
    // Names are matched in column 1 of the list and must be unique. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void select(const QString &name) const
    {
        const auto items = form->listvWorkRes->findItems(name, Qt::MatchExactly, 1);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        form->listvWorkRes->setCurrentItem(items.front());
    }
    QStringList shownNames() const
    {
        QStringList names;
        for (const TRecSource &resource : document.GetResourceSources())
            names << resource.name;
        return names;
    }

    // Members are destroyed in reverse order, so the form goes first, while the document it points
    // to and the recorder still exist.
    dpi::ScopedScreenDpi screen {96};
    NotifyRecorder messages;
    Tpertgra document;
    std::unique_ptr<Tpertsetfm> form;
};

} // namespace

TEST_F(PertsetResPage, OpeningAddsTheWorksResourcesToTheLibraryAndListsItSortedByCaption)
{
    Tpertgra sample;
    LoadSampleProject(sample);
    std::vector<TRecSource> used;
    sample.CollectWorkResources(used);
    // Without this check an empty list would let the loop over the used resources pass without
    // testing anything.
    ASSERT_FALSE(used.empty());
    // The library is emptied so that each resource found later must have been put there by opening
    // the dialog.
    sample.SetResourceLibrary(TPertReslist());
    Tpertsetfm dialog(nullptr, QLatin1Char('r'), &sample);
    // Cancelling does not take the added entries back: the lookups below run after it.
    dialog.cancalbtnClick();
    TPertRes entry;
    for (const TRecSource &resource : used)
        EXPECT_TRUE(sample.GetResourceLibrary().FindByName(resource, entry)) << resource.name.toStdString();

    std::vector<TRecSource> library;
    sample.GetResourceLibrary().GetRecSources(library);
    QTreeWidget *list = dialog.listvWorkRes;
    ASSERT_EQ(list->topLevelItemCount(), int(library.size()));
    for (int i = 1; i < list->topLevelItemCount(); ++i)
        EXPECT_LE(list->topLevelItem(i - 1)->text(0), list->topLevelItem(i)->text(0));
}

TEST_F(PertsetResPage, AddingNeedsASelectionRefusesADuplicateAndPutsTheResourceLast)
{
    open();
    // In Qt, clearing the selection does not reset the current item, so both are cleared to reach
    // the state with nothing chosen.
    form->listvWorkRes->clearSelection();
    form->listvWorkRes->setCurrentItem(nullptr);
    click("addresbut");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("请选择要画的资源！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Information);
    // Row 0 is not a resource, so two shown resources give a row count of 3. A refused addition
    // has to leave it there.
    EXPECT_EQ(form->sgShowres.RowCount(), 3);

    select(QStringLiteral("钢筋"));
    click("addresbut");
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("该资源已加入！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
    EXPECT_EQ(form->sgShowres.RowCount(), 3);

    select(QStringLiteral("木工"));
    click("addresbut");
    EXPECT_EQ(messages.messages().size(), 2u);
    ASSERT_EQ(form->sgShowres.RowCount(), 4);
    // The added resource takes the last row, and both of its flags start as "×".
    EXPECT_EQ(form->sgShowres.Row(3), (QStringList {"3", "木工", "×", "×"}));
}

TEST_F(PertsetResPage, OkStoresTheShownListInGridOrderWithTheFlags)
{
    open();
    TStringGrid &shown = form->sgShowres;
    ASSERT_EQ(shown.Row(1), (QStringList {"1", "钢筋", "×", "×"}));
    // A row moved to the top, flags set by "√" only, and a name the library lost.
    const QStringList first = shown.Row(1);
    // The first row was copied beforehand because this call overwrites it. The letter "x" in the
    // last column is not "√", so that flag must be read as off.
    shown.SetRow(1, {"2", "水泥", "√", "x"});
    shown.SetRow(2, first);
    shown.SetRowCount(4);
    shown.SetRow(3, {"9", "不在库中", "√", "√"});
    TStringGrid &custom = form->sgCusDrawres;
    ASSERT_EQ(custom.Row(1), (QStringList {"7", "吊车", "√", "×", "×"}));
    // The last three columns are draw, cumulative curve and imbalance coefficient. "×", "√", "√"
    // must therefore come back as false, true, true on the resource numbered 7.
    custom.SetRow(1, {"7", "吊车", "×", "√", "√"});
    custom.SetRowCount(4);
    custom.SetRow(3, {"99", "无", "√", "√", "√"});
    click("okbtn");

    // The grid held 水泥, 钢筋 and a name that is not in the library. The first two are stored in that
    // order and the third is dropped.
    EXPECT_EQ(shownNames(), (QStringList {"水泥", "钢筋"}));
    EXPECT_TRUE(document.GetResourceLibrary().IsCumulativeShown(Resource("2", "水泥")));
    EXPECT_FALSE(document.GetResourceLibrary().IsImbalanceShown(Resource("2", "水泥")));
    const TCusDrawRes *crane = document.GetCustomDrawResources().FindByNumber(QStringLiteral("7"));
    ASSERT_NE(crane, nullptr);
    EXPECT_FALSE(crane->draw);
    EXPECT_TRUE(crane->cumulativeCurve);
    EXPECT_TRUE(crane->imbalanceCoefficient);
    // This row was not edited, so its draw flag keeps the "√" it was opened with.
    EXPECT_TRUE(document.GetCustomDrawResources().FindByNumber(QStringLiteral("8"))->draw);
}

TEST_F(PertsetResPage, DeletingACustomResourceAsksAndOnlyYesRemovesItForGood)
{
    // rowsLeft counts row 0 as well: two custom resources give 3, and one deletion gives 2. crane
    // tells whether the resource numbered 7 is still in the document.
    struct Case
    {
        notify::Answer answer;
        int rowsLeft;
        bool crane;
    };
    for (const Case &c : {Case {notify::Answer::No, 3, true}, Case {notify::Answer::Yes, 2, false}}) {
        // Called by hand so that every turn starts with both custom resources present. The
        // modified flag is cleared after it, so a flag found set at the end comes from the dialog.
        SetUp();
        document.SetModified(false);
        open();
        form->sgCusDrawres.SetCurrentCell(1, 1);
        messages.answerWith(c.answer);
        click("delresbut");
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.last().text, QStringLiteral("真的要删除吗?删除后不可恢复！"));
        EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
        EXPECT_EQ(messages.last().buttons, notify::Buttons::YesNo);
        EXPECT_EQ(form->sgCusDrawres.RowCount(), c.rowsLeft);
        // Leaving through Cancel shows that a confirmed deletion is already in the document and is
        // not undone. After the answer No, the document must also still count as unmodified.
        click("cancalbtn");
        EXPECT_EQ(document.GetCustomDrawResources().FindByNumber(QStringLiteral("7")) != nullptr, c.crane);
        EXPECT_EQ(document.IsModified(), !c.crane);
    }
    // "除去" drops only the grid row.
    open();
    form->sgShowres.SetCurrentCell(1, 1);
    click("delselectresbut");
    EXPECT_EQ(form->sgShowres.RowCount(), 2);
    EXPECT_EQ(form->sgShowres.Cell(1, 1), QStringLiteral("水泥"));
    // OK was not pressed, so the document still lists both resources although the grid has lost
    // one.
    EXPECT_EQ(shownNames(), (QStringList {"钢筋", "水泥"}));
}

TEST_F(PertsetResPage, TimeStepAndHeightFallBackAsTheyShould)
{
    // The stored unit is not the item's index: items 0, 1 and 2 store 2, 3 and 1. With no item
    // selected (-1) the result is 3, the value set before opening.
    struct Case
    {
        int item;
        std::int32_t stored;
    };
    for (const Case &c : {Case {0, 2}, Case {1, 3}, Case {2, 1}, Case {-1, 3}}) {
        // Set again in each turn because the previous OK stored another unit and height. Unit 3
        // must open as item 1.
        document.PertgraSetRef().Resgra.TimeUnit = 3;
        document.PertgraSetRef().SetResChartHeight(31.75);
        open();
        EXPECT_EQ(form->cbbDrawresTimeprs->currentIndex(), 1);
        form->cbbDrawresTimeprs->setCurrentIndex(c.item);
        form->resheightedit->setText(QStringLiteral("40.5"));
        click("okbtn");
        EXPECT_EQ(document.PertgraSetRef().Resgra.TimeUnit, c.stored) << c.item;
        EXPECT_EQ(document.PertgraSetRef().GetResChartHeight(), 40.5);
    }
}

// A number the drawing cannot live with: "确定" names the range, the box has the focus
// and nothing is stored.
TEST_F(PertsetResPage, OkRefusesANumberOutsideItsRange)
{
    const struct
    {
        const char *box;
        const char *typed;
        const char *message;
    } cases[] = {
        {"resheightedit", "-50", "请输入 1 到 1000 之间的数字！"},
        {"resheightedit", "abc", "请输入 1 到 1000 之间的数字！"},
        {"resnuminvedit", "abc", "请输入 1 到 100 之间的整数！"},
        {"resnuminvedit", "0", "请输入 1 到 100 之间的整数！"},
        // On the explanation page, which comes to the front.
        {"editexplainwidth", "99999", "请输入 1 到 2000 之间的整数！"},
        {"edtTuliwidth", "-150", "请输入 0 到 2000 之间的数字！"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        // Known values, different from what is typed, let the checks at the end prove that a
        // refused OK stored nothing.
        document.PertgraSetRef().SetResChartHeight(31.75);
        document.PertgraSetRef().Resgra.ScaleCount = 4;
        open();
        form->show();
        auto *box = form->findChild<QLineEdit *>(QLatin1String(c.box));
        ASSERT_NE(box, nullptr);
        box->setText(QString::fromLatin1(c.typed));
        // The recorder is not emptied between cases, so the count is compared with the one before
        // the click: exactly one new message is allowed.
        const std::size_t before = messages.messages().size();
        click("okbtn");
        ASSERT_EQ(messages.messages().size(), before + 1);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        EXPECT_NE(form->result(), QDialog::Accepted);
        // focusWidget() of the form gives the child that last received setFocus, so the check does
        // not need the window to be active.
        EXPECT_EQ(form->focusWidget(), box);
        EXPECT_EQ(document.PertgraSetRef().GetResChartHeight(), 31.75);
        EXPECT_EQ(document.PertgraSetRef().Resgra.ScaleCount, 4);
        click("cancalbtn");
    }
}

// Numbers out of range on two pages at once: "确定" tells of the box whose page the
// check reaches first and gives that box the focus.
TEST_F(PertsetResPage, OkTellsOfTheFirstBrokenRangeInThePagesOrder)
{
    // The third case types into printbilixedit first, yet editexplainheight is reported: the order
    // of checking decides, not the order of typing. The first case puts resheightedit ahead of the
    // explanation boxes in the same way.
    const struct
    {
        std::vector<std::pair<const char *, const char *>> typed;
        const char *focused;
        const char *message;
    } cases[] = {
        {{{"resheightedit", "0"}, {"editexplainwidth", "0"}}, "resheightedit", "请输入 1 到 1000 之间的数字！"},
        {{{"pencriticaledit", "25"}, {"resnuminvedit", "0"}}, "pencriticaledit", "请输入 0 到 20 之间的数字！"},
        {{{"printbilixedit", "0"}, {"editexplainheight", "0"}}, "editexplainheight", "请输入 1 到 2000 之间的整数！"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.focused);
        open();
        form->show();
        for (const auto &[name, text] : c.typed)
            form->findChild<QLineEdit *>(QLatin1String(name))->setText(QLatin1String(text));
        click("okbtn");
        ASSERT_FALSE(messages.messages().empty());
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(form->focusWidget(), form->findChild<QLineEdit *>(QLatin1String(c.focused)));
        EXPECT_NE(form->result(), QDialog::Accepted);
        click("cancalbtn");
    }
}
