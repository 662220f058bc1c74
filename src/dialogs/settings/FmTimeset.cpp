/*
 * Edits a project's rest days as a working list and hands the result to the document only on OK.
 * FormCreate loads the document's days into m_restDays; the calendar, the weekday fill and the
 * delete buttons then change that vector and Lstdate together, so the two must stay in step. The
 * fill colours and the hatch style wait in the brushes of the three sample shapes. btnOkClick
 * sorts the days, turns them into one-day periods and writes them, with the hide choice and the
 * fills, to the document and its frames.
 */
#include "dialogs/settings/FmTimeset.h"

#include "dialogs/IntegerText.h"
#include "dialogs/ReportedStep.h"
#include "dialogs/settings/RangeCalendar.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcTime.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/LcShape.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "model/PertTime_out.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "platform/DateTimeText.h"
#include "platform/Notify.h"
#include "platform/PlatformError.h"
#include "render/Pertgrid.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The weekday list runs from Sunday backwards.
constexpr std::array<int, 7> WeekdayCodes {1, 7, 6, 5, 4, 3, 2};

// Only the year, month and day are taken over, so a time of day in the fraction is dropped.
QDate DateOfDay(double day)
{
    const datetime::Parts parts = datetime::decode(day);
    return QDate(parts.year, parts.month, parts.day);
}

// Goes back from the calendar's dates to the day numbers that m_restDays holds.
double DayOfDate(QDate date)
{
    return datetime::encodeDate(date.year(), date.month(), date.day());
}

void Warn(const QString &text)
{
    notify::show(text, QStringLiteral("警告"), notify::Icon::Warning);
}

} // namespace

// BuildControls must run before FormCreate, which fills the controls through their pointers. The
// document must not be null, since FormCreate reads it at once.
Tfmtimeset::Tfmtimeset(QWidget *owner, Tpertgra *document)
    : QDialog(owner, DialogFormFlags)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("fmtimeset"), QStringLiteral("休息日设置"));
    BuildControls();
    ResizeToContents(*this, QSize(560, 420));
    CentreOnScreen(*this);
    FormCreate();
}

Tfmtimeset::~Tfmtimeset() = default;

// An index outside the list, such as the -1 of a combo box with no current entry, gives 0. Index
// 1, "星期六", gives 7.
int Tfmtimeset::WeekdayCodeOfIndex(int index)
{
    return index >= 0 && index < int(WeekdayCodes.size()) ? WeekdayCodes[size_t(index)] : 0;
}

QString Tfmtimeset::LineOfDate(double date)
{
    static const char16_t *const Names[] = {u"星期日", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六"};
    const int weekday = datetime::dayOfWeek(date); // 1 Sunday .. 7 Saturday
    // The weekday code counts from 1 and the names from 0: Saturday is 7 and takes entry 6. The
    // clamp keeps the index inside the table whatever code comes back.
    return datetimetext::platformText(std::floor(date)) + QStringLiteral("   ")
        + QString::fromUtf16(Names[std::clamp(weekday, 1, 7) - 1]);
}

void Tfmtimeset::BuildControls()
{
    auto *content = new QWidget(this);
    auto *grid = new QGridLayout(content);

    // Calendar, buttons and list stand side by side in columns 0, 1 and 2 over two grid rows; the
    // hide choice and the fill share row 2, and the weekday fill spans row 3.
    monthCalDate = Named(new TRangeCalendar(content), "monthCalDate");
    monthCalDate->setFirstDayOfWeek(Qt::Monday);
    monthCalDate->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    grid->addWidget(monthCalDate, 0, 0, 2, 1);

    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(QStringLiteral("休息时间列表："), content));
    Lstdate = Named(new QListWidget(content), "Lstdate");
    Lstdate->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listColumn->addWidget(Lstdate, 1);
    grid->addLayout(listColumn, 0, 2, 2, 1);

    auto *listButtons = new QVBoxLayout;
    btnadd = Named(new QPushButton(QStringLiteral("加入"), content), "btnadd");
    btndel = Named(new QPushButton(QStringLiteral("除去"), content), "btndel");
    btndelall = Named(new QPushButton(QStringLiteral("全部删除"), content), "btndelall");
    KeepFromEnter({btndelall});
    listButtons->addStretch();
    for (QPushButton *button : {btnadd, btndel, btndelall})
        listButtons->addWidget(button);
    listButtons->addStretch();
    grid->addLayout(listButtons, 0, 1, 2, 1);

    rgHideTimeout = Named(new QGroupBox(QStringLiteral("是否显示休息日"), content), "rgHideTimeout");
    auto *hideRow = new QHBoxLayout(rgHideTimeout);
    m_hideChoice = new QButtonGroup(this);
    for (const QString &caption : {QStringLiteral("显示"), QStringLiteral("隐藏")}) {
        auto *item = new QRadioButton(caption, rgHideTimeout);
        // The id is the number of buttons already in the group, so "显示" gets 0 and "隐藏" gets 1.
        // FormCreate and btnOkClick rely on these ids; a new or reordered choice must keep them.
        m_hideChoice->addButton(item, int(m_hideChoice->buttons().size()));
        hideRow->addWidget(item);
    }
    grid->addWidget(rgHideTimeout, 2, 0);
    grid->addWidget(BuildAutoFill(content), 3, 0, 1, 3);
    grid->addWidget(BuildFill(content), 2, 1, 1, 2);

    const TOkCancelButtons buttons = LayOutWithOkCancel(this, content, "btnOk", "btnCancel");
    btnOk = buttons.ok;
    btnCancel = buttons.cancel;
    colordlg = CreateColorDialog(this, "colordlg");

    // These connections need the buttons made by BuildAutoFill and BuildFill, so they come after
    // both calls.
    connect(btnadd, &QPushButton::clicked, this, [this] { btnaddClick(); });
    connect(btndel, &QPushButton::clicked, this, [this] { btndelClick(); });
    connect(btndelall, &QPushButton::clicked, this, [this] { btndelallClick(); });
    connect(btnsettime, &QPushButton::clicked, this, [this] { btnsettimeClick(); });
    connect(btndelset, &QPushButton::clicked, this, [this] { btndelsetClick(); });
    connect(btn1, &QPushButton::clicked, this, [this] { btn1Click(); });
    connect(btn3, &QPushButton::clicked, this, [this] { btn3Click(); });
    connect(btn2, &QPushButton::clicked, this, [this] { btn2Click(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QGroupBox *Tfmtimeset::BuildAutoFill(QWidget *parent)
{
    // Read as one sentence: "设置 2005 年 二 月份 星期六 为休息日".
    auto *group = new QGroupBox(QStringLiteral("自动设置时间"), parent);
    auto *row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QStringLiteral("设置"), group));
    // The year here is a placeholder; FormCreate replaces it with the year of the project start.
    edtyear = Named(new QLineEdit(QStringLiteral("2005"), group), "edtyear");
    edtyear->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(edtyear);
    row->addWidget(new QLabel(QStringLiteral("年"), group));
    cbbmonth = Named(new QComboBox(group), "cbbmonth");
    // "全部" at index 0 makes each later index equal its month number, which WeekdayDates uses
    // directly.
    cbbmonth->addItems({QStringLiteral("全部"), QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
        QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"),
        QStringLiteral("九"), QStringLiteral("十"), QStringLiteral("十一"), QStringLiteral("十二")});
    row->addWidget(cbbmonth);
    row->addWidget(new QLabel(QStringLiteral("月份"), group));
    cbbweek = Named(new QComboBox(group), "cbbweek");
    // The order must match WeekdayCodes entry for entry, because only the index is passed on.
    cbbweek->addItems({QStringLiteral("星期日"), QStringLiteral("星期六"), QStringLiteral("星期五"),
        QStringLiteral("星期四"), QStringLiteral("星期三"), QStringLiteral("星期二"), QStringLiteral("星期一")});
    row->addWidget(cbbweek);
    row->addWidget(new QLabel(QStringLiteral("为休息日"), group));
    row->addStretch();
    btnsettime = Named(new QPushButton(QStringLiteral("加入"), group), "btnsettime");
    btndelset = Named(new QPushButton(QStringLiteral("除去"), group), "btndelset");
    row->addWidget(btnsettime);
    row->addWidget(btndelset);
    return group;
}

QGroupBox *Tfmtimeset::BuildFill(QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral("休息日显示设置"), parent);
    auto *rows = new QGridLayout(group);
    // The shape and button come in as references to the member pointers, so each call fills two
    // members as well as one grid row.
    const auto addRow = [&](int row, const char *shapeName, const char *buttonName, const QString &caption,
                            TLcShape *&shape, QPushButton *&button) {
        shape = Named(new TLcShape(TLcShape::Kind::Rectangle, group), shapeName);
        shape->setMinimumSize(40, 20);
        button = Named(new QPushButton(caption, group), buttonName);
        rows->addWidget(shape, row, 0);
        rows->addWidget(button, row, 1);
    };
    addRow(0, "shpshowbrushcl", "btn1", QStringLiteral("显示填充色"), shpshowbrushcl, btn1);
    // The print colour belongs to btn3 and the style to btn2; the button numbers do not follow the
    // rows.
    addRow(1, "shpprintbrushcl", "btn3", QStringLiteral("打印填充色"), shpprintbrushcl, btn3);
    addRow(2, "shpbrushstyle", "btn2", QStringLiteral("填充样式"), shpbrushstyle, btn2);
    return group;
}

// Loads the working state from the document. Nothing is written back here.
void Tfmtimeset::FormCreate()
{
    const TPertTime_out &periods = m_document->GetRestDays();
    m_hideChoice->button(periods.IsHidden() ? 1 : 0)->setChecked(true);
    const double start = m_document->GetStartDate();
    const QDate first = DateOfDay(start);
    monthCalDate->setMinimumDate(first);
    // The project start cannot be a rest day, so the selection begins on the day after it,
    // although the start itself can still be picked.
    monthCalDate->SelectRange(first.addDays(1), first.addDays(1));
    edtyear->setText(QString::number(first.year()));
    // Days are floored to whole numbers so that they compare equal to the dates picked on the
    // calendar.
    for (double day : periods.GetRestDays())
        m_restDays.push_back(std::floor(day));
    FillList();

    const Tpertgrid *frame = m_document->GetCurrentGrid();
    // The fills come from the current frame; without one the shapes keep the brushes they were
    // made with.
    if (!frame)
        return;
    shpshowbrushcl->Brush = {brushstyle::bsSolid, frame->restHatchScreen.color};
    shpprintbrushcl->Brush = {brushstyle::bsSolid, frame->restHatchPrint.color};
    // One style serves screen and print alike. It is read from the screen hatch, and on OK it goes
    // to both.
    shpbrushstyle->Brush = {frame->restHatchScreen.style, 0};
}

// Rebuilds the list from m_restDays in the same order, which also drops any selection the user
// had.
void Tfmtimeset::FillList()
{
    Lstdate->clear();
    for (double day : m_restDays)
        Lstdate->addItem(LineOfDate(day));
}

// Compares with SameDouble rather than ==, as day numbers are floating point. This is the test
// that keeps the add buttons from entering a day twice.
bool Tfmtimeset::IsListed(double date) const
{
    return std::any_of(m_restDays.begin(), m_restDays.end(), [date](double day) { return SameDouble(day, date, 8); });
}

// Adds to the vector and the list at once, without looking for duplicates; the caller asks
// IsListed first.
void Tfmtimeset::AppendDate(double date)
{
    m_restDays.push_back(date);
    Lstdate->addItem(LineOfDate(date));
}

void Tfmtimeset::btnaddClick()
{
    const QDate last = monthCalDate->LastSelected();
    // Both ends of the range are included. An invalid date ends the loop, so an empty selection
    // adds nothing, and days already listed are skipped.
    for (QDate day = monthCalDate->FirstSelected(); day.isValid() && day <= last; day = day.addDays(1))
        if (!IsListed(DayOfDate(day)))
            AppendDate(DayOfDate(day));
}

void Tfmtimeset::btndelClick()
{
    const QList<QListWidgetItem *> selected = Lstdate->selectedItems();
    if (selected.isEmpty()) {
        Warn(QStringLiteral("请先选择要删除的时间！"));
        return;
    }
    for (const QListWidgetItem *line : selected) {
        // A line carries no day number, so its day is found by building the text of each stored
        // day again. The text must therefore come from LineOfDate in both places. One stored day
        // is removed for each selected line.
        const auto found = std::find_if(m_restDays.begin(), m_restDays.end(),
            [&line](double day) { return LineOfDate(day) == line->text(); });
        if (found != m_restDays.end())
            m_restDays.erase(found);
    }
    // Deleting an item also takes it out of its list widget. It must come last, since the loop
    // above still reads the items' texts.
    qDeleteAll(selected);
}

void Tfmtimeset::btndelallClick()
{
    m_restDays.clear();
    Lstdate->clear();
}

// Builds the dates for the year, month and weekday chosen. With 2005, "二" and "星期六" the month
// index is 2 and the weekday code 7, which means 5, 12, 19 and 26 February 2005.
std::vector<double> Tfmtimeset::WeekdayDates() const
{
    const int year = IntegerOfText(edtyear->text());
    // Throws the same error type that btnsettimeClick catches, so a year out of range is reported
    // there like other bad input.
    if (year < 1 || year > 9999)
        throw PlatformError(QStringLiteral("'%1' is not a valid date").arg(edtyear->text()));
    const int weekday = WeekdayCodeOfIndex(cbbweek->currentIndex());
    const int month = cbbmonth->currentIndex();
    std::vector<double> dates;
    // Index 0 or below runs months 1 to 12; any other index runs that one month, so index 2 gives
    // just m = 2.
    for (int m = month <= 0 ? 1 : month; m <= (month <= 0 ? 12 : month); ++m) {
        const std::vector<double> ofMonth = WeekdayDatesOfMonth(year, m, weekday);
        dates.insert(dates.end(), ofMonth.begin(), ofMonth.end());
    }
    return dates;
}

void Tfmtimeset::btnsettimeClick()
{
    std::vector<double> dates;
    // The dates are computed in full before m_restDays is touched, so a bad year leaves the list
    // unchanged.
    try {
        dates = WeekdayDates();
    } catch (const PlatformError &) {
        Warn(QStringLiteral("输入的时间有误！"));
        return;
    }
    for (double date : dates)
        if (!IsListed(date))
            m_restDays.push_back(date);
    // The days went into the vector only, so the list is rebuilt once for the whole batch.
    FillList();
}

void Tfmtimeset::btndelsetClick()
{
    std::vector<double> dates;
    // A failed step ends the method before anything is removed.
    if (!RunReportedStep([&] { dates = WeekdayDates(); }))
        return;
    for (double date : dates) {
        // Dates that are not in the list are passed over, so a whole year can be removed even if
        // only some of its days were entered.
        const auto found = std::find_if(
            m_restDays.begin(), m_restDays.end(), [date](double day) { return SameDouble(day, date, 8); });
        if (found != m_restDays.end())
            m_restDays.erase(found);
    }
    FillList();
}

void Tfmtimeset::PickShapeColour(TLcShape *shape)
{
    // The chosen colour goes straight into the shape's brush, which holds it until OK. The brush
    // is a plain member, so the repaint has to be asked for.
    if (ExecColorDialog(*colordlg, shape->Brush.color))
        shape->update();
}

void Tfmtimeset::btn1Click()
{
    PickShapeColour(shpshowbrushcl);
}

void Tfmtimeset::btn3Click()
{
    PickShapeColour(shpprintbrushcl);
}

void Tfmtimeset::btn2Click()
{
    EditBrushStyle(shpbrushstyle->Brush, 0x000000);
    shpbrushstyle->update();
}

// Replaces the document's rest periods with the working list, then the fills, and closes the
// dialog.
void Tfmtimeset::btnOkClick()
{
    // The days are in the order they were added; sorting makes the periods go in by ascending
    // date.
    std::sort(m_restDays.begin(), m_restDays.end());
    const double start = m_document->GetStartDate();
    TPertTime_out periods;
    for (double date : m_restDays) {
        // The start day brings a warning but does not stop OK; the test below leaves it out. With
        // start 10 and days 12, 10, 11, the periods become 11 to 12 and 12 to 13.
        if (SameDouble(date, start, 8))
            notify::show(QStringLiteral("开工第一天不能设置为休息日！"), QStringLiteral("提示"), notify::Icon::Warning);
        if (date > start)
            Ttimeintval(date, date + 1.0).AppendTo(periods);
    }
    periods.SetHidden(m_hideChoice->checkedId() == 1);
    m_document->SetRestPeriods(periods);
    // The network and Gantt frames get the same fills; either may be absent.
    for (Tpertgrid *frame : {m_document->GetCurrentGrid(), m_document->GetGanttGrid()}) {
        if (!frame)
            continue;
        frame->restHatchScreen = {shpbrushstyle->Brush.style, shpshowbrushcl->Brush.color};
        frame->restHatchPrint = {shpbrushstyle->Brush.style, shpprintbrushcl->Brush.color};
    }
    m_document->SetModified(true);
    accept();
}
