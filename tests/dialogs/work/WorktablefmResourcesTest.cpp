/*
 * Works the resources page of the work dialog by typing into its boxes and clicking its buttons,
 * then compares the dialog's list of lines, the grid and the document's resource library. The
 * fixture puts one known resource into the library and opens the dialog for adding. A saved line
 * stays in the dialog's own list until ValidateAndApply writes it into the work, whereas a name
 * new to the library is entered there without waiting for OK.
 */
#include "WorkDialogFixture.h"

#include "foundation/widgets/StringGridView.h"
#include "model/PertReslist.h"
#include "model/Workdata.h"

#include <QGroupBox>
#include <QPushButton>

namespace {

class WorkResources : public WorkDialog
{
public:
    void SetUp() override
    {
        // The one definition known beforehand. The tests type a different category and unit for
        // this name to see which side wins.
        TRecSource known(QStringLiteral("R1"), QStringLiteral("钢管"), QStringLiteral("机具"));
        known.unit = QStringLiteral("t");
        doc.AddLibraryResource(known);
        open(0);
    }
    void enter(const QString &name, const QString &category, const QString &unit, const QString &quantity)
    {
        control("edtResName")->setText(name);
        control<QComboBox>("cbbResLeibie")->setEditText(category);
        control<QComboBox>("cbbResUnit")->setEditText(unit);
        control("edtResSL")->setText(quantity);
    }
    void click(const char *name) { control<QPushButton>(name)->click(); }
    // Goes through a whole input: open, fill, save, close. The cancel at the end closes the input
    // and leaves the saved line in the list.
    void add(const QString &name, const QString &quantity = QStringLiteral("1"))
    {
        click("btnAdd");
        enter(name, QStringLiteral("材料"), QStringLiteral("kg"), quantity);
        click("btnSave");
        click("btnCancelResEdit");
    }
    TStringGrid &grid() const { return control<TStringGridView>("gridWorkRes")->Model(); }
    const TWorkReslist &lines() const { return dialog->ResourceList(); }
};

TEST_F(WorkResources, SavedLinesTakeTheLibrarysDefinitionOrEnterTheLibrary)
{
    struct Case
    {
        QString name;
        QString category; // stored
        QString unit;
        bool wasInLibrary;
    };
    // Both names are typed with 设备 and m³. 钢管 must come back as 机具 and t, because the library's
    // definition wins; 水泥 is unknown there and keeps what was typed.
    const Case cases[] = {{QStringLiteral("钢管"), QStringLiteral("机具"), QStringLiteral("t"), true},
        {QStringLiteral("水泥"), QStringLiteral("设备"), QStringLiteral("m³"), false}};
    for (const Case &each : cases) {
        click("btnAdd");
        enter(each.name, QStringLiteral("设备"), QStringLiteral("m³"), QStringLiteral("abc"));
        click("btnSave");
        TWorkRes line;
        ASSERT_TRUE(lines().FindByName(line, TRecSource(each.name))) << each.name.toStdString();
        EXPECT_EQ(line.resource.category, each.category);
        EXPECT_EQ(line.resource.unit, each.unit);
        EXPECT_DOUBLE_EQ(line.resource.GetQuantity(), 0.0) << "a quantity that is no number";
        TPertRes entry;
        EXPECT_TRUE(doc.GetResourceLibrary().FindByName(TRecSource(each.name), entry));
        if (each.wasInLibrary)
            EXPECT_EQ(line.resource.id, entry.resource.id);
        click("btnCancelResEdit");
    }
    dialog->reject();
    TPertRes entry;
    EXPECT_TRUE(doc.GetResourceLibrary().FindByName(TRecSource(QStringLiteral("水泥")), entry)) << "stays after cancel";
}

TEST_F(WorkResources, DuplicatesAreRefused)
{
    add(QStringLiteral("钢筋"));
    add(QStringLiteral("砂"));
    click("btnAdd");
    // Category, unit and quantity differ from the saved line, so the equal name alone causes the
    // refusal.
    enter(QStringLiteral("钢筋"), {}, {}, QStringLiteral("2"));
    click("btnSave");
    EXPECT_EQ(lastText(), QStringLiteral("该资源已添加！"));
    EXPECT_EQ(lastCaption(), QStringLiteral("提示"));
    EXPECT_EQ(lines().Count(), 2);
    click("btnCancelResEdit");

    // Row 2 is the second line: grid rows count from 1 under the heading, list entries from 0,
    // hence At(1) below.
    grid().SetCurrentCell(0, 2);
    click("btnEdit");
    EXPECT_EQ(control("edtResName")->text(), QStringLiteral("砂"));
    control("edtResName")->setText(QStringLiteral("钢筋"));
    click("btnSave");
    EXPECT_EQ(lastText(), QStringLiteral("资源修改重复！"));
    // The refused edit leaves the input open, so a new name can be saved without clicking btnEdit
    // again.
    control("edtResName")->setText(QStringLiteral("石子"));
    click("btnSave");
    EXPECT_EQ(lines().At(1).resource.name, QStringLiteral("石子"));
}

TEST_F(WorkResources, DeletingAsksAndSelectsTheNewLastRow)
{
    add(QStringLiteral("钢筋"));
    add(QStringLiteral("砂"));
    grid().SetCurrentCell(0, 2);
    // The answer has to be set before the click, because the question is asked and answered inside
    // it.
    messages.answerWith(notify::Answer::No);
    click("btnDel");
    EXPECT_EQ(lastText(), QStringLiteral("是否删除'砂'?"));
    EXPECT_EQ(lastCaption(), QStringLiteral("警告"));
    EXPECT_EQ(lines().Count(), 2);
    messages.answerWith(notify::Answer::Yes);
    click("btnDel");
    EXPECT_EQ(lines().Count(), 1);
    // Row 2 was current and is gone, so the selection moves up to row 1.
    EXPECT_EQ(grid().CurrentRow(), 1);
}

TEST_F(WorkResources, TheInputOpensOnlyForAddingOrEditing)
{
    EXPECT_FALSE(control<QGroupBox>("grpInput")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnSave")->isEnabled());
    click("btnEdit");
    EXPECT_FALSE(control<QGroupBox>("grpInput")->isEnabled()) << "no line to edit";
    click("btnAdd");
    EXPECT_TRUE(control<QGroupBox>("grpInput")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnDel")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnEdit")->isEnabled());
}

TEST_F(WorkResources, OkWritesTheLinesIntoTheWork)
{
    loadSample();
    Tedge *edited = works().front();
    open(7, edited);
    const int before = edited->GetWorkData()->GetResList().Count();
    add(QStringLiteral("新资源甲"), QStringLiteral("12"));
    EXPECT_TRUE(dialog->ValidateAndApply());
    TWorkRes line;
    // Looks in the work's own list, not the dialog's, to show that the line was carried over.
    ASSERT_TRUE(edited->GetWorkData()->GetResList().FindByName(line, TRecSource(QStringLiteral("新资源甲"))));
    EXPECT_DOUBLE_EQ(line.resource.GetQuantity(), 12.0);
    EXPECT_EQ(edited->GetWorkData()->GetResList().Count(), before + 1);
}

} // namespace
