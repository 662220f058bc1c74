/*
 * Drives the context menu of a project window and checks which items each view shows and what a
 * chosen item sets off: a dialog, a press of a tool button on the host, a recalculation or a
 * recorded step. A test usually right-clicks at a point and then chooses items; the commands go on
 * using that point until the next right click. Answers for dialogs and messages have to be set
 * before the command that asks for them. The dialog list and the window's counters keep growing
 * through a test, so the expected values are running totals unless the test clears them.
 */
#include "PertfmPopupFixture.h"
#include "gantt/Gantt.h"
#include "tools/MoveBiaoZhu.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Keeps the order of names, so the result can be compared element by element with a list written
// in that order. Each name must exist in the popup, as the item is used without a check.
std::vector<QString> VisibleOf(const TPertfmPopup &popup, const std::vector<const char *> &names)
{
    std::vector<QString> shown;
    for (const char *name : names)
        if (popup.GetItem(QLatin1String(name))->isVisible())
            shown.push_back(QLatin1String(name));
    return shown;
}

// The expected lists in the first test name their items in this order. An item moved here has to
// move there too, or the comparison fails although the same items are shown.
const std::vector<const char *> ViewDependentItems = {"AddChildpopm", "workplacepopm", "ShowLogpopm", "pmGanttRowCol",
    "mniImportChild", "popExpand", "inpopmenu", "checkpopmenu", "khpopmenu", "pertcanshupopm", "CopyPopmenu"};

} // namespace

TEST_F(PertfmPopupTest, ThePopupShowsTheItemsOfEachViewAsItOpens)
{
    const std::vector<QString> network = Names({"inpopmenu", "checkpopmenu", "khpopmenu", "pertcanshupopm", "CopyPopmenu"});
    const std::vector<QString> gantt = Names(
        {"AddChildpopm", "workplacepopm", "ShowLogpopm", "pmGanttRowCol", "mniImportChild", "popExpand", "inpopmenu",
            "CopyPopmenu"});
    // One window through the views: each opening starts from the view's own items.
    const struct
    {
        // The Gantt mode 0 comes twice, each time between network modes, so an item hidden by one
        // opening has to come back with a later one.
        int viewMode;
        // Refers to one of the two lists above, which outlive the loop.
        const std::vector<QString> &shown;
    } cases[] = {{1, network}, {0, gantt}, {5, network}, {2, network}, {0, gantt}, {4, network}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.viewMode);
        // The mode is set before the popup opens, because the items are sorted out during the
        // opening.
        doc().SetViewMode(ViewModeFromFile(c.viewMode));
        popup().pertppmenuPopup();
        EXPECT_EQ(VisibleOf(popup(), ViewDependentItems), c.shown);
        for (const char *always : {"addpopmenu", "editpopmenu", "delpopmenu", "popMoveNodetime", "popmCusWorkStyle",
                 "popNoExpand", "Shuxinpopmenu", "Pertsetmenu"})
            EXPECT_TRUE(item(always)->isVisible()) << always;
    }
}

TEST_F(PertfmPopupTest, TheFourEditingItemsAreRadioItemsMirroringTheToolButtons)
{
    // Each row pairs a tool button's number with the one item that must be checked; the last row
    // has no button down and expects no item checked.
    const struct
    {
        int downButton;
        const char *checked;
    } cases[] = {{23, "addpopmenu"}, {24, "editpopmenu"}, {25, "delpopmenu"}, {28, "inpopmenu"}, {0, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.downButton);
        host.downButton = c.downButton;
        popup().pertppmenuPopup();
        for (const char *name : {"addpopmenu", "editpopmenu", "delpopmenu", "inpopmenu"}) {
            EXPECT_TRUE(item(name)->isCheckable());
            // With a null name the && stops before QLatin1String sees it, and the expected state
            // is false for all four items. With button 24 it is true for editpopmenu alone.
            EXPECT_EQ(item(name)->isChecked(), c.checked && QLatin1String(name) == QLatin1String(c.checked)) << name;
        }
    }
}

TEST_F(PertfmPopupTest, RefreshSetsTheHundredButtonAndTheViewComboOfTheView)
{
    const struct
    {
        // The modes 0, 3 and 6 expect -7, the value put into the combo beforehand: for them
        // Refresh must leave the combo alone.
        int viewMode;
        int combo;
    } cases[] = {{1, 0}, {2, 2}, {4, 3}, {5, 1}, {0, -7}, {3, -7}, {6, -7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.viewMode);
        doc().SetViewMode(ViewModeFromFile(c.viewMode));
        // Set again for each case, so that an index left by the case before can't pass for a
        // result.
        host.viewCombo = -7;
        window->SetZoom(100.0);
        // The qualified call runs Tpertfm's own Refresh, whatever a derived window class puts in
        // its place.
        window->Tpertfm::Refresh();
        EXPECT_EQ(host.viewCombo, c.combo);
        EXPECT_EQ(host.zoomButtonDown, true);
        window->SetZoom(150.0);
        window->Tpertfm::Refresh();
        EXPECT_EQ(host.zoomButtonDown, false);
    }
}

TEST_F(PertfmPopupTest, RefreshRefillsTheShownWorkListAndDoesNotRepaint)
{
    window->ShowWorkPanel();
    // The name is changed on the work itself, so it can reach the grid only when the list is
    // filled again.
    workNamed(QStringLiteral("C"))->SetWorkName(QStringLiteral("丙"));
    doc().Refresh();
    // The document's own pass is finished first, so the paint count taken next belongs to the
    // window's Refresh alone.
    doc().WaitForGeometryPass();
    const std::int32_t paints = PaintCounter;
    window->Tpertfm::Refresh();
    const TStringGrid &grid = window->GetWorkGrid();
    bool listed = false;
    // Row 0 is left out of the search. The column is not fixed: the new name may stand in any of
    // them.
    for (int row = 1; row < grid.RowCount(); ++row)
        for (int col = 0; col < grid.ColCount(); ++col)
            listed = listed || grid.Cell(col, row).contains(QStringLiteral("丙"));
    EXPECT_TRUE(listed);
    EXPECT_EQ(PaintCounter, paints);
}

TEST_F(PertfmPopupTest, AddInTheBandColumnOpensTheAddBandDialogAndElsewherePressesTheAddButton)
{
    const QPoint bandPoint = addBand();
    answerModals(notify::Answer::Cancel);
    rightClickAt(bandPoint);
    choose("addpopmenu");
    EXPECT_EQ(dialogs, Names({"Tfenzushuomingfm"}));
    // The dialog was cancelled, yet the add command has recalculated once.
    EXPECT_EQ(window->recalculations, 1);
    EXPECT_TRUE(host.pressedButtons.empty());

    // This point lies off the band, so the same item now presses button 23 and the dialog count
    // stays at one.
    rightClickAt(QPoint(700, 500));
    choose("addpopmenu");
    EXPECT_EQ(host.pressedButtons, std::vector<int> {23});
    EXPECT_TRUE(item("addpopmenu")->isChecked());
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(window->snapshots, 0);
}

TEST_F(PertfmPopupTest, TheBandDialogOpensInTheModeOfTheCommand)
{
    const QPoint bandPoint = addBand();
    rightClickAt(bandPoint);
    std::vector<QString> titles;
    // The callback is set up before show() runs the dialog, since it has to act while the dialog
    // is open. Both commands open the same kind of dialog, and only the title tells adding from
    // editing.
    notify::setModalSink([&titles](const QString &, const notify::ModalShow &show) {
        AnswerNextModal([&titles](QWidget *modal) { titles.push_back(modal->windowTitle()); });
        return show();
    });
    choose("addpopmenu");
    choose("editpopmenu");
    EXPECT_EQ(titles, Names({"增加工作说明", "修改工作说明"}));
}

TEST_F(PertfmPopupTest, EditTakesTheBandThenTheWorkUnderThePointElseTheEditButton)
{
    const QPoint bandPoint = addBand();
    // The dialog's OK changes the band's text.
    answerModals(notify::Answer::Ok, [this](const QString &) { doc().SetTitle(QStringLiteral("edited band")); });
    rightClickAt(bandPoint);
    choose("editpopmenu");
    EXPECT_EQ(dialogs, Names({"Tfenzushuomingfm"}));
    EXPECT_EQ(window->snapshots, 1);

    // The work dialog renames the work under the point, as its OK would.
    Tedge *c = workNamed(QStringLiteral("C"));
    // The rename is tied to the work dialog's name. If another dialog opened instead, the work
    // would keep its name and the check below would fail.
    answerModals(notify::Answer::Ok, [c](const QString &name) {
        if (name == QLatin1String("Tworktablefm"))
            c->SetWorkName(QStringLiteral("丙"));
    });
    rightClickAt(pointOnWork(*c));
    choose("editpopmenu");
    EXPECT_EQ(dialogs, Names({"Tfenzushuomingfm", "Tworktablefm"}));
    EXPECT_EQ(c->GetWorkName(), QStringLiteral("丙"));
    EXPECT_EQ(window->snapshots, 2);

    // Neither a band nor a work lies here, so the last choice is left: button 24, with no new
    // dialog and no new step.
    rightClickAt(QPoint(780, 580));
    choose("editpopmenu");
    EXPECT_EQ(host.pressedButtons, std::vector<int> {24});
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(window->snapshots, 2);
}

TEST_F(PertfmPopupTest, DeleteOnABandAsksAndYesRemovesItAsOneStep)
{
    const QPoint bandPoint = addBand();
    rightClickAt(bandPoint);
    messages.answerWith(notify::Answer::No);
    choose("delpopmenu");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("真的要删除吗?"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Question);
    EXPECT_EQ(messages.last().buttons, notify::Buttons::YesNo);
    // The band is the only one and has index 0; a negative result means that no band is at the
    // point.
    EXPECT_EQ(doc().GetBandAtPoint(TPosition2D(bandPoint.x(), bandPoint.y())), 0);
    EXPECT_EQ(window->recalculations, 0);

    messages.answerWith(notify::Answer::Yes);
    // No new right click is needed after the refusal: the command still acts on the same point.
    choose("delpopmenu");
    EXPECT_LT(doc().GetBandAtPoint(TPosition2D(bandPoint.x(), bandPoint.y())), 0);
    EXPECT_EQ(window->recalculations, 1);
    EXPECT_EQ(window->snapshots, 1);
}

TEST_F(PertfmPopupTest, DeleteAtAWorkOfTheNetworkOpensItsDeleteDialogAndElsewherePressesTheDeleteButton)
{
    Tedge *c = workNamed(QStringLiteral("C"));
    confirmDeleteDialogs();
    rightClickAt(pointOnWork(*c));
    choose("delpopmenu");
    EXPECT_EQ(dialogs, Names({"TDeletefm"}));
    // The work is looked up by name again, because the pointer c must not be used once the work is
    // deleted.
    EXPECT_EQ(workNamed(QStringLiteral("C")), nullptr);
    EXPECT_EQ(window->snapshots, 1);

    rightClickAt(QPoint(780, 580));
    choose("delpopmenu");
    EXPECT_EQ(host.pressedButtons, std::vector<int> {25});
    EXPECT_EQ(window->snapshots, 1);
}

TEST_F(PertfmPopupTest, DeleteAtAWorkOfTheGanttViewRunsTheDeleteDialogAndRecalculatesOnOk)
{
    open(0);
    Tedge *a = workNamed(QStringLiteral("A"));
    const QPoint onBar = pointOnGanttBar(*a);
    // Makes sure that the point really hits the bar of A, so that a failure further down is the
    // command's and not the geometry's.
    ASSERT_EQ(doc().GetWorkAtPoint(TPosition2D(onBar.x(), onBar.y())), a);
    rightClickAt(onBar);
    answerModals(notify::Answer::Cancel);
    choose("delpopmenu");
    // Cancel leaves the very same work in the document and records no step.
    EXPECT_EQ(workNamed(QStringLiteral("A")), a);
    EXPECT_EQ(window->snapshots, 0);
    confirmDeleteDialogs();
    choose("delpopmenu");
    EXPECT_EQ(dialogs, Names({"TDeletefm", "TDeletefm"}));
    EXPECT_EQ(workNamed(QStringLiteral("A")), nullptr);
    EXPECT_EQ(window->snapshots, 1);
    EXPECT_EQ(window->refreshes, 1);
}

TEST_F(PertfmPopupTest, PasteRunsOnlyWithAClipboardDocumentAndRecordsWhatItInserted)
{
    answerModals(notify::Answer::Ok);
    const QPoint empty(300, 300);
    ASSERT_EQ(doc().GetWorkAtPoint(TPosition2D(empty.x(), empty.y())), nullptr);
    rightClickAt(empty);
    // Without a clipboard document no dialog opens, although an Ok stands ready for one.
    choose("inpopmenu");
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(window->snapshots, 0);

    std::unique_ptr<Tpertgra> clipboard = MakeSmallProject();
    // The clipboard holds the same small project as the window. The new name tells a pasted work
    // from the window's own A.
    WorkNamed(*clipboard, QStringLiteral("A"))->SetWorkName(QStringLiteral("P"));
    host.clipboard = clipboard.get();
    // The import dialog cancelled reads nothing.
    answerModals(notify::Answer::Cancel);
    choose("inpopmenu");
    EXPECT_EQ(workNamed(QStringLiteral("P")), nullptr);
    EXPECT_EQ(window->snapshots, 0);

    // Drops the entry of the cancelled import, so that the list shows the next run alone.
    dialogs.clear();
    answerModals(notify::Answer::Ok);
    choose("inpopmenu");
    EXPECT_EQ(dialogs, Names({"TfmImport"}));
    EXPECT_NE(workNamed(QStringLiteral("P")), nullptr);
    EXPECT_EQ(window->snapshots, 1);
    EXPECT_TRUE(messages.empty());
    // The host holds a plain pointer to a document owned by this test, so it is cleared before the
    // owner goes.
    host.clipboard = nullptr;
}

TEST_F(PertfmPopupTest, PasteOverAWorkReplacesItOnYes)
{
    std::unique_ptr<Tpertgra> clipboard = MakeSmallProject();
    // All four works are renamed, so that PB can only come from the clipboard and B only from the
    // window.
    for (const char *name : {"A", "B", "C", "D"})
        WorkNamed(*clipboard, QLatin1String(name))->SetWorkName(QStringLiteral("P") + QLatin1String(name));
    host.clipboard = clipboard.get();
    answerModals(notify::Answer::Ok);
    rightClickAt(pointOnWork(*workNamed(QStringLiteral("B"))));
    messages.answerWith(notify::Answer::Yes);
    choose("inpopmenu");
    expectMessages({QStringLiteral("真的要替换“B”吗?")}, QStringLiteral("警告"), notify::Icon::Question);
    EXPECT_EQ(workNamed(QStringLiteral("B")), nullptr);
    EXPECT_NE(workNamed(QStringLiteral("PB")), nullptr);
    EXPECT_EQ(window->snapshots, 1);
    host.clipboard = nullptr;
}

TEST_F(PertfmPopupTest, CopyHandsTheDocumentToTheMainWindowsClipboard)
{
    choose("CopyPopmenu");
    // Addresses are compared: the host must get the window's own document and not a copy.
    EXPECT_EQ(host.copiedFrom, std::vector<Tpertgra *> {&doc()});
}

TEST_F(PertfmPopupTest, ABlankRowGoesInAtThePopupPointAndMovesTheLowerRowsDown)
{
    Tedge *d = workNamed(QStringLiteral("D"));
    ASSERT_EQ(d->GetRow(), 1);
    // The click is at the height of D's row, row 1. The blank row takes that place and D goes from
    // 1 to 2, while A above it stays at 0.
    rightClickAt(QPoint(20, int(d->GetRowY(doc()))));
    choose("khpopmenu");
    EXPECT_EQ(d->GetRow(), 2);
    EXPECT_EQ(workNamed(QStringLiteral("A"))->GetRow(), 0);
    EXPECT_EQ(window->recalculations, 1);
    EXPECT_EQ(window->snapshots, 1);
}

TEST_F(PertfmPopupTest, ChildWorkAndSubPlanImportActOnTheWorkAtThePointOnly)
{
    open(0);
    // The import dialog names a project file of four works over nine days.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plan.prt"));
    // The temporary project lives until the end of this statement, long enough for the header to
    // save it.
    ASSERT_TRUE(TPertHeader(MakeSmallProject().get()).SaveToFile(file));
    notify::setModalSink([&](const QString &name, const notify::ModalShow &show) {
        dialogs.push_back(name);
        // The child-work dialog is answered Ok without adding a child.
        if (name != QLatin1String("TfmImport"))
            return notify::Answer::Ok;
        // The import dialog really runs: the path is typed into its field and its button is
        // clicked.
        AnswerNextModal([&file](QWidget *modal) {
            modal->findChild<QLineEdit *>(QStringLiteral("edtFile"))->setText(file);
            modal->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        return show();
    });
    // No work lies at this point, so neither command may open a dialog.
    rightClickAt(QPoint(1, 1));
    choose("AddChildpopm");
    choose("mniImportChild");
    EXPECT_TRUE(dialogs.empty());

    Tedge *a = workNamed(QStringLiteral("A"));
    ASSERT_EQ(a->GetSubplan(), nullptr);
    rightClickAt(pointOnGanttBar(*a));
    choose("AddChildpopm");
    EXPECT_EQ(dialogs, Names({"Tworktablefm"}));
    choose("mniImportChild");
    EXPECT_EQ(dialogs, Names({"Tworktablefm", "TfmImport"}));
    ASSERT_NE(a->GetSubplan(), nullptr);
    EXPECT_EQ(a->GetSubplan()->GetWorkCount(), 4);
    // The work takes the length of the imported plan, nine days.
    EXPECT_DOUBLE_EQ(a->GetDuration(), 9.0);
    // The child-work dialog changed nothing, so only the import is a step.
    EXPECT_EQ(window->snapshots, 1);
}

TEST_F(PertfmPopupTest, TheSettingAndTimeParameterItemsOpenTheirDialogs)
{
    answerModals(notify::Answer::Cancel);
    choose("pertcanshupopm");
    choose("Pertsetmenu");
    choose("pmGanttCol");
    EXPECT_EQ(dialogs, Names({"TfmTimedataDrawSet", "Tpertsetfm:n", "Tpertsetfm:c"}));
    // The time parameters are recalculated whatever the dialog answered.
    EXPECT_EQ(window->recalculations, 1);
    EXPECT_EQ(window->refreshes, 1);
}

TEST_F(PertfmPopupTest, RelationLinesToggleAndTheColumnAlignmentIsSetForEveryColumn)
{
    open(0);
    // The starting state is read and not assumed; the first toggle must turn it round and the
    // second restore it.
    const bool shown = doc().IsRelationLinesShown();
    choose("ShowLogpopm");
    EXPECT_EQ(doc().IsRelationLinesShown(), !shown);
    choose("ShowLogpopm");
    EXPECT_EQ(doc().IsRelationLinesShown(), shown);
    for (const auto &[name, alignment] : {std::pair {"rightpopm", 2}, std::pair {"centerpopm", 1}, std::pair {"leftpopm", 0}}) {
        choose(name);
        for (const TGanttShowData &column : doc().GetGantt().columns)
            EXPECT_EQ(column.alignment, alignment) << name;
    }
    // Two toggles and three alignments make five.
    EXPECT_EQ(window->recalculations, 5);
    // Both are saved with the project: each command is a step.
    EXPECT_EQ(window->snapshots, 5);
}

// ---- the annotation tool as hover tool ----

TEST_F(PertfmPopupTest, OverAnAnnotationEditAndSettingsOpenTheAnnotationDialogAndRecordOnlyItsOk)
{
    double ax = 0.0, ox = 0.0, ay = 0.0, oy = 0.0;
    doc().GetAnchorAtPoint(TPosition2D(330, 310), ax, ox, ay, oy);
    // The point 350, 320 used below lies 20 and 10 beyond the anchor point 330, 310, halfway along
    // the 40 and 20 given here.
    doc().AddAnnotation(std::make_unique<TBiaoZhu>(ax, ox, ay, oy, 40.0, 20.0));
    doc().RepositionAnnotations();
    ASSERT_NE(doc().GetAnnotationAtPoint(TPosition2D(350, 320)), nullptr);
    auto tool = std::make_unique<CMoveBiaoZhu>();
    // The test sends no mouse move, so the tool is told its position by hand.
    tool->SetEndPoint(350, 320);
    window->SetHoverTool(std::move(tool));
    // The dialog's OK changes the annotation.
    answerModals(notify::Answer::Ok, [this](const QString &) { doc().SetTitle(QStringLiteral("annotated")); });
    choose("editpopmenu");
    EXPECT_EQ(window->snapshots, 1);
    answerModals(notify::Answer::Cancel);
    choose("editpopmenu");
    choose("Pertsetmenu");
    // Three dialogs open, but only the first was answered Ok, hence the single step. Pertsetmenu
    // too leads to the annotation dialog here and not to the general settings.
    EXPECT_EQ(dialogs, Names({"TfmSetBiaoZhu", "TfmSetBiaoZhu", "TfmSetBiaoZhu"}));
    EXPECT_EQ(window->snapshots, 1);
    EXPECT_TRUE(host.pressedButtons.empty());
}
