/*
 * Holds one table column, namely its identity, header lines, width, alignment and flags, together
 * with its file record and the standard titles. SaveToFile writes the newest layout only, while
 * LoadFromFile also takes older ones and converts their pixel widths and narrow lines, so the rest
 * of the code works with millimetres and wide text. The kind number decides how a column is
 * treated: 0 and up are fixed attributes, -1 is custom information and -2 to -5 are resource
 * amounts.
 */
#include "model/GanttShowData.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcFile.h"
#include "foundation/LcTexts.h"
#include "model/RecSource.h"

#include <cmath>
#include <iterator>

namespace {

// The record version this program writes: widths in millimetres, wide lines.
constexpr int CurrentVersion = 3;

} // namespace

// Index comes first and kind second, so the first custom column is (1, -1).
TGanttShowData::TGanttShowData(int columnIndex, int columnKind)
    : kind(columnKind)
    , index(columnIndex)
{ }

void TGanttShowData::SetText(const QString &text)
{
    textLines.assign(1, text);
}

// Lines are joined without a separator, so one title split at different places gives the same
// text.
QString TGanttShowData::GetText() const
{
    QString text;
    for (const QString &line : textLines)
        text += line;
    return text;
}

void TGanttShowData::SetTextLines(const std::vector<QString> &lines)
{
    if (&lines != &textLines)
        textLines = lines;
}

void TGanttShowData::SetHeader(const std::vector<QString> &lines, double widthMm, int align, bool isShown)
{
    SetTextLines(lines);
    width = widthMm;
    alignment = align;
    shown = isShown;
}

void TGanttShowData::GetHeader(std::vector<QString> &lines, double &widthMm, int &align) const
{
    lines = textLines;
    widthMm = width;
    align = alignment;
}

bool TGanttShowData::IsEqual(const TGanttShowData &other) const
{
    // Widths up to 0.000001 apart count as equal: 10.0 matches 10.0000005 but not 10.00001. Header
    // lines are compared one by one, so two columns with the same GetText can still differ.
    return kind == other.kind && textLines == other.textLines && std::fabs(width - other.width) <= 0.000001
        && alignment == other.alignment && shown == other.shown && index == other.index && reserved == other.reserved
        && mergeSame == other.mergeSame && fixed == other.fixed;
}

QString TGanttShowData::GetResourceName() const
{
    if (!IsResourceColumn() || textLines.empty())
        return {};
    // A resource column keeps the resource's name in its first header line, so replacing that line
    // also changes the name returned here.
    return textLines.front();
}

// Switches between -2 and -4, or -3 and -5, to suit the resource; other kinds stay as they are.
// Both kinds of a pair have the same title in GetColumnKindTitle. True means that the kind
// changed, so a second call with the same resource returns false.
bool TGanttShowData::AdjustResourceKind(const TRecSource &resource)
{
    const int before = kind;
    if (resource.IsTimeBased()) {
        if (kind == -3)
            kind = -5;
        else if (kind == -2)
            kind = -4;
    } else {
        if (kind == -5)
            kind = -3;
        else if (kind == -4)
            kind = -2;
    }
    return kind != before;
}

void TGanttShowData::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(CurrentVersion);
    TLcFile::WriteIntList(std::vector<int> {kind, alignment, index, reserved}, out);
    TLcFile::WriteBoolList(std::vector<bool> {shown, mergeSame, fixed}, out);
    TLcFile::WriteDoubleList(std::vector<double> {width}, out);
    TLcFile::WriteStringList(textLines, out);
}

void TGanttShowData::LoadFromFile(ByteReader &in)
{
    // Any version but 3 is an older layout: widths in screen pixels; versions 0 and 1
    // hold narrow lines, and version 0 has no index or reserved value.
    const int version = in.readInt32();

    std::vector<int> ints(4, 0);
    TLcFile::ReadIntList(ints, in);
    kind = ints[0];
    alignment = ints[1];
    // For version 0 both members keep the values the object had before the load.
    if (version != 0) {
        index = ints[2];
        reserved = ints[3];
    }

    std::vector<bool> flags(3, false);
    TLcFile::ReadBoolList(flags, in);
    shown = flags[0];
    mergeSame = flags[1];
    fixed = flags[2];

    std::vector<double> widths;
    TLcFile::AppendDoubleList(widths, in);
    // An empty list only comes from a damaged file: the width stays as it was. Older
    // widths are pixels of the screen that reads the file.
    if (!widths.empty())
        width = version == CurrentVersion ? widths.front() : ScreenPixelsToMm(widths.front());

    // Version 2 is the mixed case: its lines are already wide, but its width was still in pixels
    // and has been converted above.
    if (version == 0 || version == 1) {
        std::vector<QByteArray> narrow;
        TLcFile::AppendStdStringList(narrow, in);
        // The loop below appends, so lines from before the load have to go first.
        textLines.clear();
        for (const QByteArray &line : narrow)
            textLines.push_back(MultiByteToWideString(line));
    } else {
        textLines = TLcFile::LoadStringList(in);
    }
}

QString GetColumnKindTitle(int index, int kind)
{
    // The position in this table is the kind number, so entries may be added at the end but not
    // moved or removed. The empty entry holds place 27, which keeps the priority at 28 and the
    // delivery date at 29.
    static const char *const attributeTitles[] = {
        "组号",
        "分组名",
        "编号",
        "工作名称",
        "工作量",
        "持续时间",
        "开始时间",
        "结束时间",
        "最早开始时间",
        "最迟开始时间",
        "最早完成时间",
        "最迟完成时间",
        "总时差",
        "自由时差",
        "完成率",
        "对比",
        "时间定额",
        "劳动量",
        "每班数量",
        "每日班数",
        "资源",
        "资源分组",
        "完成量",
        "序号",
        "产能",
        "段时间",
        "资源值",
        "", // the full work name: callers give it a title of their own
        "工作优先级",
        "交货期",
        "未完成量",
        "工作量单位",
    };
    constexpr int attributeCount = int(std::size(attributeTitles));

    // Has to come before the switch, where the -1 case would otherwise build a title ending in -1.
    // Other custom columns get their number appended, as in 自定义3.
    if (index == -1 && kind == -1)
        return {};
    if (kind >= 0 && kind < attributeCount)
        return QString::fromUtf8(attributeTitles[kind]);
    switch (kind) {
    case -1:
        return QStringLiteral("自定义") + QString::number(index);
    case -2:
    case -4:
        return QStringLiteral("资源用量");
    case -3:
    case -5:
        return QStringLiteral("每日资源用量");
    default:
        return {};
    }
}
