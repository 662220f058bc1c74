#pragma once

#include <cstdint>

// The ids of the tool classes (`CPertCommand::GetId`): the keys of the tool registry,
// and the numbers the menus and the popup press and ask the tool strip's buttons by.
// The numbers stay as they are: tables and tests know the tools by them.
struct TToolId
{
    enum : std::int32_t {
        None = -1,
        Band = 0, // TFenLeiCmd, the band tool
        BandDivider = 18, // CMovefenzu, hover tool on a band divider
        SelectedRows = 19, // CMoveGanttEdge, hover tool on the selected Gantt rows
        Annotation = 21, // CMoveBiaoZhu, hover tool on an annotation
        Select = 22, // TSelectCmd
        AddWork = 23, // TAddWorkCmd
        Edit = 24, // TEditCmd
        Delete = 25, // TDeleteCmd
        Float = 26, // TtimedicCmd
        Swap = 27, // TJiaohuanCmd
        Insert = 28, // TimportCmd
        Segment = 29, // TFenduanCmd
        FlowLine = 30, // Cliushui
        AddResource = 32, // TAddResCmd
        BlankRow = 33, // Ckonghang
        NewAnnotation = 34, // CCreateBiaozhu
        SelectGantt = 35, // TSelectGanttCmd
        AddGantt = 36, // TAddWorkGanttCmd
        EditGantt = 37, // TEditGanttCmd
        DeleteGantt = 38, // TDelGanttCmd
        FloatGantt = 39, // TtimedicGanttCmd
        AddChildWork = 40, // TAddChildWorkCmd
        Expand = 41, // CExpansionEdge, hover tool on an expand marker
        GanttBar = 42, // CAdjGanttbarCmd, hover tool on a Gantt bar
        NameLabel = 43, // CMoveWorkname, hover tool on a selected work's name
        ColumnEdge = 44, // CMoveGanttLine, hover tool on a column edge
        EditAov = 45, // TEditAovPertCmd
        DeleteAov = 46, // TDelAovPertCmd
        AddAov = 47, // TAddAovWorkCmd
        NewPicture = 48, // CCreatePertpic
        Picture = 49, // CMovePicture, hover tool on a picture
    };
};
