/*
 * Holds the settings of the explanation block, with their defaults, copying and comparison, and
 * works out where its title stands. GetPlacement takes the page edges from the document and picks
 * a corner calculation by TitleStyle: the table of style 0 goes through GetTitleCornerPx to
 * GetTitleCorner, the title bar of style 1 through GetRightTitleBarCornerPx. Positions change
 * between screen pixels and mm on the way, so the unit of each argument matters. Fonts are handed
 * out as coloured copies, which leaves the stored ones as they are.
 */
#include "annotate/Pertexplain.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertDrawMode.h"
#include "network/Pertgra.h"
#include "platform/CodePage.h"

#include <cmath>

namespace {

std::vector<QByteArray> ToByteStrings(std::initializer_list<const char16_t *> texts)
{
    std::vector<QByteArray> cells;
    for (const char16_t *text : texts)
        cells.push_back(codepage::fromUnicode(QString::fromUtf16(text)));
    return cells;
}

// The text height of one title row's character, in mm of the canvas.
double TitleCharHeightMm(const TLcFont &font, const TPertDrawMode &mode)
{
    // Without a canvas the height comes from the font alone. With one, the font is selected into
    // the canvas and stays selected after the call, so a caller that draws next has to set its
    // own.
    if (!mode.canvas)
        return TextHeightMm(QStringLiteral("工"), font);
    mode.canvas->setFont(font.Font());
    return CanvasPixelsXToMm(mode.canvas, mode.canvas->textHeight(QStringLiteral("工")));
}

TLcFont Coloured(const TLcFont &font, std::int32_t color)
{
    TLcFont copy = font;
    copy.Font().setColor(color);
    return copy;
}

} // namespace

Tpertexplain::Tpertexplain()
{
    SetDefaults();
}

void Tpertexplain::SetDefaults()
{
    Placement = 0;
    Width = 300;
    Height = 150;
    Notes.append(QStringLiteral("说明："));
    NotesFont.SetFont(QStringLiteral("宋体"), 10, 0x00FFFF);
    NotesColor = 0x00FFFF;
    NotesPrintColor = 0;
    NotesLeftMargin = 20;
    NotesRightMargin = 20;
    TitleFont.SetFont(QStringLiteral("宋体"), 10, 0x00FFFF);
    TitleColor = 0x00FFFF;
    TitlePrintColor = 0;
    TitleStyle = 0;
    // The index gives each text its place in the table. Label 13 has its value at 14, but labels
    // 15 and 16 stand together and have their values at 17 and 18. The list must keep
    // TitleTextCount entries.
    static const char16_t *const texts[TitleTextCount] = {u"施工单位", u"总工程师", u"", u"绘图人", u"", u"审核人", u"",
        u"校对人", u"", u"软件制作", u"", u"文件名", u"", u"总工期", u"", u"起始时间", u"结束时间", u"", u""};
    for (int i = 0; i < TitleTextCount; ++i)
        TitleTexts[std::size_t(i)] = QString::fromUtf16(texts[i]);
    AutoStartTime = true;
    AutoEndTime = true;
    AutoDuration = true;
    RightTitleBar.SetColumns(ToByteStrings({u"项目名称", u"施工单位", u"绘图人", u"文件名"}), {});
    RightTitleBar.SetWidths(80.0, 220.0);
    RightTitleBar.Shown = true;
    LeftTitleBar.SetColumns(ToByteStrings({u"开工时间", u"结束时间", u"总工期", u"时间单位"}), {});
    LeftTitleBar.SetWidths(80.0, 120.0);
    LeftTitleBar.Shown = false;
    BuildDefaultTitleGrid();
    ShowTuli = 0;
}

void Tpertexplain::BuildDefaultTitleGrid()
{
    // Columns and rows come first, because the merges and the labels below address cells by column
    // and row.
    for (int i = 0; i < 4; ++i)
        TilanGrid.AddColumn(20.0);
    for (int i = 0; i < 4; ++i)
        TilanGrid.AddRow(6.0);
    TilanGrid.MergeCells(1, 0, 3, 0);
    TilanGrid.MergeCells(1, 1, 3, 1);
    static const struct
    {
        int col;
        int row;
        const char16_t *text;
    } labels[] = {{0, 0, u"项目名称"}, {0, 1, u"施工单位"}, {0, 2, u"开工时间"}, {2, 2, u"总工期"}, {0, 3, u"结束时间"},
        {2, 3, u"绘图人"}};
    // A label whose cell is not found is passed over. In rows 2 and 3 the labels take columns 0
    // and 2, which leaves columns 1 and 3 empty beside them.
    for (const auto &label : labels)
        if (TLcTilanCell *cell = TilanGrid.FindCell(label.col, label.row))
            cell->Lines = QStringList {QString::fromUtf16(label.text)};
}

Tpertexplain &Tpertexplain::Assign(const Tpertexplain &other)
{
    if (&other != this)
        CopyFrom(other);
    return *this;
}

// The members are copied one by one, so a new field has to be added here and in IsEqual; otherwise
// copies lose it, or a change to it goes unnoticed in comparisons.
void Tpertexplain::CopyFrom(const Tpertexplain &other)
{
    if (&other == this)
        return;
    Placement = other.Placement;
    Width = other.Width;
    Height = other.Height;
    NotesLeftMargin = other.NotesLeftMargin;
    NotesRightMargin = other.NotesRightMargin;
    TitleTexts = other.TitleTexts;
    AutoStartTime = other.AutoStartTime;
    AutoEndTime = other.AutoEndTime;
    AutoDuration = other.AutoDuration;
    Notes = other.Notes;
    TitleMemo = other.TitleMemo;
    NotesFont = other.NotesFont;
    TitleFont = other.TitleFont;
    NotesColor = other.NotesColor;
    NotesPrintColor = other.NotesPrintColor;
    TitleColor = other.TitleColor;
    TitlePrintColor = other.TitlePrintColor;
    TitleStyle = other.TitleStyle;
    RightTitleBar.Assign(other.RightTitleBar);
    LeftTitleBar.Assign(other.LeftTitleBar);
    TilanGrid.Assign(other.TilanGrid);
    ShowTuli = other.ShowTuli;
    Tuli.CopyFrom(other.Tuli);
}

bool Tpertexplain::IsEqual(const Tpertexplain *other) const
{
    if (!other)
        return false;
    const Tpertexplain &o = *other;
    return Width == o.Width && Height == o.Height && NotesLeftMargin == o.NotesLeftMargin
        && NotesRightMargin == o.NotesRightMargin && Placement == o.Placement && TitleTexts == o.TitleTexts
        && AutoStartTime == o.AutoStartTime && AutoEndTime == o.AutoEndTime && AutoDuration == o.AutoDuration
        && Notes == o.Notes && NotesFont == o.NotesFont && TitleMemo == o.TitleMemo && TitleFont == o.TitleFont
        && NotesColor == o.NotesColor && NotesPrintColor == o.NotesPrintColor && TitleColor == o.TitleColor
        && TitlePrintColor == o.TitlePrintColor && TitleStyle == o.TitleStyle && RightTitleBar.IsEqual(o.RightTitleBar)
        && LeftTitleBar.IsEqual(o.LeftTitleBar) && TilanGrid == o.TilanGrid && ShowTuli == o.ShowTuli
        && Tuli.IsEqual(o.Tuli);
}

double Tpertexplain::GetBlockHeight(const Tpertgra &document, double chartBottom) const
{
    switch (Placement) {
    case 1:
        return document.AddPageFrameHeights(chartBottom);
    case 2:
        return Height;
    default:
        return 0.0;
    }
}

void Tpertexplain::GetPlacement(
    const Tpertgra &document, double &left, double &top, double &right, double &bottom, const TPertDrawMode &mode) const
{
    const TPosition2D origin = document.GetOrigin();
    const TPosition2D limit(document.GetScaleOriginX(), origin.y);
    const double chartBottom = document.GetDrawingBottom();
    const double pageBottom = document.ToPageY(chartBottom);
    const double rightEdge = document.GetDrawingRight();
    // The rectangle starts empty at the bottom right of the page. Right and bottom keep these
    // values; only left and top move once a title corner is known, so the early return below
    // leaves it empty.
    left = right = rightEdge;
    top = bottom = pageBottom;
    // This corner is in mm while the limit stays in screen pixels, as GetTitleCornerPx converts
    // the limit itself.
    const TPosition2D corner(ScreenPixelsToMm(rightEdge), ScreenPixelsToMm(pageBottom));
    const double blockHeight = GetBlockHeight(document, chartBottom);
    int x = 0;
    int y = 0;
    if (TitleStyle == 0) {
        GetTitleCornerPx(TruncToInt(limit.x), TruncToInt(limit.y), corner, mode, x, y);
    } else if (TitleStyle == 1 && RightTitleBar.IsVisible() && Width > 0) {
        GetRightTitleBarCornerPx(limit, blockHeight, rightEdge, x, y);
    } else {
        return;
    }
    left = x;
    top = y;
}

TPosition2D Tpertexplain::GetTitleCorner(
    const TPosition2D &limit, const TPosition2D &corner, const TPertDrawMode &mode) const
{
    TPosition2D result(0.0, 0.0);
    if (Placement == 1) {
        // Eight rows, each one character plus 4 screen pixels high, stand on the corner: with rows
        // of 5 mm and corner.y at 200 the table starts at 160. DrawTitleStyleOne builds its rows
        // in the same way, so the two have to stay in step.
        const double rowHeight = TitleCharHeightMm(TitleFont, mode) + ScreenPixelsToMm(4.0);
        result = TPosition2D(limit.x, corner.y - 8.0 * rowHeight);
    } else if (Placement == 2) {
        result = TPosition2D(corner.x - ScreenPixelsToMm(Width), corner.y - ScreenPixelsToMm(Height));
    }
    // Clamping comes last, so a title larger than the room it has starts at the limit and runs
    // over the far side. A block that is not shown starts from (0, 0) and is clamped likewise.
    if (result.x < limit.x)
        result.x = limit.x;
    if (result.y < limit.y)
        result.y = limit.y;
    return result;
}

void Tpertexplain::GetTitleCornerPx(
    int limitX, int limitY, const TPosition2D &corner, const TPertDrawMode &mode, int &x, int &y) const
{
    const TPosition2D limit(ScreenPixelsToMm(limitX), ScreenPixelsToMm(limitY));
    const TPosition2D result = GetTitleCorner(limit, corner, mode);
    x = TruncToInt(MmToScreenPixels(result.x));
    y = TruncToInt(MmToScreenPixels(result.y));
}

void Tpertexplain::GetRightTitleBarCornerPx(
    const TPosition2D &limit, double blockHeight, double rightEdge, int &x, int &y) const
{
    // The limit is the block's top, so adding its height gives the bottom the table stands on.
    // With a right edge of 1000 and a table 300 pixels wide x is 700, or 720 if the limit lies at
    // 720.
    const int baseY = TruncToInt(limit.y + blockHeight);
    const int edge = TruncToInt(rightEdge);
    x = TruncToInt(edge - MmToScreenPixels(RightTitleBar.GetWidth()));
    y = TruncToInt(baseY - MmToScreenPixels(RightTitleBar.GetHeight(Coloured(TitleFont, TitleColor))));
    if (x < limit.x)
        x = TruncToInt(limit.x);
    if (y < limit.y)
        y = TruncToInt(limit.y);
}

TLcFont Tpertexplain::GetNotesFont(int outputKind) const
{
    return Coloured(NotesFont, TPertDrawMode::IsOffScreenKind(outputKind) ? NotesPrintColor : NotesColor);
}

TLcFont Tpertexplain::GetTitleFont(int outputKind) const
{
    return Coloured(TitleFont, TPertDrawMode::IsOffScreenKind(outputKind) ? TitlePrintColor : TitleColor);
}

// The font stays selected on the canvas; DrawNotes calls this just before it writes its lines.
void Tpertexplain::ApplyNotesFont(const TPertDrawMode &mode) const
{
    if (mode.canvas)
        mode.canvas->setFont(GetNotesFont(mode.kind).Font());
}

void Tpertexplain::ApplyTitleFont(const TPertDrawMode &mode) const
{
    if (mode.canvas)
        mode.canvas->setFont(GetTitleFont(mode.kind).Font());
}

double Tpertexplain::GetHeightMm() const
{
    return ScreenPixelsToMm(Height);
}
