/*
 * Checks the legend editor, which lists bar chart entries in a grid and shows custom network line
 * styles in five numbered rows of controls. A test fills legend first and then calls open(), which
 * builds the dialog from it. Clicks change the dialog's own Items(), and OK gathers the result in
 * form->Tuli, leaving legend as it was. Grid row 0 holds the headings, so the entry at index i
 * sits in row i + 1. Adding or editing an entry opens a modal style dialog, whose answer has to be
 * queued before the click.
 */
#include "dialogs/settings/Tulieditfm.h"

#include "dialogs/settings/FmGanttStyleSet.h"
#include "foundation/widgets/LcColorBox.h"
#include "model/GanttSet.h"
#include "model/GanttgraStyle.h"
#include "support/AnswerModal.h"
#include "support/NotifyRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

TGanttTuli entry(const QString &name, std::int32_t kind)
{
    TGanttTuli item;
    item.Set(name, kind, TGanttgraStyle());
    return item;
}

// The two colours are fixed and differ from each other, so a dialog that swapped the screen and
// print boxes would fail the comparison.
TCusPertTuli lineStyle(const QString &name, std::int32_t code, std::int32_t width)
{
    TCusPertTuli item;
    item.Name = name;
    TPertLineStyle style;
    style.lineStyle = code;
    style.width = width;
    style.screenColor = 0x00FF00;
    style.printColor = 0x808080;
    item.SetLineStyle(style);
    return item;
}

QStringList namesOf(const std::vector<TGanttTuli> &items)
{
    QStringList names;
    for (const TGanttTuli &item : items)
        names << item.Name;
    return names;
}

class Tuliedit : public ::testing::Test
{
protected:
    // Calls FormShow() itself, so the controls are filled without putting the dialog on screen; a
    // test that looks at isVisible() calls show() as well.
    void open()
    {
        form = std::make_unique<TfmTuliedit>(nullptr, legend, &settings);
        form->FormShow();
    }
    template <class Widget> Widget *child(const QString &name) const
    {
        Widget *widget = form->findChild<Widget *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    void click(const char *name) const { QTest::mouseClick(child<QAbstractButton>(QLatin1String(name)), Qt::LeftButton); }
    // The controls of one row share its number as the end of their names, counted from 1: row(4,
    // "chkCusPertTuli") gives chkCusPertTuli4.
    QString row(int n, const char *control) const { return QLatin1String(control) + QString::number(n); }

    TGanttSet settings;
    TPertTuli legend;
    NotifyRecorder messages;
    std::unique_ptr<TfmTuliedit> form;
};

} // namespace

TEST_F(Tuliedit, SelectRefusesADefaultEntryThatIsListedButNotAUserEntryOfItsName)
{
    // A user entry takes the name of a default one. Select still adds the default, because the
    // entry present is of another kind: the list then holds kinds -1 and 0 under one name, and a
    // second click finds the default there and refuses.
    legend.SetGanttItems({entry(QStringLiteral("关键工作"), TfmTuliedit::UserKind)});
    open();
    auto *defaults = child<QComboBox>(QStringLiteral("cbbDefTuli"));
    ASSERT_EQ(defaults->count(), 5);
    EXPECT_EQ(defaults->itemText(0), QStringLiteral("关键工作"));
    EXPECT_EQ(defaults->currentIndex(), 0);
    click("btnSelDefTuli");
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(form->Items().size(), 2u);
    EXPECT_EQ(form->Items()[1].Kind, 0);
    EXPECT_EQ(form->ItemGrid().Row(2), (QStringList {"2", "关键工作", "0", "默认"}));
    EXPECT_EQ(form->ItemGrid().Row(1), (QStringList {"1", "关键工作", "-1", "自定义"}));
    click("btnSelDefTuli");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("该图例已存在！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
    EXPECT_EQ(form->Items().size(), 2u);
    // Column 2 carries the kind as text but has no width, so the user doesn't see it. Cell() takes
    // the column first, then the row.
    EXPECT_EQ(form->ItemGrid().ColWidth(2), 0);
    EXPECT_EQ(form->ItemGrid().Cell(2, 0), QStringLiteral("iTuliType"));
}

TEST_F(Tuliedit, NewEntryProposesANumberedNameInAStyleDialogWithOnlyTheBarStylePage)
{
    // The proposed number equals the count of entries before the click: an empty list gives 新图例0,
    // the five entries E0 to E4 give 新图例5.
    for (const int existing : {0, 5}) {
        std::vector<TGanttTuli> items;
        for (int i = 0; i < existing; ++i)
            items.push_back(entry(QStringLiteral("E%1").arg(i), TfmTuliedit::UserKind));
        legend.SetGanttItems(items);
        open();
        AnswerNextModal([existing](QWidget *modal) {
            auto *dialog = dynamic_cast<TfmGanttStyleSet *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->IsTabVisible(TfmGanttStyleSet::tabGanttstyle));
            for (const auto page :
                {TfmGanttStyleSet::tabGanttText, TfmGanttStyleSet::tabPertWorkStyle, TfmGanttStyleSet::tabXielv})
                EXPECT_FALSE(dialog->IsTabVisible(page));
            EXPECT_FALSE(dialog->lbTuli->isHidden());
            EXPECT_FALSE(dialog->edtTuliname->isHidden());
            EXPECT_TRUE(dialog->chkCusganttstyle->isHidden());
            EXPECT_TRUE(dialog->btnCusfont->isHidden());
            EXPECT_EQ(dialog->edtTuliname->text(), QStringLiteral("新图例%1").arg(existing));
            dialog->edtTuliname->setText(QStringLiteral("我的图例"));
            dialog->findChild<QLineEdit *>(QStringLiteral("Ganttheightedt"))->setText(QStringLiteral("12"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Okbut")), Qt::LeftButton);
        });
        click("btnAdd");
        ASSERT_EQ(form->Items().size(), size_t(existing + 1));
        EXPECT_EQ(form->Items().back().Name, QStringLiteral("我的图例"));
        EXPECT_EQ(form->Items().back().Kind, TfmTuliedit::UserKind);
        EXPECT_EQ(form->Items().back().Style.height, 12.0);
        EXPECT_EQ(form->ItemGrid().RowCount(), existing + 2);
    }
    // form is still the dialog from the round with five entries and now holds six; Cancel must
    // leave it at six.
    AnswerNextModal([](QWidget *modal) {
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("Cancelbut")), Qt::LeftButton);
    });
    click("btnAdd");
    EXPECT_EQ(form->Items().size(), 6u);
}

TEST_F(Tuliedit, DefaultEntriesAreNotEditedAndMovesStopAtTheEnds)
{
    legend.SetGanttItems({entry(QStringLiteral("关键工作"), 0), entry(QStringLiteral("甲"), TfmTuliedit::UserKind),
        entry(QStringLiteral("乙"), TfmTuliedit::UserKind)});
    open();
    form->SetCurrentItemRow(1);
    click("btnEditTuli");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("该图例为系统默认样式，不能编辑！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Warning);

    // Row 1 is the first entry, so moving up changes nothing. Each move down swaps neighbours and
    // takes the selection along, from row 1 to 2 to 3, so the edit in between meets the default
    // entry again and adds the second message. At row 3 of 3 a further move does nothing.
    click("btnMoveup");
    EXPECT_EQ(namesOf(form->Items()), (QStringList {"关键工作", "甲", "乙"}));
    click("btnMovedown");
    EXPECT_EQ(namesOf(form->Items()), (QStringList {"甲", "关键工作", "乙"}));
    EXPECT_EQ(form->ItemGrid().CurrentRow(), 2);
    click("btnEditTuli");
    EXPECT_EQ(messages.messages().size(), 2u);
    click("btnMovedown");
    EXPECT_EQ(form->ItemGrid().CurrentRow(), 3);
    click("btnMovedown");
    EXPECT_EQ(namesOf(form->Items()), (QStringList {"甲", "乙", "关键工作"}));

    // A user entry is edited in the style dialog.
    form->SetCurrentItemRow(1);
    AnswerNextModal([](QWidget *modal) {
        auto *dialog = dynamic_cast<TfmGanttStyleSet *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->edtTuliname->text(), QStringLiteral("甲"));
        dialog->edtTuliname->setText(QStringLiteral("丙"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Okbut")), Qt::LeftButton);
    });
    click("btnEditTuli");
    EXPECT_EQ(namesOf(form->Items()), (QStringList {"丙", "乙", "关键工作"}));

    // The selection is still on row 1, so the entry just renamed goes, and without a question: the
    // message count stays at 2.
    click("btnDel");
    EXPECT_EQ(namesOf(form->Items()), (QStringList {"乙", "关键工作"}));
    EXPECT_EQ(messages.messages().size(), 2u);
    click("btnOk");
    EXPECT_EQ(namesOf(form->Tuli.GetGanttItems()), (QStringList {"乙", "关键工作"}));
    // The caller's legend keeps the names and order it had at opening; whoever opens the dialog
    // has to fetch the result from form->Tuli.
    EXPECT_EQ(namesOf(legend.GetGanttItems()), (QStringList {"关键工作", "甲", "乙"}));
}

TEST_F(Tuliedit, NetworkPageShowsFiveCustomStylesAndOkKeepsTheCheckedRows)
{
    std::vector<TCusPertTuli> styles;
    // Seven styles meet five rows, so S6 and S7 have no controls. Style 2 gets code 5 and the
    // others code 1, which gives its combo box a different text, and each width equals the style's
    // number.
    for (int i = 1; i <= 7; ++i)
        styles.push_back(lineStyle(QStringLiteral("S%1").arg(i), i == 2 ? 5 : 1, i));
    legend.CusItems = styles;
    legend.ShowDummy = true;
    open();
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(child<QCheckBox>(row(n, "chkCusPertTuli"))->isChecked());
        EXPECT_EQ(child<QLineEdit>(row(n, "edtCusPertTuli"))->text(), QStringLiteral("S%1").arg(n));
        EXPECT_EQ(child<QLineEdit>(row(n, "edtLineWidth"))->text(), QString::number(n));
        EXPECT_EQ(child<TLcColorBox>(row(n, "clboxSLine"))->Selected(), 0x00FF00);
        EXPECT_EQ(child<TLcColorBox>(row(n, "clboxPLine"))->Selected(), 0x808080);
    }
    EXPECT_EQ(child<QComboBox>(row(2, "cbbCusPertTuli"))->currentText(), QStringLiteral("不绘制"));
    EXPECT_EQ(child<QComboBox>(row(1, "cbbCusPertTuli"))->currentText(), QStringLiteral("破折线"));
    EXPECT_TRUE(child<QCheckBox>(QStringLiteral("chkFlaseWork"))->isChecked());
    child<QCheckBox>(row(4, "chkCusPertTuli"))->setChecked(false);
    child<QCheckBox>(QStringLiteral("chkCritical"))->setChecked(false);
    click("btnOk");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Seven styles come down to four: row 4 is unchecked, and S6 and S7 are not carried past the
    // five rows. The kept rows close up, so S5 with its width of 5 lands at index 3.
    ASSERT_EQ(form->Tuli.CusItems.size(), 4u);
    const QStringList expected {"S1", "S2", "S3", "S5"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(form->Tuli.CusItems[i].Name, expected[qsizetype(i)]);
    EXPECT_EQ(form->Tuli.CusItems[1].GetLineStyle().lineStyle, 5);
    EXPECT_EQ(form->Tuli.CusItems[0].GetLineStyle().lineStyle, 1);
    EXPECT_EQ(form->Tuli.CusItems[3].GetLineStyle().width, 5);
    EXPECT_FALSE(form->Tuli.ShowCritical);
    EXPECT_TRUE(form->Tuli.ShowDummy);
}

TEST_F(Tuliedit, UncheckingTheSecondOfThreeStylesLeavesTheFirstAndTheThird)
{
    legend.CusItems = {lineStyle("A", 0, 1), lineStyle("B", 1, 2), lineStyle("C", 2, 3)};
    open();
    EXPECT_FALSE(child<QCheckBox>(row(4, "chkCusPertTuli"))->isChecked());
    EXPECT_EQ(child<QLineEdit>(row(4, "edtCusPertTuli"))->text(), QStringLiteral("自定义样式4"));
    child<QCheckBox>(row(2, "chkCusPertTuli"))->setChecked(false);
    click("btnOk");
    ASSERT_EQ(form->Tuli.CusItems.size(), 2u);
    EXPECT_EQ(form->Tuli.CusItems[0].Name, QStringLiteral("A"));
    EXPECT_EQ(form->Tuli.CusItems[1].Name, QStringLiteral("C"));
    // C moved from index 2 to index 1 and kept its code 2: a style is read from its own row, not
    // from the position it ends up in.
    EXPECT_EQ(form->Tuli.CusItems[1].GetLineStyle().lineStyle, 2);
}

TEST_F(Tuliedit, WidthsBecomeOneWhenLeftBlankAndAWidthThatIsNoWholeNumberKeepsTheDialogOpen)
{
    legend.CusItems = {lineStyle("A", 0, 3)};
    open();
    form->show();
    auto *width = child<QLineEdit>(row(1, "edtLineWidth"));
    width->setText(QStringLiteral("  "));
    // Runs the exit handler for row 1 directly, without moving the focus. Spaces alone count as
    // blank and become 1.
    form->edtLineWidth1Exit(1);
    EXPECT_EQ(width->text(), QStringLiteral("1"));
    width->setText(QStringLiteral("12.5"));
    click("btnOk");
    ASSERT_EQ(messages.messages().size(), 1u);
    // OK reads the width as a whole number, so 12.5 is refused rather than rounded, with one
    // message and the dialog still open.
    EXPECT_EQ(messages.last().text, QStringLiteral("'12.5' is not a valid integer value"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(legend.CusItems[0].GetLineStyle().width, 3);
    form->close();
}
