/*
 * Lets the user give stretches of the time axis their own scale, and shows each change in the
 * chart straight away. The list mirrors the document's interval list row for row, and the commands
 * use the selected row to find the period they act on. Adding and removing work on a local
 * interval list that is handed back to the document, after which the rows are rebuilt; the zoom
 * and hide commands pass the period's range to the document or the window's header. Each
 * successful command ends by marking the document modified and recalculating the project window.
 */
#include "dialogs/settings/FmScalebiliset.h"

#include "dialogs/ProjectWindow.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/LcDialogForm.h"
#include "model/DurInterval.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "platform/DateTimeText.h"
#include "platform/Notify.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// The position in this table is also the item index in the step list, so FormCreate and
// DaysPerGridCell must both go by it.
constexpr std::array<int, 7> GridStepDays {1, 2, 3, 4, 5, 10, 15};
constexpr double ZoomAmount = 50.0;
// Millimetres on paper, turned into screen pixels when a period is added.
constexpr double AddedPeriodScaleMm = 3.7;

// A drop-down list that reports every closing of its list, chosen item or not.
class TCloseUpComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> onCloseUp;

    void showPopup() override
    {
        // Set before the base call, so that a closing of the list is recognised however soon it
        // comes.
        m_open = true;
        QComboBox::showPopup();
    }
    // Also called while the box is destroyed, when no list is open.
    void hidePopup() override
    {
        // The list is closed before the callback runs, since the callback may show a warning or
        // redraw the window.
        QComboBox::hidePopup();
        // Reads and clears the flag in one step, so a further call for the same opening reports
        // nothing.
        if (!std::exchange(m_open, false))
            return;
        if (onCloseUp)
            onCloseUp();
    }

private:
    bool m_open = false;
};

void Warn(const QString &text)
{
    notify::show(text, QStringLiteral("警告"), notify::Icon::Warning);
}

const QString EndBeforeStart = QStringLiteral("结束时间要大于开始时间！");

} // namespace

Tfmscalebiliset::Tfmscalebiliset(QWidget *owner, TProjectWindow *window, Tpertgra *document)
    // No title-bar buttons: "退出" is the only way out.
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_window(window)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("fmscalebiliset"), QStringLiteral("标尺比例设置"));
    BuildControls();
    // Keeps the dialog at the size its layout asks for. This has to follow BuildControls, which
    // creates the layout.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    CentreOnScreen(*this);
    FormCreate();
}

Tfmscalebiliset::~Tfmscalebiliset() = default;

int Tfmscalebiliset::DaysPerGridCell(int index)
{
    // Index 4 gives 5 days and index 6 gives 15. An index of -1, which a combo box reports when
    // nothing is chosen, gives 1.
    return index >= 0 && index < int(GridStepDays.size()) ? GridStepDays[size_t(index)] : 1;
}

void Tfmscalebiliset::BuildControls()
{
    auto *main = new QVBoxLayout(this);
    auto *pickers = new QGridLayout;
    DtpStartpk = Named(new TLcDateTimeEdit(this), "DtpStartpk");
    DtpEndpk = Named(new TLcDateTimeEdit(this), "DtpEndpk");
    for (TLcDateTimeEdit *picker : {DtpStartpk, DtpEndpk}) {
        picker->SetFormat(QStringLiteral("yyyy年M月d日"));
        picker->setCalendarPopup(true);
        picker->setMinimumWidth(150);
    }
    btnadd = Named(new QPushButton(QStringLiteral("添加"), this), "btnadd");
    pickers->addWidget(new QLabel(QStringLiteral("开始时间："), this), 0, 0);
    pickers->addWidget(DtpStartpk, 0, 1);
    pickers->addWidget(new QLabel(QStringLiteral("结束时间："), this), 1, 0);
    pickers->addWidget(DtpEndpk, 1, 1);
    pickers->addWidget(btnadd, 1, 2);
    main->addLayout(pickers);

    Listtime = Named(new QTreeWidget(this), "Listtime");
    Listtime->setRootIsDecorated(false);
    Listtime->setSelectionBehavior(QAbstractItemView::SelectRows);
    Listtime->setSelectionMode(QAbstractItemView::SingleSelection);
    Listtime->setHeaderLabels({QStringLiteral("开始时间"), QStringLiteral("结束时间")});
    Listtime->setColumnWidth(0, 150);
    Listtime->setColumnWidth(1, 150);
    Listtime->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    Listtime->setMinimumSize(306, 160);
    main->addWidget(Listtime);

    auto *commands = new QHBoxLayout;
    // Held by its own type here because the member is a plain QComboBox, through which the
    // callback could not be set.
    auto *steps = new TCloseUpComboBox(this);
    steps->onCloseUp = [this] { cbbaddxmodeCloseUp(); };
    cbbaddxmode = Named(steps, "cbbaddxmode");
    cbbaddxmode->setStyleSheet(QStringLiteral("QComboBox { background: #FFFBF0; }"));
    btnaddx = Named(new QPushButton(QStringLiteral("＋"), this), "btnaddx");
    btnaddx->setToolTip(QStringLiteral("伸长"));
    btnlessx = Named(new QPushButton(QStringLiteral("－"), this), "btnlessx");
    btnlessx->setToolTip(QStringLiteral("压缩"));
    btndel = Named(new QPushButton(QStringLiteral("恢复"), this), "btndel");
    btnHide = Named(new QPushButton(QStringLiteral("隐藏"), this), "btnHide");
    commands->addWidget(cbbaddxmode);
    for (QPushButton *button : {btnaddx, btnlessx})
        commands->addWidget(button);
    commands->addWidget(btndel);
    commands->addWidget(btnHide);
    main->addLayout(commands);

    auto *bottom = Named(new QWidget(this), "pnlBottom");
    auto *bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 4, 0, 0);
    btnok = Named(new QPushButton(QStringLiteral("退出"), bottom), "btnok");
    bottomRow->addStretch();
    bottomRow->addWidget(btnok);
    main->addWidget(bottom);

    connect(btnadd, &QPushButton::clicked, this, [this] { btnaddClick(); });
    connect(btnaddx, &QPushButton::clicked, this, [this] { btnaddxClick(); });
    connect(btnlessx, &QPushButton::clicked, this, [this] { btnlessxClick(); });
    connect(btndel, &QPushButton::clicked, this, [this] { btndelClick(); });
    connect(btnHide, &QPushButton::clicked, this, [this] { btnHideClick(); });
    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
    // A day clicked in the end picker's calendar closes it.
    connect(DtpEndpk->calendarWidget(), &QCalendarWidget::clicked, this, [this] { DtpEndpkCloseUp(); },
        Qt::QueuedConnection);
}

void Tfmscalebiliset::FormCreate()
{
    DtpStartpk->SetDateTime(m_document->GetStartDate());
    DtpEndpk->SetDateTime(m_document->GetStartDate());
    cbbaddxmode->clear();
    // Adds the items in table order, which is what makes the current index valid for
    // DaysPerGridCell.
    for (int days : GridStepDays)
        cbbaddxmode->addItem(QStringLiteral("%1天/格").arg(days));
    cbbaddxmode->setMaxVisibleItems(int(GridStepDays.size()));
    cbbaddxmode->setCurrentIndex(0);
    FillRows();
}

// Rebuilds the rows in the order of the interval list, so that a row index is also a period index.
// Clearing drops the selection, so after an add or a removal the user has to select a row before
// the next command.
void Tfmscalebiliset::FillRows()
{
    Listtime->clear();
    for (const Tdurinterval_x &period : m_document->GetIntervalList().GetIntervals()) {
        double start = 0.0, end = 0.0;
        period.GetRange(start, end);
        auto *row = new QTreeWidgetItem(Listtime, {datetimetext::platformText(start), datetimetext::platformText(end)});
        row->setTextAlignment(1, Qt::AlignCenter);
        // The newest row takes the focus without being selected.
        Listtime->selectionModel()->setCurrentIndex(Listtime->indexFromItem(row), QItemSelectionModel::NoUpdate);
    }
}

int Tfmscalebiliset::SelectedRowOrWarn() const
{
    // Asks for the selection and not the current row, because FillRows makes the last row current
    // without selecting it.
    const QList<QTreeWidgetItem *> selected = Listtime->selectedItems();
    if (selected.isEmpty()) {
        Warn(QStringLiteral("请先选择一组时间！"));
        return -1;
    }
    return Listtime->indexOfTopLevelItem(selected.first());
}

// Gives the range of the selected period, or false with both values untouched. With no selection
// the warning has already been shown, so callers simply return.
bool Tfmscalebiliset::SelectedRange(double &start, double &end) const
{
    const int row = SelectedRowOrWarn();
    if (row < 0)
        return false;
    const std::vector<Tdurinterval_x> periods = m_document->GetIntervalList().GetIntervals();
    // Guards the lookup in case the document holds fewer periods than the list shows; this ends
    // without a message.
    if (row >= int(periods.size()))
        return false;
    periods[size_t(row)].GetRange(start, end);
    return true;
}

// Used by the commands after they have changed the document, since the recalculation has to see
// the new axis.
void Tfmscalebiliset::Apply()
{
    m_document->SetModified(true);
    m_window->RecalculateAndRefresh();
}

void Tfmscalebiliset::btnaddClick()
{
    // Widens the choice to whole days, then clips it to the project. Date values count days: a
    // start picked at 45000.6 becomes 45000, but if the project starts at 45000.33 that later
    // value is used.
    const double start = std::max(std::floor(DtpStartpk->DateTime()), m_document->GetStartDate());
    // The last millisecond of the chosen day, so the end day is included: 45003.2 becomes one
    // millisecond before 45004.
    const double endOfDay = std::floor(DtpEndpk->DateTime()) + 1.0 - datetime::OneMillisecond;
    const double end = std::min(endOfDay, m_document->GetFinishDate());
    // Also true when the chosen days lie outside the project: with a finish at 45010, a start of
    // 45020 stays while the end is cut to 45010.
    if (start > end) {
        Warn(EndBeforeStart);
        return;
    }
    // Changes are made on this local list and reach the document through ApplyIntervalList.
    Tlistdurinterval_x axis = m_document->GetIntervalList();
    const TPrjCalendar calendar = m_document->GetCalendar();
    if (!axis.AddInterval(start, end, MmToScreenPixels(AddedPeriodScaleMm), 0, calendar))
        Warn(QStringLiteral("已包含该时间段！"));
    m_document->ApplyIntervalList(axis);
    FillRows();
    Apply();
}

void Tfmscalebiliset::cbbaddxmodeCloseUp()
{
    double start = 0.0, end = 0.0;
    if (!SelectedRange(start, end))
        return;
    // Hands over the step as days per cell; the fourth item, for example, passes 4.
    m_window->GetHeader()->ZoomTimeScale(start, end, DaysPerGridCell(cbbaddxmode->currentIndex()));
    m_document->SetModified(true);
    // Moves the focus to the chart before the redraw, which is why this command does not go
    // through Apply.
    m_window->FocusChart();
    m_window->RecalculateAndRefresh();
}

void Tfmscalebiliset::btnaddxClick()
{
    double start = 0.0, end = 0.0;
    if (!SelectedRange(start, end))
        return;
    // Stretching and compressing pass the same amount and differ only in the document method they
    // call.
    m_document->ZoomIn(start, end, ZoomAmount);
    Apply();
}

void Tfmscalebiliset::btnlessxClick()
{
    double start = 0.0, end = 0.0;
    if (!SelectedRange(start, end))
        return;
    m_document->ZoomOut(start, end, ZoomAmount);
    Apply();
}

void Tfmscalebiliset::btnHideClick()
{
    double start = 0.0, end = 0.0;
    // The range is read first, and the document is compressed only if there is one. Nothing is
    // marked or redrawn when the compression reports false.
    if (SelectedRange(start, end) && m_document->CompressTimeInterval(start, end, 0))
        Apply();
}

void Tfmscalebiliset::btndelClick()
{
    const int row = SelectedRowOrWarn();
    if (row < 0)
        return;
    Tlistdurinterval_x axis = m_document->GetIntervalList();
    // Removes by row index, not by range, and so relies on the rows being in the order of the
    // interval list.
    axis.RemoveAt(row);
    m_document->ApplyIntervalList(axis);
    FillRows();
    Apply();
}

void Tfmscalebiliset::DtpEndpkCloseUp()
{
    // Only warns and leaves both pickers as they are; btnaddClick makes its own test on the
    // clipped range.
    if (DtpEndpk->DateTime() < DtpStartpk->DateTime())
        Warn(EndBeforeStart);
}

void Tfmscalebiliset::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Accepted here and kept from the base class, because QDialog would reject the dialog on
        // Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tfmscalebiliset::btnokClick()
{
    // The commands have already changed the document, so there is nothing left to store before
    // closing.
    m_document->SetModified(true);
    accept();
}
