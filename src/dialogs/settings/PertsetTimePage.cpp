// The page "时间与标尺" of the property settings dialog: the calendar's values and
// the page frames of the network and the Gantt chart.
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/Pertsetfm.h"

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

void ShowLineChoice(QComboBox &box, const TPertgridSet &values, TRowFlag flag)
{
    box.setCurrentIndex(0);
    for (std::size_t i = 0; i < LineChoiceRows.size(); ++i)
        if (values.rows[std::size_t(LineChoiceRows[i])].*flag) {
            box.setCurrentIndex(int(i) + 1);
            return;
        }
}

void ReadLineChoice(const QComboBox &box, TPertgridSet &values, TRowFlag flag)
{
    for (int row : LineChoiceRows)
        values.rows[std::size_t(row)].*flag = false;
    const int item = box.currentIndex();
    if (item >= 1 && item <= int(LineChoiceRows.size()))
        values.rows[std::size_t(LineChoiceRows[std::size_t(item - 1)])].*flag = true;
}

// The boxes of a side in their order on the page: 自然年, 自然月, 自然日, 星期, 工程月,
// 工程周, 工程日, 小时.
constexpr std::array<bool TScaleSideFlags::*, 8> SideBoxFlags {&TScaleSideFlags::year, &TScaleSideFlags::month,
    &TScaleSideFlags::day, &TScaleSideFlags::weekday, &TScaleSideFlags::projectMonth, &TScaleSideFlags::projectWeek,
    &TScaleSideFlags::projectDays, &TScaleSideFlags::hour};

void ShowSide(const std::array<QCheckBox *, 8> &boxes, const TScaleSideFlags &flags)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(flags.*SideBoxFlags[i]);
}

TScaleSideFlags ReadSide(const std::array<QCheckBox *, 8> &boxes)
{
    TScaleSideFlags flags;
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

QStringList LineChoiceItems(const QString &none)
{
    return {none, QStringLiteral("按工程日画"), QStringLiteral("按工程周画"), QStringLiteral("按工程月画"),
        QStringLiteral("按自然日画"), QStringLiteral("按自然月画"), QStringLiteral("按自然年画"),
        QStringLiteral("按小时画")};
}

// A settings file that cannot be written is told of; the document still gets the
// rest of OK.
void WriteSetting(const std::function<void()> &write)
{
    try {
        write();
    } catch (const PlatformError &error) {
        notify::showMessage(QString::fromUtf8(error.what()));
    }
}

} // namespace

void Tpertsetfm::BuildTimePage()
{
    QWidget *page = m_pages[Timetab];
    TTimePageControls &c = TimePage;
    const auto caption = [page](const QString &text) { return new QLabel(text, page); };
    auto *column = new QVBoxLayout(page);
    // A row of controls at their own widths, the room left at its end.
    const auto row = [column](std::initializer_list<QWidget *> widgets) {
        auto *line = new QHBoxLayout;
        for (QWidget *widget : widgets)
            line->addWidget(widget);
        line->addStretch();
        column->addLayout(line);
    };
    c.StartDatedtp = Named(new TLcDateTimeEdit(page), "StartDatedtp");
    c.dtpPrjend = Named(new TLcDateTimeEdit(page), "dtpPrjend");
    for (TLcDateTimeEdit *picker : {c.StartDatedtp, c.dtpPrjend})
        picker->setMinimumWidth(170);
    row({caption(QStringLiteral("开工时间")), c.StartDatedtp, caption(QStringLiteral("结束时间")), c.dtpPrjend,
        caption(QStringLiteral("结束时间根据工作自动计算！"))});

    c.cbbDateShowmode = AddList(page, "cbbDateShowmode", {});
    c.cbbDateShowmode->setMinimumWidth(160);
    c.cbbTimePrs = AddList(page, "cbbTimePrs", {});
    c.cbbHoursofday = AddList(page, "cbbHoursofday", {QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("24")});
    row({caption(QStringLiteral("时间样式")), c.cbbDateShowmode, caption(QStringLiteral("时间精度：")), c.cbbTimePrs,
        caption(QStringLiteral("每日按")), c.cbbHoursofday, caption(QStringLiteral("时"))});

    c.gongqiedit = Named(new QLineEdit(page), "gongqiedit");
    c.gongqiedit->setReadOnly(true);
    c.gongqiedit->setMaximumWidth(80);
    c.chkinTimeout = Named(new QCheckBox(QStringLiteral("含休息日"), page), "chkinTimeout");
    c.chkGridswitch = Named(new QCheckBox(QStringLiteral("显示工程标尺"), page), "chkGridswitch");
    c.chkShowTopScale = Named(new QCheckBox(QStringLiteral("始终显示上标尺"), page), "chkShowTopScale");
    row({caption(QStringLiteral("总工期")), c.gongqiedit, caption(QStringLiteral("天")), c.chkinTimeout,
        c.chkGridswitch, c.chkShowTopScale});

    const QStringList sideCaptions {QStringLiteral("自然年"), QStringLiteral("自然月"), QStringLiteral("自然日"),
        QStringLiteral("星期"), QStringLiteral("工程月"), QStringLiteral("工程周"), QStringLiteral("工程日"),
        QStringLiteral("小时")};
    const std::array<const char *, 8> topNames {"yearckb", "monthckb", "dayckb", "weekdayckb", "projectmonthckb",
        "projectweekckb", "projectscaleckb", "hourckb"};
    const std::array<const char *, 8> bottomNames {"botyearckb", "botmonthckb", "botdayckb", "botweekdayckb",
        "botprojectmonthckb", "botprojectweekckb", "botprojectscaleckb", "bothourckb"};
    auto *sides = new QGridLayout;
    sides->addWidget(caption(QStringLiteral("上标尺显示")), 0, 0);
    sides->addWidget(caption(QStringLiteral("下标尺显示")), 1, 0);
    for (std::size_t i = 0; i < 8; ++i) {
        c.topBoxes[i] = Named(new QCheckBox(sideCaptions[int(i)], page), topNames[i]);
        c.bottomBoxes[i] = Named(new QCheckBox(sideCaptions[int(i)], page), bottomNames[i]);
        sides->addWidget(c.topBoxes[i], 0, int(i) + 1);
        sides->addWidget(c.bottomBoxes[i], 1, int(i) + 1);
    }
    sides->setColumnStretch(9, 1);
    column->addLayout(sides);

    const auto digits = [page](const char *name, int width, int length) {
        auto *box = Named(new QLineEdit(page), name);
        box->setMaximumWidth(width);
        TDigitKeyFilter::Install(box, length);
        return box;
    };
    c.edtMinStep = digits("edtMinStep", 50, 4);
    c.scaleheightedit = digits("scaleheightedit", 50, 3);
    c.chkDayalign = Named(new QCheckBox(QStringLiteral("自然日按月对齐"), page), "chkDayalign");
    c.chkShowXun = Named(new QCheckBox(QStringLiteral("自然日是显示旬"), page), "chkShowXun");
    c.chkScaledayOfmon = Named(new QCheckBox(QStringLiteral("工程日按月显示"), page), "chkScaledayOfmon");
    row({caption(QStringLiteral("最小步长")), c.edtMinStep, caption(QStringLiteral("标尺高度")), c.scaleheightedit,
        c.chkDayalign, c.chkShowXun, c.chkScaledayOfmon});

    c.Gridlinesetcob = AddList(page, "Gridlinesetcob", LineChoiceItems(QStringLiteral("不画网格线")));
    c.cbbDateSplitLine = AddList(page, "cbbDateSplitLine", LineChoiceItems(QStringLiteral("不画分割线")));
    row({caption(QStringLiteral("网格线设置：")), c.Gridlinesetcob, caption(QStringLiteral("日期分割线：")),
        c.cbbDateSplitLine});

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
    const std::array<int, 4> colourRow {1, 4, 3, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        c.screenColorBoxes[i] = Named(new TLcColorBox(page), screenNames[i]);
        c.printColorBoxes[i] = Named(new TLcColorBox(page), printNames[i]);
    }
    colours->addWidget(caption(QStringLiteral("边框线：")), 1, 0);
    c.pertframeedit = digits("pertframeedit", 40, 1);
    colours->addWidget(caption(QStringLiteral("网格线：")), 2, 0);
    colours->addWidget(caption(QStringLiteral("刻度线：")), 3, 0);
    c.scalelineedit = digits("scalelineedit", 40, 1);
    auto *scaleFontButton = Named(new QPushButton(QStringLiteral("刻度字体"), page), "scalefontbtn");
    auto *nameFontButton = Named(new QPushButton(QStringLiteral("标尺字体"), page), "scalenamefontbtn");
    for (std::size_t i = 0; i < 4; ++i) {
        colours->addWidget(c.screenColorBoxes[i], colourRow[i], 1);
        colours->addWidget(c.printColorBoxes[i], colourRow[i], 2);
    }
    colours->addWidget(c.pertframeedit, 1, 3);
    colours->addWidget(c.scalelineedit, 3, 3);
    colours->addWidget(scaleFontButton, 4, 0);
    colours->addWidget(nameFontButton, 4, 3);
    colours->setColumnStretch(4, 1);
    column->addLayout(colours);
    column->addStretch();
    connect(c.StartDatedtp, &QDateTimeEdit::dateTimeChanged, this, &Tpertsetfm::StartDatedtpChange);
    connect(c.dtpPrjend, &QDateTimeEdit::dateTimeChanged, this, &Tpertsetfm::dtpPrjendChange);
    connect(c.chkinTimeout, &QCheckBox::toggled, this, &Tpertsetfm::chkinTimeoutClick);
    connect(scaleFontButton, &QPushButton::clicked, this,
        [this] { RunFontDialog("scalefontdlg", TimePage.scaleFont, nullptr); });
    connect(nameFontButton, &QPushButton::clicked, this,
        [this] { RunFontDialog("scalenamefontdlg", TimePage.scaleNameFont, nullptr); });
}

void Tpertsetfm::ShowPageFrame(const Tpertgrid &frame, const TPertgridSet &values)
{
    for (std::size_t i = 0; i < 4; ++i) {
        TimePage.screenColorBoxes[i]->SetSelected(FrameScreenColors[i]);
        TimePage.printColorBoxes[i]->SetSelected(FramePrintColors[i]);
    }
    TimePage.chkGridswitch->setChecked(m_document->IsGridShown());
    TPertSetfmCtr::ShowGridLineChoice(*this, values);
    TPertSetfmCtr::ShowDateSplitLineChoice(*this, values);
    ShowMinStep(int(std::trunc(values.minLabelStep)));
    ShowSide(TimePage.topBoxes, frame.GetTopScaleFlags());
    ShowSide(TimePage.bottomBoxes, frame.GetBottomScaleFlags());
    TLcFont nameFont;
    TLcFont tickFont;
    frame.GetRulerFonts(nameFont, tickFont);
    TimePage.scaleNameFont = nameFont.Font();
    TimePage.scaleFont = tickFont.Font();
}

void Tpertsetfm::StorePageFrame(Tpertgrid &frame)
{
    TPertgridSet values = frame.GetSettings();
    for (std::size_t i = 0; i < 4; ++i) {
        FrameScreenColors[i] = TimePage.screenColorBoxes[i]->Selected();
        FramePrintColors[i] = TimePage.printColorBoxes[i]->Selected();
    }
    values.screenColors = FrameScreenColors;
    values.printColors = FramePrintColors;
    values.borderWidth = BoxNumberOr(TimePage.pertframeedit, values.borderWidth);
    // The hour row takes the same sizes as the others.
    for (TScaleRowSettings &row : values.rows)
        ReadScaleRowValues(row);
    TPertSetfmCtr::ReadGridLineChoice(*this, values);
    TPertSetfmCtr::ReadDateSplitLineChoice(*this, values);
    values.minLabelStep
        = float(BoxNumberOr(TimePage.edtMinStep, int(std::trunc(double(values.minLabelStep)))));
    frame.SetSettings(values);
    frame.SetTopScaleFlags(ReadSide(TimePage.topBoxes));
    frame.SetBottomScaleFlags(ReadSide(TimePage.bottomBoxes));
    TLcFont nameFont;
    TLcFont tickFont;
    nameFont.Assign(TimePage.scaleNameFont);
    tickFont.Assign(TimePage.scaleFont);
    frame.SetScaleFonts(nameFont, tickFont);
}

void Tpertsetfm::ReadScaleRowValues(TScaleRowSettings &row) const
{
    row.nameColumnWidth = BoxNumberOr(NumberBox("scalenamewidthedit"), row.nameColumnWidth);
    row.lineWidth = BoxNumberOr(TimePage.scalelineedit, row.lineWidth);
    row.height = BoxNumberOr(TimePage.scaleheightedit, row.height);
}

void Tpertsetfm::ShowMinStep(int step)
{
    TimePage.edtMinStep->setText(QString::number(step));
}

void Tpertsetfm::ShowProjectStart(const TPrjCalendar &calendar, double start)
{
    calendar.ShowStartInPicker(start, *TimePage.StartDatedtp);
}

double Tpertsetfm::StartPickerToProjectTime(const TPrjCalendar &calendar) const
{
    return calendar.StartClockToWorkTime(TimePage.StartDatedtp->DateTime());
}

void Tpertsetfm::ShowProjectEnd(const TPrjCalendar &calendar)
{
    TimePage.dtpPrjend->SetFormat(calendar.GetDateTimeFormat());
    TimePage.dtpPrjend->SetDateTime(calendar.WorkTimeToFinishClock(m_document->GetFinishDate()));
}

void Tpertsetfm::ReadProjectStart(::pertgra &record) const
{
    record.projectStart = StartPickerToProjectTime(m_document->GetCalendar());
}

void Tpertsetfm::ShowTotalDuration(const Tpertgra &document)
{
    TimePage.gongqiedit->setText(FormatNumber(document.GetProjectDuration(), 4, 2, false));
}

void Tpertsetfm::StartDatedtpChange()
{
    if (m_pickersQuiet || !m_document)
        return;
    const QScopedValueRollback quiet(m_pickersQuiet, true);
    const TPrjCalendar calendar = m_document->GetCalendar();
    calendar.SyncFinishPicker(*TimePage.StartDatedtp, TimePage.gongqiedit->text().toDouble(), *TimePage.dtpPrjend);
}

void Tpertsetfm::dtpPrjendChange()
{
    if (m_pickersQuiet || !m_document)
        return;
    const QScopedValueRollback quiet(m_pickersQuiet, true);
    const TPrjCalendar calendar = m_document->GetCalendar();
    calendar.SyncStartPicker(*TimePage.StartDatedtp, TimePage.gongqiedit->text().toDouble(), *TimePage.dtpPrjend);
}

void Tpertsetfm::chkinTimeoutClick()
{
    if (m_document)
        TimePage.gongqiedit->setText(
            FormatNumber(m_document->GetTotalDuration(TimePage.chkinTimeout->isChecked()), 4, 2, false));
}

void TPertSetfmCtr::FillTimePrecisionBox(QComboBox &box)
{
    box.clear();
    box.addItems(GetTimeUnitNames());
    box.setCurrentIndex(0);
}

void TPertSetfmCtr::FillDateStyleBox(QComboBox &box)
{
    box.clear();
    box.addItems(GetDateStyleNames());
}

void TPertSetfmCtr::FillHoursPerDayBox(QComboBox &box)
{
    box.clear();
    for (const std::int32_t hours : GetHoursPerDayChoices())
        box.addItem(QString::number(hours));
}

void TPertSetfmCtr::ShowGridLineChoice(Tpertsetfm &form, const TPertgridSet &values)
{
    ShowLineChoice(*form.TimePage.Gridlinesetcob, values, &TScaleRowSettings::addsGridLines);
}

void TPertSetfmCtr::ShowDateSplitLineChoice(Tpertsetfm &form, const TPertgridSet &values)
{
    ShowLineChoice(*form.TimePage.cbbDateSplitLine, values, &TScaleRowSettings::addsDivisionLines);
}

void TPertSetfmCtr::ReadGridLineChoice(const Tpertsetfm &form, TPertgridSet &values)
{
    ReadLineChoice(*form.TimePage.Gridlinesetcob, values, &TScaleRowSettings::addsGridLines);
}

void TPertSetfmCtr::ReadDateSplitLineChoice(const Tpertsetfm &form, TPertgridSet &values)
{
    ReadLineChoice(*form.TimePage.cbbDateSplitLine, values, &TScaleRowSettings::addsDivisionLines);
}

void TPertSetfmCtr::LoadTimeSettings(Tpertsetfm &form, Tpertgra &document)
{
    TTimePageControls &c = form.TimePage;
    if (const Tpertgrid *frame = document.GetCurrentGrid()) {
        const TScaleGridSet &set = frame->scaleGridSet;
        c.chkDayalign->setChecked(set.dayAlignment == 1);
        c.chkShowXun->setChecked(set.dayMode == 2);
        c.chkScaledayOfmon->setChecked(set.projectDaysByMonth == 1);
        form.NetworkPage.chkShowGridStart_End->setChecked(set.startEndLines != 0);
    }
    FillTimePrecisionBox(*c.cbbTimePrs);
    const TPrjCalendar &calendar = document.GetCalendar();
    form.ShowProjectStart(calendar, document.GetStartDate());
    if (const int unit = c.cbbTimePrs->findText(TimeUnitName(calendar.GetTimeUnit())); unit >= 0)
        c.cbbTimePrs->setCurrentIndex(unit);
    form.ShowTotalDuration(document);
    form.ShowProjectEnd(calendar);
    FillDateStyleBox(*c.cbbDateShowmode);
    c.cbbDateShowmode->setCurrentIndex(calendar.GetDateStyle());
    FillHoursPerDayBox(*c.cbbHoursofday);
    c.cbbHoursofday->setCurrentIndex(c.cbbHoursofday->findText(QString::number(calendar.GetHoursPerDay())));
}

void TPertSetfmCtr::StoreTimeSettings(Tpertsetfm &form, Tpertgra &document)
{
    const TTimePageControls &c = form.TimePage;
    ::pertgra record = document.GetPertgraRecord();
    form.ReadProjectStart(record);
    // Hours that match no item leave the calendar's own.
    if (c.cbbHoursofday->currentIndex() >= 0) {
        const int hours = c.cbbHoursofday->currentText().toInt();
        document.SetHoursPerDay(hours);
        WriteSetting([hours] { TPertInifile::WriteHoursOfDay(hours); });
    }
    record.durationsIncludeRestDays = c.chkinTimeout->isChecked();
    record.gridShown = c.chkGridswitch->isChecked();
    document.SetPertgraRecord(record);

    TScaleGridSet set;
    if (const Tpertgrid *current = document.GetCurrentGrid())
        set = current->scaleGridSet;
    set.dayAlignment = c.chkDayalign->isChecked() ? 1 : 0;
    set.dayMode = c.chkShowXun->isChecked() ? 2 : 0;
    set.projectDaysByMonth = c.chkScaledayOfmon->isChecked() ? 1 : 0;
    set.startEndLines = form.NetworkPage.chkShowGridStart_End->isChecked() ? 1 : 0;
    for (Tpertgrid *frame : {document.GetNetworkGrid(), document.GetGanttGrid()}) {
        if (!frame)
            continue;
        form.StorePageFrame(*frame);
        frame->scaleGridSet = set;
    }

    document.SetTimeUnit(TimeUnitFromName(c.cbbTimePrs->currentText()));
    WriteSetting([&c] { TPertInifile::WriteTimePrecision(c.cbbTimePrs->currentIndex()); });
    const int dateStyle = c.cbbDateShowmode->currentIndex();
    document.SetDateStyle(dateStyle);
    WriteSetting([dateStyle] { TPertInifile::WriteDateShowStyle(dateStyle); });
}

void TPertSetfmCtr::LoadShowTopScale(Tpertsetfm &form, Tpertgra &)
{
    form.TimePage.chkShowTopScale->setChecked(TPertInifile::ReadShowTopScale());
}

void TPertSetfmCtr::StoreShowTopScale(Tpertsetfm &form, Tpertgra &)
{
    const bool shown = form.TimePage.chkShowTopScale->isChecked();
    WriteSetting([shown] { TPertInifile::WriteShowTopScale(shown); });
}
