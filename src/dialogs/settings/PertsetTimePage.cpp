// The page "时间与标尺" of the property settings dialog.
#include "dialogs/settings/PertsetTimePage.h"

#include "dialogs/settings/PertsetPageControls.h"
#include "dialogs/settings/PertsetPertPage.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertInifile.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/DigitKeyFilter.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "model/PrjCalendar.h"
#include "model/UnitWords.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "platform/PlatformError.h"
#include "render/Pertgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace {

// The rows the items 1 to 7 of the two line lists stand for.
constexpr std::array<int, 7> LineChoiceRows {Tpertgrid::ProjectDaysRow, Tpertgrid::ProjectWeekRow,
    Tpertgrid::ProjectMonthRow, Tpertgrid::DayRow, Tpertgrid::MonthRow, Tpertgrid::YearRow, Tpertgrid::HourRow};

using TRowFlag = bool TScaleRowSettings::*;

// Selects the item for the first row in LineChoiceRows whose `flag` is set; later flagged rows are
// not shown. `flag` is a member pointer, which lets the grid line list and the division line list
// share this code. With only DayRow flagged, the match is at index 3 and item 4, "按自然日画", is
// chosen.
void ShowLineChoice(QComboBox &box, const TPertgridSet &values, TRowFlag flag)
{
    // Item 0 stands for no lines and remains chosen when none of the seven rows has the flag.
    box.setCurrentIndex(0);
    for (std::size_t i = 0; i < LineChoiceRows.size(); ++i)
        if (values.rows[std::size_t(LineChoiceRows[i])].*flag) {
            box.setCurrentIndex(int(i) + 1);
            return;
        }
}

// The reverse of ShowLineChoice: of the seven listed rows at most one ends up with the flag, even
// if several had it before. A row outside LineChoiceRows keeps its flag.
void ReadLineChoice(const QComboBox &box, TPertgridSet &values, TRowFlag flag)
{
    for (int row : LineChoiceRows)
        values.rows[std::size_t(row)].*flag = false;
    const int item = box.currentIndex();
    // Item 0 and the index -1 of a list without a choice both leave all seven rows cleared. The
    // range test also protects the array access: item 7 reads index 6, the last one.
    if (item >= 1 && item <= int(LineChoiceRows.size()))
        values.rows[std::size_t(LineChoiceRows[std::size_t(item - 1)])].*flag = true;
}

// The boxes of a side in their order on the page: 自然年, 自然月, 自然日, 星期, 工程月,
// 工程周, 工程日, 小时.
constexpr std::array<bool TScaleSideFlags::*, 8> SideBoxFlags {&TScaleSideFlags::year, &TScaleSideFlags::month,
    &TScaleSideFlags::day, &TScaleSideFlags::weekday, &TScaleSideFlags::projectMonth, &TScaleSideFlags::projectWeek,
    &TScaleSideFlags::projectDays, &TScaleSideFlags::hour};

// Box i belongs to SideBoxFlags[i], so the boxes must be created in that order. Index 3, for
// example, is the weekday box for both sides.
void ShowSide(const std::array<QCheckBox *, 8> &boxes, const TScaleSideFlags &flags)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(flags.*SideBoxFlags[i]);
}

TScaleSideFlags ReadSide(const std::array<QCheckBox *, 8> &boxes)
{
    TScaleSideFlags flags;
    // No box on the page stands for `side`, so it is switched on whatever the eight boxes say.
    // Unticking all of them still stores a side that is on, with none of its eight scales.
    flags.side = true;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        flags.*SideBoxFlags[i] = boxes[i]->isChecked();
    return flags;
}

QComboBox *AddList(QWidget *page, const char *name, const QStringList &items)
{
    auto *box = Named(new QComboBox(page), name);
    box->addItems(items);
    return box;
}

// The order is bound to LineChoiceRows: item i names the row at index i - 1, after the "none" text
// at 0. A new item needs its row at the matching place, or the lists would show and store another
// row.
QStringList LineChoiceItems(const QString &none)
{
    return {none, QStringLiteral("按工程日画"), QStringLiteral("按工程周画"), QStringLiteral("按工程月画"),
        QStringLiteral("按自然日画"), QStringLiteral("按自然月画"), QStringLiteral("按自然年画"),
        QStringLiteral("按小时画")};
}

// The list is emptied first, since each Load fills it again. The first unit is chosen as a default
// for the case that LoadCalendar finds no item for the calendar's unit.
void FillTimePrecisionBox(QComboBox &box)
{
    box.clear();
    box.addItems(GetTimeUnitNames());
    box.setCurrentIndex(0);
}

void FillDateStyleBox(QComboBox &box)
{
    box.clear();
    box.addItems(GetDateStyleNames());
}

// Adding to the emptied list makes Qt choose the first item by itself. LoadCalendar therefore sets
// the index afterwards, to -1 if need be.
void FillHoursPerDayBox(QComboBox &box)
{
    box.clear();
    for (const std::int32_t hours : GetHoursPerDayChoices())
        box.addItem(QString::number(hours));
}

// A settings file that cannot be written is told of; the document still gets the
// rest of OK.
void WriteSetting(const std::function<void()> &write)
{
    // Only PlatformError is turned into a message; an exception of another type still leaves Store
    // and ends it early.
    try {
        write();
    } catch (const PlatformError &error) {
        notify::showMessage(QString::fromUtf8(error.what()));
    }
}

} // namespace

// BuildLayout must come first, because the connections need the widgets it creates. `network` is
// kept as a reference and used by both Load and Store, so that page has to exist whenever either
// runs.
TPertsetTimePage::TPertsetTimePage(Tpertgra *document, const TPertsetPertPage &network)
    : m_document(document)
    , m_network(network)
{
    BuildLayout();
    connect(StartDatedtp, &QDateTimeEdit::dateTimeChanged, this, &TPertsetTimePage::StartDatedtpChange);
    connect(dtpPrjend, &QDateTimeEdit::dateTimeChanged, this, &TPertsetTimePage::dtpPrjendChange);
    connect(chkinTimeout, &QCheckBox::toggled, this, &TPertsetTimePage::chkinTimeoutClick);
}

void TPertsetTimePage::BuildLayout()
{
    QWidget *page = this;
    const auto caption = [page](const QString &text) { return new QLabel(text, page); };
    auto *column = new QVBoxLayout(page);
    // A row of controls at their own widths, the room left at its end.
    const auto row = [column](std::initializer_list<QWidget *> widgets) {
        // The line layout needs no parent here: adding it to the column hands it over to the
        // page's layout.
        auto *line = new QHBoxLayout;
        for (QWidget *widget : widgets)
            line->addWidget(widget);
        line->addStretch();
        column->addLayout(line);
    };
    StartDatedtp = Named(new TLcDateTimeEdit(page), "StartDatedtp");
    dtpPrjend = Named(new TLcDateTimeEdit(page), "dtpPrjend");
    for (TLcDateTimeEdit *picker : {StartDatedtp, dtpPrjend})
        picker->setMinimumWidth(170);
    row({caption(QStringLiteral("开工时间")), StartDatedtp, caption(QStringLiteral("结束时间")), dtpPrjend,
        caption(QStringLiteral("结束时间根据工作自动计算！"))});

    // The date style and precision lists start empty. LoadCalendar fills them, and it also
    // replaces the three hour items given below.
    cbbDateShowmode = AddList(page, "cbbDateShowmode", {});
    cbbDateShowmode->setMinimumWidth(160);
    cbbTimePrs = AddList(page, "cbbTimePrs", {});
    cbbHoursofday = AddList(page, "cbbHoursofday", {QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("24")});
    row({caption(QStringLiteral("时间样式")), cbbDateShowmode, caption(QStringLiteral("时间精度：")), cbbTimePrs,
        caption(QStringLiteral("每日按")), cbbHoursofday, caption(QStringLiteral("时"))});

    gongqiedit = Named(new QLineEdit(page), "gongqiedit");
    // The duration is a result, not an input. It also serves as the distance between the two
    // pickers, whose handlers read it back from this box.
    gongqiedit->setReadOnly(true);
    gongqiedit->setMaximumWidth(80);
    chkinTimeout = Named(new QCheckBox(QStringLiteral("含休息日"), page), "chkinTimeout");
    chkGridswitch = Named(new QCheckBox(QStringLiteral("显示工程标尺"), page), "chkGridswitch");
    chkShowTopScale = Named(new QCheckBox(QStringLiteral("始终显示上标尺"), page), "chkShowTopScale");
    row({caption(QStringLiteral("总工期")), gongqiedit, caption(QStringLiteral("天")), chkinTimeout,
        chkGridswitch, chkShowTopScale});

    const QStringList sideCaptions {QStringLiteral("自然年"), QStringLiteral("自然月"), QStringLiteral("自然日"),
        QStringLiteral("星期"), QStringLiteral("工程月"), QStringLiteral("工程周"), QStringLiteral("工程日"),
        QStringLiteral("小时")};
    // The object names run parallel to the captions and to SideBoxFlags. Changing the order in one
    // of them means changing it in all, for both sides.
    const std::array<const char *, 8> topNames {"yearckb", "monthckb", "dayckb", "weekdayckb", "projectmonthckb",
        "projectweekckb", "projectscaleckb", "hourckb"};
    const std::array<const char *, 8> bottomNames {"botyearckb", "botmonthckb", "botdayckb", "botweekdayckb",
        "botprojectmonthckb", "botprojectweekckb", "botprojectscaleckb", "bothourckb"};
    auto *sides = new QGridLayout;
    sides->addWidget(caption(QStringLiteral("上标尺显示")), 0, 0);
    sides->addWidget(caption(QStringLiteral("下标尺显示")), 1, 0);
    for (std::size_t i = 0; i < 8; ++i) {
        topBoxes[i] = Named(new QCheckBox(sideCaptions[int(i)], page), topNames[i]);
        bottomBoxes[i] = Named(new QCheckBox(sideCaptions[int(i)], page), bottomNames[i]);
        sides->addWidget(topBoxes[i], 0, int(i) + 1);
        sides->addWidget(bottomBoxes[i], 1, int(i) + 1);
    }
    // The captions take column 0 and the boxes columns 1 to 8, so column 9 is free to take the
    // spare width.
    sides->setColumnStretch(9, 1);
    column->addLayout(sides);

    const auto digits = [page](const char *name, int width, int length) {
        auto *box = Named(new QLineEdit(page), name);
        box->setMaximumWidth(width);
        TDigitKeyFilter::Install(box, length);
        return box;
    };
    edtMinStep = digits("edtMinStep", 50, 4);
    scaleheightedit = digits("scaleheightedit", 50, 3);
    chkDayalign = Named(new QCheckBox(QStringLiteral("自然日按月对齐"), page), "chkDayalign");
    chkShowXun = Named(new QCheckBox(QStringLiteral("自然日是显示旬"), page), "chkShowXun");
    chkScaledayOfmon = Named(new QCheckBox(QStringLiteral("工程日按月显示"), page), "chkScaledayOfmon");
    row({caption(QStringLiteral("最小步长")), edtMinStep, caption(QStringLiteral("标尺高度")), scaleheightedit,
        chkDayalign, chkShowXun, chkScaledayOfmon});

    Gridlinesetcob = AddList(page, "Gridlinesetcob", LineChoiceItems(QStringLiteral("不画网格线")));
    cbbDateSplitLine = AddList(page, "cbbDateSplitLine", LineChoiceItems(QStringLiteral("不画分割线")));
    row({caption(QStringLiteral("网格线设置：")), Gridlinesetcob, caption(QStringLiteral("日期分割线：")),
        cbbDateSplitLine});

    // The colour table: border, grid lines, scale lines, then the scale texts beside
    // their font buttons; the order of the frame's colours is border, scale names,
    // scale lines, grid lines.
    auto *colours = new QGridLayout;
    colours->addWidget(caption(QStringLiteral("显示色")), 0, 1);
    colours->addWidget(caption(QStringLiteral("打印色")), 0, 2);
    colours->addWidget(caption(QStringLiteral("宽度")), 0, 3);
    const std::array<const char *, 4> screenNames {
        "clboxFrmshow", "clboxScalenameshow", "clboxScalelineshow", "clboxGridlineshow"};
    const std::array<const char *, 4> printNames {
        "clboxFrmprt", "clboxScalenameprt", "clboxScalelineprt", "clboxGridlineprt"};
    // Gives the table row for each colour index, as the colours are not stored in the order shown.
    // Index 1, the scale names, goes to row 4, and index 3, the grid lines, to row 2.
    const std::array<int, 4> colourRow {1, 4, 3, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        screenColorBoxes[i] = Named(new TLcColorBox(page), screenNames[i]);
        printColorBoxes[i] = Named(new TLcColorBox(page), printNames[i]);
    }
    colours->addWidget(caption(QStringLiteral("边框线：")), 1, 0);
    pertframeedit = digits("pertframeedit", 40, 1);
    colours->addWidget(caption(QStringLiteral("网格线：")), 2, 0);
    colours->addWidget(caption(QStringLiteral("刻度线：")), 3, 0);
    scalelineedit = digits("scalelineedit", 40, 1);
    auto *scaleFontButton = Named(new QPushButton(QStringLiteral("刻度字体"), page), "scalefontbtn");
    auto *nameFontButton = Named(new QPushButton(QStringLiteral("标尺字体"), page), "scalenamefontbtn");
    for (std::size_t i = 0; i < 4; ++i) {
        colours->addWidget(screenColorBoxes[i], colourRow[i], 1);
        colours->addWidget(printColorBoxes[i], colourRow[i], 2);
    }
    colours->addWidget(pertframeedit, 1, 3);
    colours->addWidget(scalelineedit, 3, 3);
    colours->addWidget(scaleFontButton, 4, 0);
    colours->addWidget(nameFontButton, 4, 3);
    colours->setColumnStretch(4, 1);
    column->addLayout(colours);
    column->addStretch();
    // The window is asked for at the click and not while the page is built, when it may not yet
    // sit in its dialog. The chosen font waits in the member until Store.
    connect(scaleFontButton, &QPushButton::clicked, this, [this] { RunFontDialog(window(), "scalefontdlg", scaleFont, nullptr); });
    connect(nameFontButton, &QPushButton::clicked, this,
        [this] { RunFontDialog(window(), "scalenamefontdlg", scaleNameFont, nullptr); });
}

void TPertsetTimePage::Load(Tpertgra &document)
{
    // Loading sets the pickers; only the user's changes move the other one.
    const QScopedValueRollback quiet(m_pickersQuiet, true);
    // A document may have no current frame. The frame's controls then keep what they show, and
    // only the calendar part and the rest day box are loaded.
    const Tpertgrid *frame = document.GetCurrentGrid();
    if (frame) {
        // The colours are copied before ShowPageFrame runs, because it fills the colour boxes from
        // these members and not from the frame.
        m_frameScreenColors = frame->GetScreenColors();
        m_framePrintColors = frame->GetPrintColors();
    }
    // If this changes the box, its toggled signal runs chkinTimeoutClick, which the quiet flag
    // does not stop. That handler may write the duration box, so LoadCalendar, which sets the
    // duration itself, has to come later.
    chkinTimeout->setChecked(document.GetPertgraRecord().durationsIncludeRestDays);
    if (frame) {
        ShowPageFrame(document, *frame);
        const TScaleGridSet &set = frame->scaleGridSet;
        // The frame keeps numbers where the page has ticks: 1 means ticked here and 2 for the day
        // mode. Store writes the same numbers, with 0 for an unticked box.
        chkDayalign->setChecked(set.dayAlignment == 1);
        chkShowXun->setChecked(set.dayMode == 2);
        chkScaledayOfmon->setChecked(set.projectDaysByMonth == 1);
        // This box sits on the network page but its value belongs to the frame's scale settings,
        // so it is loaded here, and Store reads it back from there.
        m_network.chkShowGridStart_End->setChecked(set.startEndLines != 0);
    }
    LoadCalendar(document);
}

void TPertsetTimePage::ShowPageFrame(const Tpertgra &document, const Tpertgrid &frame)
{
    const TPertgridSet values = frame.GetSettings();
    // The page has one box each for line width and height, so the project days row speaks for all
    // rows. StorePageFrame gives the entered sizes to every row.
    const TScaleRowSettings &first = values.rows[Tpertgrid::ProjectDaysRow];
    pertframeedit->setText(QString::number(values.borderWidth));
    scalelineedit->setText(QString::number(first.lineWidth));
    scaleheightedit->setText(QString::number(first.height));
    for (std::size_t i = 0; i < 4; ++i) {
        screenColorBoxes[i]->SetSelected(m_frameScreenColors[i]);
        printColorBoxes[i]->SetSelected(m_framePrintColors[i]);
    }
    chkGridswitch->setChecked(document.IsGridShown());
    ShowLineChoice(*Gridlinesetcob, values, &TScaleRowSettings::addsGridLines);
    ShowLineChoice(*cbbDateSplitLine, values, &TScaleRowSettings::addsDivisionLines);
    // The step is a fraction in the frame, but the box takes whole numbers: 2.7 is shown as 2.
    edtMinStep->setText(QString::number(int(std::trunc(values.minLabelStep))));
    ShowSide(topBoxes, frame.GetTopScaleFlags());
    ShowSide(bottomBoxes, frame.GetBottomScaleFlags());
    TLcFont nameFont;
    TLcFont tickFont;
    // The name font comes first and the tick font second, the same order SetScaleFonts takes.
    frame.GetRulerFonts(nameFont, tickFont);
    scaleNameFont = nameFont.Font();
    scaleFont = tickFont.Font();
}

void TPertsetTimePage::LoadCalendar(const Tpertgra &document)
{
    FillTimePrecisionBox(*cbbTimePrs);
    const TPrjCalendar &calendar = document.GetCalendar();
    calendar.ShowStartInPicker(document.GetStartDate(), *StartDatedtp);
    // findText gives -1 for a unit that is not in the list, and the first item set by the fill
    // function then stays chosen.
    if (const int unit = cbbTimePrs->findText(TimeUnitName(calendar.GetTimeUnit())); unit >= 0)
        cbbTimePrs->setCurrentIndex(unit);
    gongqiedit->setText(FormatNumber(document.GetProjectDuration(), 4, 2, false));
    dtpPrjend->SetFormat(calendar.GetDateTimeFormat());
    // The document holds its finish as work time, so the calendar turns it into clock time for the
    // picker. Store goes the opposite way for the start. The finish is not stored by this page.
    dtpPrjend->SetDateTime(calendar.WorkTimeToFinishClock(document.GetFinishDate()));
    FillDateStyleBox(*cbbDateShowmode);
    cbbDateShowmode->setCurrentIndex(calendar.GetDateStyle());
    FillHoursPerDayBox(*cbbHoursofday);
    // Hours that are not among the choices give index -1 and leave the list without a choice.
    // Store relies on this to tell that the hours should be left alone.
    cbbHoursofday->setCurrentIndex(cbbHoursofday->findText(QString::number(calendar.GetHoursPerDay())));
}

void TPertsetTimePage::Store(Tpertgra &document)
{
    ::pertgra record = document.GetPertgraRecord();
    // The picked clock time is converted with the calendar as it stands before SetHoursPerDay is
    // called below. The result waits in the local record until SetPertgraRecord.
    record.projectStart = document.GetCalendar().StartClockToWorkTime(StartDatedtp->DateTime());
    // Hours that match no item leave the calendar's own.
    if (cbbHoursofday->currentIndex() >= 0) {
        // The number is read from the item's text, not its index, since the choices come from
        // GetHoursPerDayChoices. The document gets it before the settings file, so a failed write
        // cannot hold it back.
        const int hours = cbbHoursofday->currentText().toInt();
        document.SetHoursPerDay(hours);
        WriteSetting([hours] { TPertInifile::WriteHoursOfDay(hours); });
    }
    record.durationsIncludeRestDays = chkinTimeout->isChecked();
    record.gridShown = chkGridswitch->isChecked();
    document.SetPertgraRecord(record);

    TScaleGridSet set;
    // Starting from the current frame's set keeps the fields that have no box here. Without a
    // current frame the set starts from its defaults.
    if (const Tpertgrid *current = document.GetCurrentGrid())
        set = current->scaleGridSet;
    set.dayAlignment = chkDayalign->isChecked() ? 1 : 0;
    set.dayMode = chkShowXun->isChecked() ? 2 : 0;
    set.projectDaysByMonth = chkScaledayOfmon->isChecked() ? 1 : 0;
    set.startEndLines = m_network.chkShowGridStart_End->isChecked() ? 1 : 0;
    // The network and the Gantt chart get the same page values, whichever of them is current. A
    // frame that does not exist is skipped.
    for (Tpertgrid *frame : {document.GetNetworkGrid(), document.GetGanttGrid()}) {
        if (!frame)
            continue;
        StorePageFrame(*frame);
        frame->scaleGridSet = set;
    }

    // The document gets the unit by its name, while the settings file gets its position in the
    // list. The stored number thus depends on the order of GetTimeUnitNames.
    document.SetTimeUnit(TimeUnitFromName(cbbTimePrs->currentText()));
    WriteSetting([this] { TPertInifile::WriteTimePrecision(cbbTimePrs->currentIndex()); });
    const int dateStyle = cbbDateShowmode->currentIndex();
    document.SetDateStyle(dateStyle);
    WriteSetting([dateStyle] { TPertInifile::WriteDateShowStyle(dateStyle); });
}

void TPertsetTimePage::StorePageFrame(Tpertgrid &frame)
{
    // The settings are read from this frame, so values without a control stay its own. The
    // fallbacks passed to BoxWholeNumber are this frame's too, and may differ between the network
    // and the Gantt chart.
    TPertgridSet values = frame.GetSettings();
    for (std::size_t i = 0; i < 4; ++i) {
        m_frameScreenColors[i] = screenColorBoxes[i]->Selected();
        m_framePrintColors[i] = printColorBoxes[i]->Selected();
    }
    values.screenColors = m_frameScreenColors;
    values.printColors = m_framePrintColors;
    values.borderWidth = BoxWholeNumber(pertframeedit, values.borderWidth);
    // The hour row takes the same sizes as the others.
    for (TScaleRowSettings &row : values.rows) {
        // The name column width is typed on the network page but kept per scale row, so it is
        // stored here. Each row passes its own old value as the fallback.
        row.nameColumnWidth = BoxWholeNumber(m_network.scalenamewidthedit, row.nameColumnWidth);
        row.lineWidth = BoxWholeNumber(scalelineedit, row.lineWidth);
        row.height = BoxWholeNumber(scaleheightedit, row.height);
    }
    ReadLineChoice(*Gridlinesetcob, values, &TScaleRowSettings::addsGridLines);
    ReadLineChoice(*cbbDateSplitLine, values, &TScaleRowSettings::addsDivisionLines);
    // The old step is cut to a whole number to serve as the fallback, matching what ShowPageFrame
    // displayed: 2.7 falls back to 2.
    values.minLabelStep = float(BoxWholeNumber(edtMinStep, int(std::trunc(double(values.minLabelStep)))));
    frame.SetSettings(values);
    // Each side is built anew from its eight boxes, so the flags the frame had before are not
    // merged in.
    frame.SetTopScaleFlags(ReadSide(topBoxes));
    frame.SetBottomScaleFlags(ReadSide(bottomBoxes));
    TLcFont nameFont;
    TLcFont tickFont;
    nameFont.Assign(scaleNameFont);
    tickFont.Assign(scaleFont);
    frame.SetScaleFonts(nameFont, tickFont);
}

// Moves the finish when the user changes the start. Nothing happens while the page is loading,
// while the other picker is leading, or without a document, whose calendar is needed.
void TPertsetTimePage::StartDatedtpChange()
{
    if (m_pickersQuiet || !m_document)
        return;
    // Setting the finish picker emits its own change signal. Without the flag dtpPrjendChange
    // would answer by moving the start, which the user has just chosen. The flag gets its old
    // value back at the end of the scope, even after an exception.
    const QScopedValueRollback quiet(m_pickersQuiet, true);
    const TPrjCalendar calendar = m_document->GetCalendar();
    calendar.SyncFinishPicker(*StartDatedtp, gongqiedit->text().toDouble(), *dtpPrjend);
}

// The mirror of StartDatedtpChange: the finish leads and the start follows, under the same flag.
void TPertsetTimePage::dtpPrjendChange()
{
    if (m_pickersQuiet || !m_document)
        return;
    const QScopedValueRollback quiet(m_pickersQuiet, true);
    const TPrjCalendar calendar = m_document->GetCalendar();
    // The argument order is the same as for SyncFinishPicker, start before finish, although the
    // start is now the one to move. A duration text that is not a number counts as 0.
    calendar.SyncStartPicker(*StartDatedtp, gongqiedit->text().toDouble(), *dtpPrjend);
}

// Only the duration shown changes; neither picker moves. The next change of a picker uses the new
// figure, because the handlers read it from the box.
void TPertsetTimePage::chkinTimeoutClick()
{
    if (m_document)
        gongqiedit->setText(FormatNumber(m_document->GetTotalDuration(chkinTimeout->isChecked()), 4, 2, false));
}

void TPertsetTimePage::LoadShowTopScale()
{
    // Load does not touch this box, so it stays unticked until this method has run.
    chkShowTopScale->setChecked(TPertInifile::ReadShowTopScale());
}

void TPertsetTimePage::StoreShowTopScale() const
{
    // The state is copied into the lambda as a plain value. If the settings file cannot be
    // written, WriteSetting shows the message and the caller carries on.
    const bool shown = chkShowTopScale->isChecked();
    WriteSetting([shown] { TPertInifile::WriteShowTopScale(shown); });
}
