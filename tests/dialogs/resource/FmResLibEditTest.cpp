/*
 * Exercises TfmResLibEdit on the resource library of a sample project and on the material
 * dictionary beside it. The fixture writes an empty dictionary and loads the project; makeDialog
 * then opens the editor and keeps pointers to its controls, which the helpers use to select, type
 * and click. The dialog moves between browsing, adding and editing, and a save acts according to
 * that mode on the library, the grid, the dictionary and the document's modified flag. Resources
 * that works use but the library lacks are appended again on opening and on leaving an input mode,
 * without marking the document.
 */
#include "dialogs/resource/FmResLibEdit.h"

#include "dialogs/work/WordbookAutoSch.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/widgets/StringGridView.h"
#include "gantt/Gantt.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/PainterCanvas.h"
#include "platform/SystemColors.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"
#include "support/WordbookFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString Materials = QStringLiteral("cltable");
// The words shown for a maximum of -1, the stored form of no limit.
const QString NoLimit = QStringLiteral("不限量");

// The editor over the sample project, whose library holds 木工 (25), 钢筋工 (15),
// 商品混凝土 (no limit) and 塔吊 (1), all used by works, and an empty material dictionary.
class ResourceLibraryEditor : public ::testing::Test
{
protected:
    ResourceLibraryEditor()
    {
        WriteWordbook(files.materials(), Materials, {});
        LoadSampleProject(doc);
    }

    // The control pointers belong to the dialog made last. They are invalid once that dialog is
    // destroyed, so a test that needs them keeps the returned pointer alive.
    std::unique_ptr<TfmResLibEdit> makeDialog()
    {
        auto dialog = std::make_unique<TfmResLibEdit>(nullptr, &header);
        grid = dialog->findChild<TStringGridView *>(QStringLiteral("gridPertRes"));
        category = dialog->findChild<QComboBox *>(QStringLiteral("cbbResLeibie"));
        unit = dialog->findChild<QComboBox *>(QStringLiteral("cbbResUnit"));
        limit = dialog->findChild<QLineEdit *>(QStringLiteral("edtReslimit"));
        seqId = dialog->findChild<QLineEdit *>(QStringLiteral("edtSeqid"));
        return dialog;
    }

    static QPushButton *button(const TfmResLibEdit &dialog, const char *name)
    {
        return dialog.findChild<QPushButton *>(QLatin1String(name));
    }

    // QPushButton::click does nothing on a disabled button, so the mode has to be right before a
    // test presses one.
    static void click(const TfmResLibEdit &dialog, const char *name) { button(dialog, name)->click(); }

    // Row 0 is the heading; library entry n is on row n, counted from 1.
    void select(int row) { grid->setCurrentCell(row, 0); }

    // Sets the fields from code, which works even while the input group is disabled; the browsing
    // test relies on that.
    void type(TfmResLibEdit &dialog, const QString &name, const QString &kind, const QString &unitText,
        const QString &limitText)
    {
        dialog.NameBox()->SetHostText(name);
        category->setEditText(kind);
        unit->setEditText(unitText);
        limit->setText(limitText);
    }

    QStringList libraryNames() const
    {
        QStringList names;
        for (const TPertRes &entry : doc.GetResourceLibrary().Entries())
            names << entry.resource.name;
        return names;
    }

    const TPertRes &entry(const QString &name) const
    {
        for (const TPertRes &each : doc.GetResourceLibrary().Entries())
            if (each.resource.name == name)
                return each;
        // An unknown name ends the test with this exception, as there is no entry to return a
        // reference to.
        throw std::runtime_error("no entry " + name.toStdString());
    }

    ScopedProgramFiles files;
    NotifyRecorder messages;
    // The header holds the address of the document and is therefore declared after it.
    Tpertgra doc;
    TPertHeader header {&doc};
    TStringGridView *grid = nullptr;
    QComboBox *category = nullptr;
    QComboBox *unit = nullptr;
    QLineEdit *limit = nullptr;
    QLineEdit *seqId = nullptr;
};

TEST_F(ResourceLibraryEditor, OpeningAndExitAppendTheWorksMissingResourcesWithoutMarkingTheDocument)
{
    // Takes an entry out of the library while works still use it, the state that opening the
    // dialog has to repair.
    ASSERT_TRUE(doc.EditResourceLibrary(
        [](TPertReslist &library) { return library.RemoveByName(TRecSource(QStringLiteral("塔吊"))); }));
    auto dialog = makeDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("资源库"));
    // The name box searches the materials, right of its label.
    const QWidget *label = dialog->findChild<QWidget *>(QStringLiteral("lblResName"));
    ASSERT_NE(dialog->NameBox(), nullptr);
    EXPECT_EQ(dialog->NameBox()->Wordbook().TableName(), Materials);
    EXPECT_EQ(dialog->NameBox()->pos(), QPoint(label->x() + label->width() + 4, label->y() - 4));
    EXPECT_EQ(dialog->NameBox()->width() + dialog->NameBox()->height(), 450);
    EXPECT_EQ(libraryNames(), (QStringList {"木工", "钢筋工", "商品混凝土", "塔吊"}));
    // The limit of 1 went with the removed entry. The name and unit come back from the works, the
    // maximum as no limit.
    EXPECT_DOUBLE_EQ(entry(QStringLiteral("塔吊")).maxAvailable, -1.0);
    // Neither EditResourceLibrary nor the repair on opening marks the document.
    EXPECT_FALSE(doc.IsModified());
    const TStringGrid &cells = dialog->Grid();
    ASSERT_EQ(cells.RowCount(), 5);
    EXPECT_EQ(cells.Row(0), (QStringList {"类别", "资源名称及规格", "单位", "最大可用量", "SeqId"}));
    // The SeqId column has width 0: it holds the entry's position without showing it.
    const int widths[] = {100, 300, 100, 120, 0};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(cells.ColWidth(col), widths[col]);
    EXPECT_EQ(cells.Row(1), (QStringList {"人力", "木工", "工日", "25", "1"}));
    EXPECT_EQ(cells.Row(3), (QStringList {"材料", "商品混凝土", "m3", NoLimit, "3"}));
    EXPECT_EQ(cells.Row(4), (QStringList {"设备", "塔吊", "台班", NoLimit, "4"}));

    // Removes another entry behind the open dialog. Entering and cancelling the adding mode brings
    // it back, now at the end of the library and no longer at its old first place.
    ASSERT_TRUE(doc.EditResourceLibrary(
        [](TPertReslist &library) { return library.RemoveByName(TRecSource(QStringLiteral("木工"))); }));
    select(2);
    click(*dialog, "btnAdd");
    click(*dialog, "btnCancel");
    EXPECT_EQ(libraryNames(), (QStringList {"钢筋工", "商品混凝土", "塔吊", "木工"}));
    EXPECT_EQ(dialog->Grid().CurrentRow(), 2);
    EXPECT_EQ(dialog->InputMode(), TfmResLibEdit::TInputMode::Browsing);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ResourceLibraryEditor, SavingInAddingMode)
{
    // The cases share one dialog and one library, so accepted entries pile up. A category of
    // blanks counts as none. " 木工" is accepted beside "木工" because the leading blank makes it a
    // different name. A limit that is no number, or is empty, is stored as -1.
    const struct
    {
        QString name;
        QString kind;
        QString limitText;
        QString message; // empty: accepted
        double stored;
        QString shown;
    } cases[] = {
        {QStringLiteral("钢管"), QStringLiteral("  "), QStringLiteral("5"), QStringLiteral("请选择资源的类别!"), 0, {}},
        {QStringLiteral("木工"), QStringLiteral("人力"), QStringLiteral("5"), QStringLiteral("该资源已存在！"), 0, {}},
        {QStringLiteral(" 木工"), QStringLiteral("人力"), QStringLiteral("5"), {}, 5.0, QStringLiteral("5")},
        {QStringLiteral("钢管"), QStringLiteral("材料"), QStringLiteral("12.5"), {}, 12.5, QStringLiteral("12.5")},
        {QStringLiteral("模板"), QStringLiteral("材料"), QStringLiteral("abc"), {}, -1.0, NoLimit},
        {QStringLiteral("砂浆"), QStringLiteral("材料"), QString(), {}, -1.0, NoLimit},
    };
    auto dialog = makeDialog();
    click(*dialog, "btnAdd");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + "/" + c.limitText.toStdString());
        // Records the messages of this case alone, so that the counts start from zero each time.
        NotifyRecorder told;
        doc.SetModified(false);
        const QStringList before = libraryNames();
        type(*dialog, c.name, c.kind, QStringLiteral("t"), c.limitText);
        click(*dialog, "btnSave");
        // The mode stays the same after a refusal and after a save, so the next case can go on
        // typing without pressing btnAdd again.
        EXPECT_EQ(dialog->InputMode(), TfmResLibEdit::TInputMode::Adding);
        if (!c.message.isEmpty()) {
            ASSERT_EQ(told.messages().size(), 1u);
            EXPECT_EQ(told.last().text, c.message);
            EXPECT_EQ(told.last().caption, QStringLiteral("提示"));
            // The two refusals differ in form: the missing category is a topmost information, the
            // duplicate name a plain warning.
            const bool noCategory = c.message.startsWith(QStringLiteral("请选择"));
            EXPECT_EQ(told.last().icon, noCategory ? notify::Icon::Information : notify::Icon::Warning);
            EXPECT_EQ(told.last().topmost, noCategory);
            EXPECT_EQ(libraryNames(), before);
            EXPECT_FALSE(doc.IsModified());
            continue;
        }
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(libraryNames(), before + QStringList {c.name});
        EXPECT_DOUBLE_EQ(entry(c.name).maxAvailable, c.stored);
        EXPECT_EQ(entry(c.name).resource.category, c.kind);
        EXPECT_EQ(entry(c.name).resource.unit, QStringLiteral("t"));
        EXPECT_TRUE(doc.IsModified());
        // The heading is row 0, so the last row number equals the SeqId of the new entry: after
        // the first accepted case there are five entries and the row is 5.
        const int row = dialog->Grid().RowCount() - 1;
        EXPECT_EQ(dialog->Grid().Row(row), (QStringList {c.kind, c.name, "t", c.shown, QString::number(row)}));
        // An accepted entry is also added to the material dictionary, as its last row.
        const std::vector<TWordbookRow> stored = ReadWordbook(files.materials(), Materials);
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(stored.back().name, c.name);
        EXPECT_EQ(stored.back().category, c.kind);
        EXPECT_EQ(stored.back().unit, QStringLiteral("t"));
        // The fields keep what was typed.
        EXPECT_EQ(dialog->NameBox()->text(), c.name);
    }
}

TEST_F(ResourceLibraryEditor, SavingInEditingMode)
{
    std::vector<TGanttShowData> columns = doc.GetGantt().GetColumns();
    // The constructor takes index then kind: two usage columns of kind -2 and -3 that name the
    // concrete in their text lines.
    TGanttShowData total(1, -2);
    total.SetTextLines({QStringLiteral("商品混凝土")});
    TGanttShowData daily(1, -3);
    daily.SetTextLines({QStringLiteral("商品混凝土")});
    columns.push_back(total);
    columns.push_back(daily);
    doc.GetGantt().SetColumns(columns);
    // Reads the last two columns afresh on each call, since a save may change their kinds in the
    // chart.
    auto kinds = [&] {
        const std::vector<TGanttShowData> list = doc.GetGantt().GetColumns();
        return std::pair(list[list.size() - 2].kind, list.back().kind);
    };

    auto dialog = makeDialog();
    select(3);
    click(*dialog, "btnEdit");
    EXPECT_EQ(seqId->text(), QStringLiteral("3"));
    EXPECT_EQ(category->currentText(), QStringLiteral("材料"));
    EXPECT_EQ(dialog->NameBox()->text(), QStringLiteral("商品混凝土"));
    EXPECT_EQ(unit->currentText(), QStringLiteral("m3"));
    EXPECT_EQ(limit->text(), NoLimit);

    // The words of no limit save as no limit; the category switches the usage columns.
    category->setEditText(QStringLiteral("人力"));
    click(*dialog, "btnSave");
    EXPECT_TRUE(messages.empty());
    EXPECT_DOUBLE_EQ(entry(QStringLiteral("商品混凝土")).maxAvailable, -1.0);
    // Under the category "人力" the kinds -2 and -3 become -4 and -5; the return to "材料" below turns
    // them back.
    EXPECT_EQ(kinds(), std::pair(-4, -5));
    EXPECT_TRUE(doc.IsModified());
    // The save updates the list but keeps the edited row current and the mode in editing, so the
    // next change can be saved at once.
    EXPECT_EQ(dialog->Grid().CurrentRow(), 3);
    EXPECT_EQ(dialog->InputMode(), TfmResLibEdit::TInputMode::Editing);
    category->setEditText(QStringLiteral("材料"));
    click(*dialog, "btnSave");
    EXPECT_EQ(kinds(), std::pair(-2, -3));

    // Renaming onto another entry is refused.
    doc.SetModified(false);
    // The dialog is still editing entry 3, so this name collides with entry 1.
    dialog->NameBox()->SetHostText(QStringLiteral("木工"));
    click(*dialog, "btnSave");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("资源修改重复！"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
    EXPECT_EQ(libraryNames(), (QStringList {"木工", "钢筋工", "商品混凝土", "塔吊"}));
    EXPECT_FALSE(doc.IsModified());

    // An unchanged name always saves; the definition is taken whole, number and price reset.
    ASSERT_EQ(entry(QStringLiteral("木工")).resource.GetNumber(), QStringLiteral("R001"));
    // Pressing btnEdit while already editing loads the fields of the newly selected row. Without
    // it they would still hold the refused rename of entry 3.
    select(1);
    click(*dialog, "btnEdit");
    limit->setText(QStringLiteral("30"));
    click(*dialog, "btnSave");
    // Still the one message of the refused rename; this save adds none.
    EXPECT_EQ(messages.messages().size(), 1u);
    const TPertRes &carpenters = entry(QStringLiteral("木工"));
    EXPECT_DOUBLE_EQ(carpenters.maxAvailable, 30.0);
    // The number was "R001" before. The dialog has no value for number and price, so the save
    // replaces them with "0" and 0.
    EXPECT_EQ(carpenters.resource.GetNumber(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(carpenters.resource.unitPrice, 0.0);
    EXPECT_EQ(dialog->Grid().Row(1), (QStringList {"人力", "木工", "工日", "30", "1"}));
    // Saving in editing mode writes to the dictionary as well.
    const TWordbookRow stored = ReadWordbook(files.materials(), Materials).back();
    EXPECT_EQ(QStringList({stored.name, stored.category, stored.unit}), (QStringList {"木工", "人力", "工日"}));
}

TEST_F(ResourceLibraryEditor, TheEnabledControlsShowTheInputMode)
{
    using Mode = TfmResLibEdit::TInputMode;
    // Each row gives the button that enters a mode and the controls expected to be enabled in it.
    // Adding and editing disable each other's button and the delete button.
    const struct
    {
        Mode mode;
        const char *press;
        bool add, edit, save, del, cancel, input;
    } cases[] = {
        {Mode::Browsing, "btnCancel", true, true, false, true, true, false},
        {Mode::Adding, "btnAdd", true, false, true, false, true, true},
        {Mode::Editing, "btnEdit", false, true, true, false, true, true},
    };
    auto dialog = makeDialog();
    auto *input = dialog->findChild<QGroupBox *>(QStringLiteral("grpInput"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.press);
        // Goes back to browsing first, because btnEdit is disabled while adding and the click
        // after this one would have no effect.
        click(*dialog, "btnCancel");
        click(*dialog, c.press);
        EXPECT_EQ(dialog->InputMode(), c.mode);
        EXPECT_EQ(button(*dialog, "btnAdd")->isEnabled(), c.add);
        EXPECT_EQ(button(*dialog, "btnEdit")->isEnabled(), c.edit);
        EXPECT_EQ(button(*dialog, "btnSave")->isEnabled(), c.save);
        EXPECT_EQ(button(*dialog, "btnDel")->isEnabled(), c.del);
        EXPECT_EQ(button(*dialog, "btnCancel")->isEnabled(), c.cancel);
        EXPECT_EQ(input->isEnabled(), c.input);
        // Compared in both directions: the input group has this background exactly when it is
        // enabled.
        EXPECT_EQ(input->palette().color(QPalette::Window) == colors::toQColor(0xC0DCC0), c.input);
    }
    // Browsing: the input cannot be saved, whatever it holds.
    click(*dialog, "btnCancel");
    type(*dialog, QStringLiteral("钢管"), QStringLiteral("材料"), QStringLiteral("t"), QStringLiteral("1"));
    // The save button is disabled while browsing, so the handler is called directly to show that
    // it checks the mode itself.
    dialog->btnSaveClick();
    EXPECT_EQ(libraryNames().size(), 4);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ResourceLibraryEditor, MovesAtTheEndsChangeNothingAndDeletedResourcesComeBackFromTheWorks)
{
    const QStringList original {"木工", "钢筋工", "商品混凝土", "塔吊"};
    auto dialog = makeDialog();
    // Row 1 is the first entry and row 4 the last; btnMoveUp and btn1, which moves down, have
    // nowhere to take them.
    select(1);
    click(*dialog, "btnMoveUp");
    select(4);
    click(*dialog, "btn1");
    EXPECT_EQ(libraryNames(), original);
    EXPECT_FALSE(doc.IsModified());

    select(2);
    click(*dialog, "btnMoveUp");
    EXPECT_EQ(libraryNames(), (QStringList {"钢筋工", "木工", "商品混凝土", "塔吊"}));
    // The selection follows the moved entry from row 2 to row 1. The next click on btn1 therefore
    // moves the same entry back.
    EXPECT_EQ(dialog->Grid().CurrentRow(), 1);
    click(*dialog, "btn1");
    EXPECT_EQ(libraryNames(), original);
    EXPECT_EQ(dialog->Grid().CurrentRow(), 2);
    EXPECT_TRUE(doc.IsModified());

    std::vector<Tedge *> works;
    doc.CollectAllEdges(works);
    auto craneLines = [&] {
        int count = 0;
        for (const Tedge *work : works) {
            // Holds the resource list in a local so that its lines stay valid throughout the loop.
            const TWorkReslist resources = work->GetWorkData()->GetResList();
            for (const TWorkRes &line : resources.Lines())
                count += line.resource.name == QStringLiteral("塔吊") ? 1 : 0;
        }
        return count;
    };
    const int lines = craneLines();
    ASSERT_GT(lines, 0);
    // The answer No comes first, so the entry is still there to be deleted in the round with Yes.
    for (notify::Answer answer : {notify::Answer::No, notify::Answer::Yes}) {
        doc.SetModified(false);
        NotifyRecorder asked;
        asked.answerWith(answer);
        select(4);
        click(*dialog, "btnDel");
        ASSERT_EQ(asked.messages().size(), 1u);
        EXPECT_EQ(asked.last().text, QStringLiteral("是否删除当前记录?"));
        EXPECT_EQ(asked.last().caption, QStringLiteral("提示"));
        EXPECT_EQ(asked.last().buttons, notify::Buttons::YesNo);
        const bool deleted = answer == notify::Answer::Yes;
        // The crane is the last of the four entries, so the first three remain.
        EXPECT_EQ(libraryNames(), deleted ? original.mid(0, 3) : original);
        EXPECT_EQ(doc.IsModified(), deleted);
    }
    // Deleting touches the library alone. The works keep their crane lines, and from these the
    // reopened dialog restores the entry, at the end where it stood before.
    EXPECT_EQ(craneLines(), lines);
    dialog = makeDialog();
    EXPECT_EQ(libraryNames(), original);
}

// Enter on the list and on the limit box moves no entry and leaves the project as it was.
TEST_F(ResourceLibraryEditor, EnterMovesNothing)
{
    auto dialog = makeDialog();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    // Keyboard focus needs an active window, so the test waits for activation before it sends
    // keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    const QStringList before = libraryNames();
    select(2);
    doc.SetModified(false);
    for (QWidget *target : {static_cast<QWidget *>(grid), static_cast<QWidget *>(limit)}) {
        SCOPED_TRACE(target->objectName().toStdString());
        target->setFocus();
        // Push buttons in a QDialog are auto-default unless told otherwise, so Return could press
        // one of them and move an entry.
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(libraryNames(), before);
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(ResourceLibraryEditor, ADamagedOrMissingDictionaryCostsOnlyTheSuggestion)
{
    for (bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        QFile::remove(files.materials());
        if (damaged) {
            QFile file(files.materials());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Fills the file with bytes that are no database, so the dictionary exists but cannot
            // be read.
            file.write(QByteArray(2048, 'x'));
        }
        auto dialog = makeDialog();
        click(*dialog, "btnAdd");
        // The document is shared by both rounds and already holds "钢管" in the second, where the
        // same name would be refused as a duplicate.
        const QString name = damaged ? QStringLiteral("钢管") : QStringLiteral("扣件");
        type(*dialog, name, QStringLiteral("材料"), QStringLiteral("t"), QStringLiteral("1"));
        click(*dialog, "btnSave");
        EXPECT_TRUE(libraryNames().contains(name));
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(ResourceLibraryEditor, AnEmptyLibraryShowsTheHeaderAloneAndNothingToEdit)
{
    // A document without works gives the dialog nothing to append, so the library stays empty.
    Tpertgra empty;
    TPertHeader emptyHeader(&empty);
    TfmResLibEdit dialog(nullptr, &emptyHeader);
    EXPECT_EQ(dialog.Grid().RowCount(), 1);
    // Cell takes the column first: column 1 of the heading row.
    EXPECT_EQ(dialog.Grid().Cell(1, 0), QStringLiteral("资源名称及规格"));
    click(dialog, "btnEdit");
    EXPECT_EQ(dialog.InputMode(), TfmResLibEdit::TInputMode::Browsing);
    click(dialog, "btnDel");
    click(dialog, "btnMoveUp");
    // Deleting with no entry selected does not even ask for confirmation.
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(empty.IsModified());
}

TEST_F(ResourceLibraryEditor, CellsAreDrawnInTheColoursOfTheirRole)
{
    auto dialog = makeDialog();
    select(2);
    click(*dialog, "btnEdit");
    ASSERT_EQ(seqId->text(), QStringLiteral("2"));
    // Makes row 3 current while the dialog still edits entry 2, so the two roles fall on different
    // rows.
    select(3);
    // The heading has the button colour, and the edited row 2 keeps its own colour in both columns
    // tested. On the current row 3 just column 0 is highlighted; column 1 looks the same there as
    // on row 1.
    const struct
    {
        int col, row;
        std::int32_t colour;
    } cases[] = {
        {0, 0, colors::BtnFace},
        {3, 0, colors::BtnFace},
        {0, 2, 0xC0DCC0},
        {3, 2, 0xC0DCC0},
        {0, 3, 15780518},
        {1, 3, colors::InfoBk},
        {1, 1, colors::InfoBk},
        {0, 4, gridcolors::White},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        TPainterCanvas canvas(QSize(60, 24), 96, 96);
        dialog->gridPertResDrawCell(canvas, c.col, c.row, TIntRect {0, 0, 60, 24});
        canvas.finish();
        // A pixel next to the corner shows the background of the cell.
        EXPECT_EQ(canvas.image()->pixelColor(1, 1), colors::toQColor(c.colour));
    }
}

} // namespace
