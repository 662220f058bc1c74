// The page "时间与标尺" of the property settings dialog: the calendar's values and
// the page frames of the network and the Gantt chart.
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/Pertsetfm.h"

#include "foundation/LcNumbers.h"
#include "foundation/PertInifile.h"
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
#include <QPushButton>
#include <QScopedValueRollback>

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

QComboBox *AddList(QWidget *page, const char *name, int x, int y, int width, const QStringList &items)
{
    auto *box = Placed(new QComboBox(page), name, x, y, width);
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
    AddCaption(page, QStringLiteral("开工时间"), 16, 10);
    c.StartDatedtp = Placed(new TLcDateTimeEdit(page), "StartDatedtp", 80, 10, 170);
    AddCaption(page, QStringLiteral("结束时间"), 266, 10);
    c.dtpPrjend = Placed(new TLcDateTimeEdit(page), "dtpPrjend", 330, 10, 170);
    AddCaption(page, QStringLiteral("结束时间根据工作自动计算！"), 510, 10);

    AddCaption(page, QStringLiteral("时间样式"), 16, 40);
    c.cbbDateShowmode = AddList(page, "cbbDateShowmode", 80, 40, 160, {});
    AddCaption(page, QStringLiteral("时间精度："), 256, 40);
    c.cbbTimePrs = AddList(page, "cbbTimePrs", 330, 40, 70, {});
    AddCaption(page, QStringLiteral("每日按"), 420, 40);
    c.cbbHoursofday = AddList(
        page, "cbbHoursofday", 470, 40, 60, {QStringLiteral("8"), QStringLiteral("12"), QStringLiteral("24")});
    AddCaption(page, QStringLiteral("时"), 536, 40);

    AddCaption(page, QStringLiteral("总工期"), 16, 70);
    c.gongqiedit = Placed(new QLineEdit(page), "gongqiedit", 80, 70, 80);
    c.gongqiedit->setReadOnly(true);
    AddCaption(page, QStringLiteral("天"), 166, 70);
    c.chkinTimeout = Placed(new QCheckBox(QStringLiteral("含休息日"), page), "chkinTimeout", 200, 70, 110);
    c.chkGridswitch = Placed(new QCheckBox(QStringLiteral("显示工程标尺"), page), "chkGridswitch", 330, 70, 130);
    c.chkShowTopScale
        = Placed(new QCheckBox(QStringLiteral("始终显示上标尺"), page), "chkShowTopScale", 480, 70, 150);

    const QStringList sideCaptions {QStringLiteral("自然年"), QStringLiteral("自然月"), QStringLiteral("自然日"),
        QStringLiteral("星期"), QStringLiteral("工程月"), QStringLiteral("工程周"), QStringLiteral("工程日"),
        QStringLiteral("小时")};
    const std::array<const char *, 8> topNames {"yearckb", "monthckb", "dayckb", "weekdayckb", "projectmonthckb",
        "projectweekckb", "projectscaleckb", "hourckb"};
    const std::array<const char *, 8> bottomNames {"botyearckb", "botmonthckb", "botdayckb", "botweekdayckb",
        "botprojectmonthckb", "botprojectweekckb", "botprojectscaleckb", "bothourckb"};
    AddCaption(page, QStringLiteral("上标尺显示"), 16, 102);
    AddCaption(page, QStringLiteral("下标尺显示"), 16, 130);
    for (std::size_t i = 0; i < 8; ++i) {
        const int x = 100 + int(i) * 72;
        c.topBoxes[i] = Placed(new QCheckBox(sideCaptions[int(i)], page), topNames[i], x, 102, 70);
        c.bottomBoxes[i] = Placed(new QCheckBox(sideCaptions[int(i)], page), bottomNames[i], x, 130, 70);
    }

    const auto digits = [page](const char *name, int x, int y, int width, int length) {
        auto *box = Placed(new QLineEdit(page), name, x, y, width);
        TDigitKeyFilter::Install(box, length);
        return box;
    };
    AddCaption(page, QStringLiteral("最小步长"), 16, 162);
    c.edtMinStep = digits("edtMinStep", 80, 162, 50, 4);
    AddCaption(page, QStringLiteral("标尺高度"), 146, 162);
    c.scaleheightedit = digits("scaleheightedit", 210, 162, 50, 3);
    c.chkDayalign = Placed(new QCheckBox(QStringLiteral("自然日按月对齐"), page), "chkDayalign", 280, 162, 130);
    c.chkShowXun = Placed(new QCheckBox(QStringLiteral("自然日是显示旬"), page), "chkShowXun", 420, 162, 130);
    c.chkScaledayOfmon
        = Placed(new QCheckBox(QStringLiteral("工程日按月显示"), page), "chkScaledayOfmon", 556, 162, 130);

    AddCaption(page, QStringLiteral("网格线设置："), 16, 194);
    c.Gridlinesetcob = AddList(page, "Gridlinesetcob", 100, 194, 130, LineChoiceItems(QStringLiteral("不画网格线")));
    AddCaption(page, QStringLiteral("日期分割线："), 256, 194);
    c.cbbDateSplitLine
        = AddList(page, "cbbDateSplitLine", 340, 194, 130, LineChoiceItems(QStringLiteral("不画分割线")));

    AddCaption(page, QStringLiteral("显示色"), 80, 222);
    AddCaption(page, QStringLiteral("打印色"), 190, 222);
    AddCaption(page, QStringLiteral("宽度"), 300, 222);
    const std::array<const char *, 4> screenNames {
        "clboxFrmshow", "clboxScalenameshow", "clboxScalelineshow", "clboxGridlineshow"};
    const std::array<const char *, 4> printNames {
        "clboxFrmprt", "clboxScalenameprt", "clboxScalelineprt", "clboxGridlineprt"};
    // Rows of the colour table: border, grid lines, scale lines, then the scale texts
    // beside their font button.
    const std::array<int, 4> colourRowY {246, 330, 302, 274};
    for (std::size_t i = 0; i < 4; ++i) {
        c.screenColorBoxes[i] = Placed(new TLcColorBox(page), screenNames[i], 80, colourRowY[i], 100);
        c.printColorBoxes[i] = Placed(new TLcColorBox(page), printNames[i], 190, colourRowY[i], 100);
    }
    AddCaption(page, QStringLiteral("边框线："), 16, 246);
    c.pertframeedit = digits("pertframeedit", 300, 246, 40, 1);
    AddCaption(page, QStringLiteral("网格线："), 16, 274);
    AddCaption(page, QStringLiteral("刻度线："), 16, 302);
    c.scalelineedit = digits("scalelineedit", 300, 302, 40, 1);
    auto *scaleFontButton = Placed(new QPushButton(QStringLiteral("刻度字体"), page), "scalefontbtn", 12, 328, 64);
    auto *nameFontButton = Placed(new QPushButton(QStringLiteral("标尺字体"), page), "scalenamefontbtn", 300, 328, 80);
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
