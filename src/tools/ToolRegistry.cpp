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

#include <utility>

void TToolRegistry::Register(std::int32_t id, TToolFactory factory)
{
    m_byId[id] = std::move(factory);
}

void TToolRegistry::RegisterButton(const QString &buttonName, TToolFactory factory)
{
    m_byButton[buttonName] = std::move(factory);
}

std::unique_ptr<CPertCommand> TToolRegistry::Create(std::int32_t id, const TToolArgs &args) const
{
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second(args);
}

std::unique_ptr<CPertCommand> TToolRegistry::CreateForButton(const QString &buttonName) const
{
    const auto found = m_byButton.find(buttonName);
    return found == m_byButton.end() ? nullptr : found->second(TToolArgs());
}

const TToolRegistry &TToolRegistry::Program()
{
    static const TToolRegistry registry = [] {
        TToolRegistry filled;
        RegisterProgramTools(filled);
        return filled;
    }();
    return registry;
}

namespace {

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
    registry.Register(18, Make<CMovefenzu>());
    registry.Register(19, Make<CMoveGanttEdge>());
    registry.Register(21, Make<CMoveBiaoZhu>());
    registry.Register(23, Make<TAddWorkCmd>());
    registry.Register(24, Make<TEditCmd>());
    registry.Register(25, Make<TDeleteCmd>());
    registry.Register(26, Make<TtimedicCmd>());
    registry.Register(27, Make<TJiaohuanCmd>());
    registry.Register(30, Make<Cliushui>());
    registry.Register(32, Make<TAddResCmd>());
    registry.Register(33, Make<Ckonghang>());
    registry.Register(36, Make<TAddWorkGanttCmd>());
    registry.Register(37, Make<TEditGanttCmd>());
    registry.Register(38, Make<TDelGanttCmd>());
    registry.Register(39, Make<TtimedicGanttCmd>());
    registry.Register(40, Make<TAddChildWorkCmd>());
    registry.Register(41, [](const TToolArgs &args) { return std::make_unique<CExpansionEdge>(args.work); });
    registry.Register(34, Make<CCreateBiaozhu>());
    registry.Register(43, Make<CMoveWorkname>());
    registry.Register(44, Make<CMoveGanttLine>());
    registry.Register(48, Make<CCreatePertpic>());
    registry.Register(49, Make<CMovePicture>());
    registry.Register(42, [](const TToolArgs &args) { return std::make_unique<CAdjGanttbarCmd>(args.row, args.work); });
    registry.Register(45, Make<TEditAovPertCmd>());
    registry.Register(46, Make<TDelAovPertCmd>());
    registry.Register(47, Make<TAddAovWorkCmd>());
    registry.RegisterButton(QStringLiteral("biaozhubut"), Make<CCreateBiaozhu>());
    registry.RegisterButton(QStringLiteral("btnPicture"), Make<CCreatePertpic>());
    registry.RegisterButton(QStringLiteral("ChildWorkbut"), Make<TAddChildWorkCmd>());
    registry.RegisterButton(QStringLiteral("resbut"), Make<TAddResCmd>());
    registry.Register(0, Make<TFenLeiCmd>());
    registry.Register(28, Make<TimportCmd>());
    registry.Register(29, Make<TFenduanCmd>());
    registry.RegisterButton(QStringLiteral("fenzubut"), Make<TFenLeiCmd>());
    registry.RegisterButton(QStringLiteral("inbut"), Make<TimportCmd>());
    registry.RegisterButton(QStringLiteral("fenduanbut"), Make<TFenduanCmd>());
    registry.RegisterButton(QStringLiteral("jhbut"), Make<TJiaohuanCmd>());
    registry.RegisterButton(QStringLiteral("khbut"), Make<Ckonghang>());
    registry.RegisterButton(QStringLiteral("liushuibut"), Make<Cliushui>());
}
