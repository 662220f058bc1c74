/*
 * Keeps two tables of factories, one by tool id and one by button name, and makes a new tool
 * object from them on request. RegisterProgramTools fills both tables, and Program runs it once
 * for the shared registry that callers read. Create and CreateForButton each look only in their
 * own table, so a tool that is reached both ways needs an entry in each. The caller owns the
 * returned object and must be ready for null.
 */
#include "tools/ToolRegistry.h"

#include "tools/AddWorkCmd.h"
#include "tools/AddWorkGanttCmd.h"
#include "tools/AdjGanttbarCmd.h"
#include "tools/AovPertTools.h"
#include "tools/CreateBiaozhu.h"
#include "tools/DeleteCmd.h"
#include "tools/EditCmd.h"
#include "tools/ExpansionEdge.h"
#include "tools/FenLeiCmd.h"
#include "tools/FenduanCmd.h"
#include "tools/GanttEditTools.h"
#include "tools/ImportCmd.h"
#include "tools/JiaohuanCmd.h"
#include "tools/Konghang.h"
#include "tools/Liushui.h"
#include "tools/MoveBiaoZhu.h"
#include "tools/MoveGanttEdge.h"
#include "tools/MoveGanttLine.h"
#include "tools/MoveWorkname.h"
#include "tools/Movefenzu.h"
#include "tools/PertCommand.h"
#include "tools/TimedicCmd.h"
#include "tools/ToolId.h"

#include <utility>

void TToolRegistry::Register(std::int32_t id, TToolFactory factory)
{
    // Registering an id again replaces its factory without notice. An empty factory is stored too:
    // Has then reports the id, and Create throws std::bad_function_call when it calls it.
    m_byId[id] = std::move(factory);
}

void TToolRegistry::RegisterButton(const QString &buttonName, TToolFactory factory)
{
    // A repeated name replaces the earlier factory here as well. The keys are case-sensitive, so a
    // name must be spelled exactly as it was registered.
    m_byButton[buttonName] = std::move(factory);
}

std::unique_ptr<CPertCommand> TToolRegistry::Create(std::int32_t id, const TToolArgs &args) const
{
    const auto found = m_byId.find(id);
    // find leaves the table unchanged on a miss, whereas operator[] would add an empty factory and
    // is not available on a const map.
    return found == m_byId.end() ? nullptr : found->second(args);
}

std::unique_ptr<CPertCommand> TToolRegistry::CreateForButton(const QString &buttonName) const
{
    const auto found = m_byButton.find(buttonName);
    // A button has no work or row to pass, so the factory gets the defaults, a null work and row
    // -1. This table therefore suits only classes that need neither.
    return found == m_byButton.end() ? nullptr : found->second(TToolArgs());
}

const TToolRegistry &TToolRegistry::Program()
{
    // The local static is filled by the first call, and the language makes other threads wait
    // until that is done. It is const, so tools cannot be added to it afterwards; they have to be
    // added in RegisterProgramTools.
    static const TToolRegistry registry = [] {
        TToolRegistry filled;
        RegisterProgramTools(filled);
        return filled;
    }();
    return registry;
}

namespace {

// The factory drops its arguments, so Tool needs a default constructor, and it must derive from
// CPertCommand for the pointer to convert. Every call makes a new object, so no state passes from
// one use of a tool to the next.
template <class Tool>
TToolFactory Make()
{
    return [](const TToolArgs &) { return std::make_unique<Tool>(); };
}

} // namespace

void RegisterProgramTools(TToolRegistry &registry)
{
    // The select tools need no entry: the chooser falls back to them for the edit
    // tools. The other tool packages register their classes here.
    registry.Register(TToolId::BandDivider, Make<CMovefenzu>());
    // No key occurs twice in this function, so the order of the lines does not matter. A new line
    // that reuses a key would silently take the place of the earlier one.
    registry.Register(TToolId::SelectedRows, Make<CMoveGanttEdge>());
    registry.Register(TToolId::Annotation, Make<CMoveBiaoZhu>());
    registry.Register(TToolId::AddWork, Make<TAddWorkCmd>());
    registry.Register(TToolId::Edit, Make<TEditCmd>());
    registry.Register(TToolId::Delete, Make<TDeleteCmd>());
    registry.Register(TToolId::Float, Make<TtimedicCmd>());
    registry.Register(TToolId::Swap, Make<TJiaohuanCmd>());
    registry.Register(TToolId::FlowLine, Make<Cliushui>());
    registry.Register(TToolId::AddResource, Make<TAddResCmd>());
    registry.Register(TToolId::BlankRow, Make<Ckonghang>());
    registry.Register(TToolId::AddGantt, Make<TAddWorkGanttCmd>());
    registry.Register(TToolId::EditGantt, Make<TEditGanttCmd>());
    registry.Register(TToolId::DeleteGantt, Make<TDelGanttCmd>());
    registry.Register(TToolId::FloatGantt, Make<TtimedicGanttCmd>());
    registry.Register(TToolId::AddChildWork, Make<TAddChildWorkCmd>());
    // Make would lose the arguments, so a tool that needs them gets its own lambda. The work is
    // passed on as a plain pointer and is null when Create is called without arguments.
    registry.Register(
        TToolId::Expand, [](const TToolArgs &args) { return std::make_unique<CExpansionEdge>(args.work); });
    registry.Register(TToolId::NewAnnotation, Make<CCreateBiaozhu>());
    registry.Register(TToolId::NameLabel, Make<CMoveWorkname>());
    registry.Register(TToolId::ColumnEdge, Make<CMoveGanttLine>());
    registry.Register(TToolId::NewPicture, Make<CCreatePertpic>());
    registry.Register(TToolId::Picture, Make<CMovePicture>());
    registry.Register(TToolId::GanttBar,
        [](const TToolArgs &args) { return std::make_unique<CAdjGanttbarCmd>(args.row, args.work); });
    registry.Register(TToolId::EditAov, Make<TEditAovPertCmd>());
    registry.Register(TToolId::DeleteAov, Make<TDelAovPertCmd>());
    registry.Register(TToolId::AddAov, Make<TAddAovWorkCmd>());
    // Button entries repeat classes that also have an id: CCreateBiaozhu is made for NewAnnotation
    // through Create and for this name through CreateForButton.
    registry.RegisterButton(QStringLiteral("biaozhubut"), Make<CCreateBiaozhu>());
    registry.RegisterButton(QStringLiteral("btnPicture"), Make<CCreatePertpic>());
    registry.RegisterButton(QStringLiteral("ChildWorkbut"), Make<TAddChildWorkCmd>());
    registry.RegisterButton(QStringLiteral("resbut"), Make<TAddResCmd>());
    registry.Register(TToolId::Band, Make<TFenLeiCmd>());
    registry.Register(TToolId::Insert, Make<TimportCmd>());
    registry.Register(TToolId::Segment, Make<TFenduanCmd>());
    registry.RegisterButton(QStringLiteral("fenzubut"), Make<TFenLeiCmd>());
    registry.RegisterButton(QStringLiteral("inbut"), Make<TimportCmd>());
    registry.RegisterButton(QStringLiteral("fenduanbut"), Make<TFenduanCmd>());
    registry.RegisterButton(QStringLiteral("jhbut"), Make<TJiaohuanCmd>());
    registry.RegisterButton(QStringLiteral("khbut"), Make<Ckonghang>());
    registry.RegisterButton(QStringLiteral("liushuibut"), Make<Cliushui>());
}
