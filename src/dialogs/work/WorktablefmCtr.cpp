/*
 * Computes the starting values of the work dialog from where and how it was opened, fills its
 * pages with them, and turns the finished record into a work in the network. Construction stores
 * the mode, points, work and node and derives the proposed start and duration; LoadForm then puts
 * these and fixed defaults into the controls. The name box is created here while the main page
 * loads and destroyed in SaveOnClose, so the methods that use it in between test it for null. When
 * a work is added, AddWorkByMode picks the document operation from the view, the node, the work
 * and the end nodes, not from the mode number.
 */
#include "dialogs/work/WorktablefmCtr.h"

#include "dialogs/ContainerControl.h"
#include "dialogs/resource/BudgetTreeWidget.h"
#include "dialogs/work/BudgetNodeMark.h"
#include "dialogs/work/PertWordbook.h"
#include "dialogs/work/WordbookAutoSch.h"
#include "dialogs/work/Worktablefm.h"
#include "foundation/PertInifile.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/LcShape.h"
#include "model/LaodongLiang.h"
#include "model/UnitWords.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/FloatText.h"
#include "platform/Notify.h"
#include "platform/PlatformError.h"
#include "tools/EditCmd.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// Shared by the kind list and the test in AddAtMilestone, so the text a user picks and the text
// compared there cannot drift apart.
const QString Milestone = QStringLiteral("里程碑");

// The finish rule: a project day that ends on the beginning of a rest stays before it.
constexpr int FinishRule = 2;

// The order here is the row order of the kind box. ApplyWorkKind finds a row by exact text, so
// these strings must equal what a record's GetKindText returns.
QStringList WorkKinds()
{
    return {QStringLiteral("实工作"), QStringLiteral("虚工作"), Milestone, QStringLiteral("辅助工作"),
        QStringLiteral("挂起工作"), QStringLiteral("工作间隙"), QStringLiteral("其它工作")};
}

void Warn(const QString &text)
{
    notify::show(text, QStringLiteral("警告"), notify::Icon::Warning);
}

} // namespace

// A null facade gives a null facadeDocument. InitTimes runs in the body because it reads the
// document, mode, work, node and points set by the initialiser list.
TWorktablefmCtr::TWorktablefmCtr(int mode, TPertHeader *facade, Tpertgra *document, Tedge *work, Tvertex *node,
    const TPosition2D &start, const TPosition2D &middle, const TPosition2D &end)
    : facade(facade)
    , facadeDocument(facade ? facade->GetDocument() : nullptr)
    , document(document)
    , work(work)
    , node(node)
    , mode(mode)
    , startPoint(start)
    , endPoint(end)
    , middlePoint(middle)
{
    InitTimes();
}

TWorktablefmCtr::~TWorktablefmCtr() = default;

// The range test relies on the adding modes having consecutive values from AddAtPoint to
// InsertAtNode, with AddChild and Edit outside them. A new mode numbered inside that range would
// count as plain adding.
char TWorktablefmCtr::GetModeChar() const
{
    if (mode >= TWorkDialogMode::AddAtPoint && mode <= TWorkDialogMode::InsertAtNode)
        return AddLetter;
    if (mode == TWorkDialogMode::AddChild)
        return AddChildLetter;
    if (mode == TWorkDialogMode::Edit)
        return EditLetter;
    return NoLetter;
}

// Without a document, work or node the proposed values keep what the members were initialised
// with; no error is raised.
void TWorktablefmCtr::InitTimes()
{
    if (!document)
        return;
    // Vertex and work times are project days and must pass through the calendar to become dates.
    // The two modes that start from a point get dates from the drawing directly and do not need
    // this.
    const auto asDate = [this](double day) { return document->GetCalendar().ProjectDayToDate(day, FinishRule); };
    switch (mode) {
    case TWorkDialogMode::AddAtPoint:
        // A click inside a day proposes the beginning of that day: 45000.7 becomes 45000. In an
        // empty plan the click position is ignored in favour of the plan's start date.
        proposedStart = document->IsEmpty() ? document->GetStartDate() : std::trunc(document->GetDateAtPoint(endPoint));
        break;
    case TWorkDialogMode::AddByDrag: {
        // A drag to the left spans the same days as one to the right.
        const bool leftward = endPoint.x < startPoint.x;
        const TPosition2D &from = leftward ? endPoint : startPoint;
        const TPosition2D &to = leftward ? startPoint : endPoint;
        if (document->IsEmpty()) {
            // The first work begins at the plan's start wherever it is drawn, so the drag
            // contributes just its horizontal length as the duration.
            proposedStart = document->GetStartDate();
            proposedDuration = document->GetDaysBetweenX(from, to);
        } else {
            proposedStart = document->GetDateAtPoint(from);
            // An end that lies on a vertex keeps its exact date so the work can meet that vertex;
            // a free end is widened to a whole day. Dragging from 100.4 to 103.2 with no vertex at
            // either end gives start 100, finish 104 and duration 4.
            if (!document->FindVertexAtPoint(from))
                proposedStart = std::floor(proposedStart);
            double finish = document->GetDateAtPoint(to);
            if (!document->FindVertexAtPoint(to))
                finish = std::ceil(finish);
            proposedDuration = finish - proposedStart;
        }
        break;
    }
    case TWorkDialogMode::InsertBefore:
    case TWorkDialogMode::AddParallel:
        if (work && work->GetStartVertex())
            proposedStart = asDate(work->GetStartVertex()->GetTime());
        break;
    case TWorkDialogMode::InsertAfter:
        if (work)
            proposedStart = asDate(work->GetFinishDay());
        break;
    case TWorkDialogMode::InsertAtNode:
        if (node)
            proposedStart = asDate(node->GetTime());
        break;
    case TWorkDialogMode::AddChild:
        // The new child is proposed after what the sub-plan already holds: a parent starting on
        // day 10 with a sub-plan of 4 days gives day 14.
        if (work)
            proposedStart = asDate(work->GetStartDay() + work->GetSubplanDuration());
        break;
    case TWorkDialogMode::Edit:
        if (work) {
            proposedStart = work->GetStartDate(document->GetCalendar());
            proposedDuration = work->GetDuration();
        }
        activePage = 0;
        try {
            TPertInifile::ReadWorktableActivePage(activePage);
        } catch (const PlatformError &) {
            // The page number is filled through a reference, so it is set again in case the failed
            // read changed it. An unreadable setting opens the first page instead of stopping the
            // dialog.
            activePage = 0;
        }
        break;
    default:
        break;
    }
}

// The loaders switch pages as they go, so the page to show is chosen after the last of them. The
// main page must be loaded before UpdatePage, which needs the name box created there. The
// remembered index is clamped because it may not fit the tabs: 9 with six pages shows index 5.
void TWorktablefmCtr::LoadForm(Tworktablefm &dialog)
{
    LoadMainPage(dialog);
    LoadResourcePage(dialog);
    LoadCustomInfoPage(dialog);
    LoadWorkSettingsPage(dialog);
    LoadActualPage(dialog);
    LoadLabourPage(dialog);
    dialog.workpage->setCurrentIndex(std::clamp(activePage, 0, dialog.workpage->count() - 1));
    UpdatePage(dialog);
}

void TWorktablefmCtr::LoadMainPage(Tworktablefm &dialog)
{
    dialog.workpage->setCurrentWidget(dialog.tabWorkinf);
    ShowTimes(dialog);
    nameBox = CreateNameBox(dialog);
    dialog.dtpDelivery->SetFormat(facadeDocument->GetCalendar().GetDateTimeFormat());
    dialog.dtpDelivery->SetDateTime(25569.0); // 1 January 1970
    dialog.gcledit->setText(QStringLiteral("0"));
    dialog.edtfinishbili->setText(QStringLiteral("-1"));
    ApplyWorkKind(dialog, QStringLiteral("实工作"));
    // Tab order: name box, duration, start, finish, quantity, progress.
    QWidget::setTabOrder(nameBox, dialog.grpDur);
    QWidget::setTabOrder(dialog.grpDur, dialog.grpStartdt);
    QWidget::setTabOrder(dialog.grpStartdt, dialog.grpEnddt);
    QWidget::setTabOrder(dialog.grpEnddt, dialog.grpGcl);
    // A group box that takes no focus is left out of the order: the progress group is
    // reached from the quantity group's last box.
    QWidget::setTabOrder(dialog.gcldwcob, dialog.edtShengyuTime);
}

void TWorktablefmCtr::LoadResourcePage(Tworktablefm &dialog)
{
    dialog.workpage->setCurrentWidget(dialog.tabWorkres);
}

void TWorktablefmCtr::LoadCustomInfoPage(Tworktablefm &dialog)
{
    dialog.workpage->setCurrentWidget(dialog.tabCusWorkinf);
    dialog.FillCustomInfoGrid();
}

void TWorktablefmCtr::LoadWorkSettingsPage(Tworktablefm &dialog)
{
    dialog.workpage->setCurrentWidget(dialog.tabWorkset);
    dialog.worklinewidthcob->setCurrentIndex(0);
    dialog.worklinestylecob->setCurrentIndex(0);
    // The sample shape is filled in its own pen colour; changing the field does not repaint it,
    // hence the update call.
    dialog.workpensp->Brush.color = dialog.workpensp->PenColor;
    dialog.workpensp->update();
    dialog.chkCustomNameWidth->setChecked(false);
    dialog.edtCustomNameWidth->setText(QStringLiteral("0"));
    dialog.edtGanttRowHeight->setText(QStringLiteral("25"));
}

// Outside edit mode, or for a work without a record, start and finish both show the plan's start
// date with a duration of zero.
void TWorktablefmCtr::LoadActualPage(Tworktablefm &dialog)
{
    dialog.workpage->setCurrentWidget(dialog.tabActualData);
    const TPrjCalendar &calendar = document->GetCalendar();
    double actualStart = document->GetStartDate();
    double actualFinish = actualStart;
    double actualDuration = 0.0;
    if (mode == TWorkDialogMode::Edit && work && work->GetWorkData()) {
        const Tworkdata &record = *work->GetWorkData();
        actualStart = record.GetActualStartDate(calendar);
        actualFinish = work->GetActualFinishDate(calendar, false);
        actualDuration = record.GetActualDuration();
    }
    for (TLcDateTimeEdit *picker : {dialog.dtpActualStart, dialog.dtpActualEnd})
        picker->SetFormat(calendar.GetDateTimeFormat());
    dialog.dtpActualStart->SetDateTime(actualStart);
    dialog.dtpActualEnd->SetDateTime(actualFinish);
    TLineEditText days(dialog.edtActualDur);
    TWidgetContainer group(dialog.grpActualDur);
    ShowDurationControls(&days, *dialog.dtpActualTime, group, actualDuration, calendar);
}

void TWorktablefmCtr::LoadLabourPage(Tworktablefm &dialog)
{
    dialog.workpage->setCurrentWidget(dialog.tabLaodongliang);
    TLaodongLiang labour;
    labour.SetDefaults();
    labour.SetCapacityValues(1.0, 1.0);
    dialog.edtGclSetLdl->setText(QStringLiteral("0"));
    dialog.ShowCapacity(labour);
    dialog.edtLaodongliangOfgcl->setText(FloatToStr(labour.labourQuantity));
    dialog.edtLaodongliang->setText(FloatToStr(labour.labourQuantity));
    dialog.edtDanweilaodongsl->setText(FloatToStr(labour.unitsPerShift));
    dialog.edtBanshu->setText(FloatToStr(labour.shifts));
    dialog.edtLaodongLdw->setText(labour.labourUnit);
    dialog.edtLaodongdur->setText(QStringLiteral("0"));
}

void TWorktablefmCtr::ShowTimes(Tworktablefm &dialog)
{
    const TPrjCalendar calendar = document->GetCalendar();
    // A proposed start of -1 or less counts as none, and the start picker then keeps what it held.
    if (proposedStart > -1.0)
        dialog.ShowStart(proposedStart, calendar);
    dialog.ShowDuration(proposedDuration, calendar);
    dialog.ShowFinish(proposedStart, proposedDuration, dialog.dtpWorkEndDtm, calendar);
}

// The box goes into the row directly after its caption. Its exit handler captures this controller
// and the dialog by reference, so both must outlive the box; SaveOnClose ends its life.
TWordbookAutoSch *TWorktablefmCtr::CreateNameBox(Tworktablefm &dialog)
{
    QLabel *label = dialog.lbWorkname;
    auto *box = new TWordbookAutoSch(&dialog, label->parentWidget());
    box->setObjectName(QStringLiteral("edtWorkname"));
    {
        TPertWordbook wordbook;
        OpenWorkNameWordbook(wordbook);
        box->SetWordbook(wordbook);
    }
    box->OnExit = [this, &dialog] { NameBoxExit(dialog); };
    box->AddToRow(*dialog.nameRow, dialog.nameRow->indexOf(label) + 1);
    QWidget::setTabOrder(box, dialog.grpDur);
    return box;
}

void TWorktablefmCtr::NameBoxExit(Tworktablefm &dialog)
{
    if (!nameBox)
        return;
    nameBox->SaveKeyboardLayout();
    const QString name = nameBox->text().trimmed();
    // The dictionary's unit is filled in just when the unit box is empty, so a unit the user has
    // entered is not overwritten.
    if (!name.isEmpty() && dialog.gcldwcob->currentText().isEmpty())
        dialog.gcldwcob->setEditText(GetUnitOfName(name));
}

QString TWorktablefmCtr::GetUnitOfName(const QString &name) const
{
    TPertWordbook wordbook;
    OpenWorkNameWordbook(wordbook);
    return wordbook.GetUnitOfName(name);
}

// Signals are blocked because clearing, refilling and selecting would each look like a user
// changing the kind. A text missing from the list gives index -1, which leaves nothing selected.
void TWorktablefmCtr::ApplyWorkKind(Tworktablefm &dialog, const QString &kindText)
{
    const QSignalBlocker quiet(dialog.typecob);
    dialog.typecob->clear();
    dialog.typecob->addItems(WorkKinds());
    dialog.typecob->setCurrentIndex(int(WorkKinds().indexOf(kindText)));
}

void TWorktablefmCtr::ApplyWorkKind(Tworktablefm &dialog, const Tworkdata &record)
{
    ApplyWorkKind(dialog, record.GetKindText());
}

// A milestone needs a plan that already has works and a free end: an end node in the dialog or a
// node given at construction refuses it. Each refusal shows its own warning.
bool TWorktablefmCtr::CanAddMilestone(Tworktablefm &dialog)
{
    if (document->IsEmpty()) {
        Warn(QStringLiteral("不能在空的计划中添加里程碑！"));
        return false;
    }
    if (dialog.EndNode() || node) {
        Warn(QStringLiteral("添加里程碑的后节点需悬空！"));
        return false;
    }
    return true;
}

void TWorktablefmCtr::UpdatePage(Tworktablefm &dialog)
{
    dialog.okbtn->setDefault(true);
    QWidget *page = dialog.workpage->currentWidget();
    if (page == dialog.tabWorkinf && nameBox) {
        nameBox->setFocus();
    } else if (page == dialog.tabWorkres) {
        // On the resources page Enter should not press OK, so OK gives up the default role set
        // above. The caption is copied on each visit to follow edits of the name.
        dialog.okbtn->setDefault(false);
        if (nameBox)
            dialog.lblWorkname->setText(nameBox->text());
    }
}

void TWorktablefmCtr::SaveOnClose(Tworktablefm &dialog)
{
    try {
        TPertInifile::WriteWorktableActivePage(dialog.workpage->currentIndex());
    } catch (const PlatformError &) {
        // The remembered page is a convenience; a settings file that cannot be written costs nothing.
    }
    // Deleting the box also detaches it from its Qt parent, so it is not destroyed twice. The null
    // pointer makes NameBoxExit and UpdatePage skip it from here on.
    delete nameBox;
    nameBox = nullptr;
    if (budgetMark && budgetMark->GetMarkedBudgetNode()) {
        // The tree's items carry no images, so clearing the mark is all there is to undo.
        budgetMark->SetMarkedBudgetNode(nullptr);
    }
}

// The tests run from most to least specific and the first match wins: row-based views, empty plan,
// node, work, both end nodes, one end node, free point. Moving one changes which operation runs; a
// given node, for example, takes precedence over a given work. A null result means no work was
// added.
Tedge *TWorktablefmCtr::AddWorkByMode(
    const Tworkdata &record, Tvertex *startNode, Tvertex *endNode, std::uint8_t &outFlag)
{
    // The dialog works on whole world units, as the points it keeps.
    TPosition2D start(std::trunc(startPoint.x), std::trunc(startPoint.y));
    TPosition2D end(std::trunc(endPoint.x), std::trunc(endPoint.y));
    const TPosition2D middle(std::trunc(middlePoint.x), std::trunc(middlePoint.y));
    const TViewMode view = document->GetViewMode();
    if (view == TViewMode::Gantt || view == TViewMode::SingleCodeNetwork) {
        TEditCmd order;
        return document->AddWorkAtGanttRow(start, record, outFlag, order);
    }
    if (document->IsEmpty())
        return document->AddFirstWork(record, outFlag);
    if (node)
        return document->InsertWorkAtVertex(node, record, outFlag);
    if (work)
        return AddAtMilestone(record, outFlag);
    if (startNode && endNode)
        return document->AddWorkBetweenVertices(startNode, endNode, record, middle, outFlag);
    // Time runs to the right, so a leftward drag is turned round together with its nodes. Pressing
    // on a node at x 200 and releasing at x 80 makes that node the end node, and the work is added
    // leading into it.
    if (end.x < start.x) {
        std::swap(start, end);
        std::swap(startNode, endNode);
    }
    if (startNode)
        return document->AddWorkFromVertex(startNode, record, end.y, outFlag);
    if (endNode)
        return document->AddWorkToVertex(endNode, record, end, outFlag);
    Tedge *added = document->AddWorkAtPoint(end, record);
    // AddWorkAtPoint has no flag parameter, so its failure is reported here.
    if (!added)
        outFlag = 1;
    return added;
}

Tedge *TWorktablefmCtr::AddAtMilestone(const Tworkdata &record, std::uint8_t &outFlag)
{
    if (record.GetKindText() == Milestone) {
        Warn(QStringLiteral("不能添加里程碑！"));
        outFlag = 1;
        return nullptr;
    }
    const TPosition2D end(std::trunc(endPoint.x), std::trunc(endPoint.y));
    // The part of the arrow under the end point decides the place: 'b' inserts after the work, 'f'
    // before it, 'm' beside it. The dialog's mode is not consulted.
    switch (work->HitTestArrow(end, *document)) {
    case 'b':
        return document->InsertWorkAfter(work, record, outFlag);
    case 'f':
        return document->InsertWorkBefore(work, record, outFlag);
    case 'm':
        return document->AddWorkParallel(work, record, outFlag);
    default:
        return nullptr;
    }
}
