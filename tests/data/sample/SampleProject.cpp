/*
 * Builds the sample office-building plan in memory, with fixed dates, resources and quantities
 * that tests can count on. Build sets up the calendar, the holidays and the resource library, then
 * places nodes and works through a PlanBuilder, recalculates, and fills two works with sub-plans
 * made by builders of their own. Node days and durations agree with each other: the main line adds
 * up to 63 days, and the side rows leave known amounts of float.
 */
#include "SampleProject.h"

#include "model/PertTime_out.h"
#include "model/PrjCalendar.h"
#include "model/RecSource.h"
#include "model/WorkKinds.h"
#include "model/WorkReslist.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"

#include <memory>
#include <vector>

namespace sampleproject {

namespace {

// Nodes by project day and row, works by duration, each work numbered in the order
// it is added so that the Gantt table lists them as they are built here.
class PlanBuilder
{
public:
    explicit PlanBuilder(Tpertgra &plan)
        : m_plan(plan)
    { }

    // Hands the node over to the plan and returns the plan's pointer for linking works. The day
    // has to be set here because Work reads it as the start of the works that leave the node.
    Tvertex *Node(double day, int row)
    {
        auto node = std::make_unique<Tvertex>();
        node->SetTime(day);
        node->SetRow(row);
        return m_plan.AddVertex(std::move(node));
    }

    // The duration is given apart from the two nodes and may be shorter than the gap between them;
    // the rest is float. A work of 4 days from day 14 to day 19, for instance, has 1 day of float.
    Tedge *Work(Tvertex *from, Tvertex *to, double duration, const QString &name, int row,
        const QString &kind = workkind::Real())
    {
        auto work = std::make_unique<Tedge>();
        Tworkdata *data = work->GetWorkData();
        data->SetDuration(duration);
        data->SetStart(from->GetTime());
        data->SetKindText(kind);
        data->SetName(name);
        work->SetRow(row);
        work->SetOrderNo(++m_order);
        return m_plan.LinkEdge(from, to, std::move(work));
    }

    Tedge *Dummy(Tvertex *from, Tvertex *to, int row) { return Work(from, to, 0.0, QString(), row, workkind::Dummy()); }

    // A milestone ends on a node of its own that nothing else touches.
    Tedge *Milestone(Tvertex *at, const QString &name, int row)
    {
        return Work(at, Node(at->GetTime(), row), 0.0, name, row, workkind::Milestone());
    }

    // To be called once the nodes and works are in place. The topological order comes first, then
    // the times, and the nodes are numbered last.
    void Recalculate()
    {
        m_plan.SortTopologically();
        m_plan.ComputeEventTimes();
        m_plan.ComputeNodeTimes();
        m_plan.NumberVertices();
    }

private:
    Tpertgra &m_plan;
    std::int32_t m_order = 0;
};

struct Resources
{
    TRecSource carpenters {QStringLiteral("R001"), QStringLiteral("木工"), QStringLiteral("人力")};
    TRecSource steelFixers {QStringLiteral("R002"), QStringLiteral("钢筋工"), QStringLiteral("人力")};
    TRecSource concrete {QStringLiteral("R003"), QStringLiteral("商品混凝土"), QStringLiteral("材料")};
    TRecSource crane {QStringLiteral("R004"), QStringLiteral("塔吊"), QStringLiteral("设备")};

    Resources()
    {
        carpenters.unit = QStringLiteral("工日");
        steelFixers.unit = QStringLiteral("工日");
        concrete.unit = QStringLiteral("m3");
        crane.unit = QStringLiteral("台班");
        carpenters.unitPrice = 260.0;
        steelFixers.unitPrice = 280.0;
        concrete.unitPrice = 480.0;
        crane.unitPrice = 1500.0;
    }
};

// One resource line: `amount` per day for the time-based resources, in total for materials.
void Use(Tedge *work, TRecSource resource, double amount)
{
    // `resource` is a copy, so the amount set here stays with this line and leaves the shared
    // Resources entry unchanged.
    resource.SetQuantity(amount);
    TWorkRes line;
    line.Assign(resource, resource.IsTimeBased() ? TWorkRes::PerDay : TWorkRes::Total);
    work->GetWorkData()->AccessResList().Add(line);
}

// `finished` is a share of `planned` and not an amount: 850 with 0.6 stands for 510 done.
void SetQuantity(Tedge *work, double planned, const QString &unit, double finished)
{
    Tworkdata *data = work->GetWorkData();
    data->SetQuantity(planned);
    data->SetQuantityUnit(unit);
    data->SetFinishRatio(finished);
}

// The foundation, ten days: cushion, reinforcement and formwork, pour, backfill, with
// the waterproofing beside them.
void BuildFoundation(Tpertgra &plan, const Resources &r)
{
    // A new builder counts from zero again, so the works of the sub-plan are numbered from 1,
    // independently of the main plan.
    PlanBuilder b {plan};
    Tvertex *s1 = b.Node(0, 0);
    Tvertex *s2 = b.Node(2, 0);
    Tvertex *s3 = b.Node(5, 0);
    Tvertex *s4 = b.Node(7, 0);
    Tvertex *s5 = b.Node(9, 0);
    Tvertex *s6 = b.Node(10, 0);
    Tedge *cushion = b.Work(s1, s2, 2, QStringLiteral("基础垫层"), 0);
    Use(cushion, r.concrete, 60);
    Tedge *rebar = b.Work(s2, s3, 3, QStringLiteral("基础钢筋绑扎"), 0);
    Use(rebar, r.steelFixers, 12);
    Tedge *forms = b.Work(s3, s4, 2, QStringLiteral("基础模板支设"), 0);
    Use(forms, r.carpenters, 10);
    Tedge *pour = b.Work(s4, s5, 2, QStringLiteral("基础混凝土浇筑"), 0);
    Use(pour, r.concrete, 180);
    b.Work(s5, s6, 1, QStringLiteral("基槽回填"), 0);
    // Runs beside reinforcement and formwork with 2 days of float: 3 days of work between day 2
    // and day 7.
    b.Work(s2, s4, 3, QStringLiteral("基础防水"), 1);
    b.Recalculate();
}

// The roof, six days: levelling, waterproofing, protection.
void BuildRoof(Tpertgra &plan)
{
    PlanBuilder b {plan};
    Tvertex *r1 = b.Node(0, 0);
    Tvertex *r2 = b.Node(2, 0);
    Tvertex *r3 = b.Node(5, 0);
    Tvertex *r4 = b.Node(6, 0);
    b.Work(r1, r2, 2, QStringLiteral("屋面找平层"), 0);
    b.Work(r2, r3, 3, QStringLiteral("屋面防水层"), 0);
    b.Work(r3, r4, 1, QStringLiteral("屋面保护层"), 0);
    b.Recalculate();
}

} // namespace

void Build(Tpertgra &document)
{
    document.SetTitle(QStringLiteral("综合办公楼工程进度网络计划"));
    document.SetGanttTitle(QStringLiteral("综合办公楼工程进度横道图"));
    TPrjCalendar calendar;
    // This is day 0 of the plan, so day 3 falls on 6 March.
    calendar.SetStartDate(datetime::encodeDate(2025, 3, 3));
    document.SetCalendar(calendar);
    // The Qingming and Labour Day holidays.
    TPertTime_out rest;
    // Each interval ends on the first day after the holiday: 7 April closes a rest of 4, 5 and 6
    // April.
    rest.Append(Ttimeintval(datetime::encodeDate(2025, 4, 4), datetime::encodeDate(2025, 4, 7)));
    rest.Append(Ttimeintval(datetime::encodeDate(2025, 5, 1), datetime::encodeDate(2025, 5, 6)));
    document.SetRestPeriods(rest);

    const Resources r;
    document.AddLibraryEntry(r.carpenters, 25.0);
    document.AddLibraryEntry(r.steelFixers, 15.0);
    document.AddLibraryEntry(r.concrete, -1.0);
    // Each work below that uses the crane takes one, so two of them on the same day exceed this
    // maximum.
    document.AddLibraryEntry(r.crane, 1.0);
    document.SetResourceSources({r.carpenters, r.steelFixers});

    PlanBuilder b {document};
    // The main line on row 0.
    Tvertex *n1 = b.Node(0, 0);
    Tvertex *n2 = b.Node(3, 0);
    Tvertex *n3 = b.Node(9, 0);
    Tvertex *n4 = b.Node(19, 0);
    Tvertex *n5 = b.Node(26, 0);
    Tvertex *n6 = b.Node(33, 0);
    Tvertex *n7 = b.Node(40, 0);
    Tvertex *n8 = b.Node(46, 0);
    Tvertex *joint = b.Node(54, 0);
    Tvertex *n9 = b.Node(60, 0);
    Tvertex *n10 = b.Node(63, 0);

    Tedge *prepare = b.Work(n1, n2, 3, QStringLiteral("施工准备"), 0);
    Use(prepare, r.carpenters, 6);
    SetQuantity(prepare, 1, QStringLiteral("项"), 1.0);
    Tedge *excavate = b.Work(n2, n3, 6, QStringLiteral("土方开挖"), 0);
    Use(excavate, r.crane, 1);
    SetQuantity(excavate, 3600, QStringLiteral("m3"), 1.0);
    Tedge *foundation = b.Work(n3, n4, 10, QStringLiteral("基础工程"), 0);
    SetQuantity(foundation, 850, QStringLiteral("m3"), 0.6);
    b.Milestone(n4, QStringLiteral("基础验收"), 0);
    // Carpenters and steel fixers are amounts per day, concrete is the total for the floor: the
    // first floor takes 18 carpenters on each of its 7 days, but 420 m3 in all. The concrete total
    // doubles as the floor's planned quantity, of which `finished` is the share done.
    const struct
    {
        Tvertex *from, *to;
        QString name;
        double carpenters, steelFixers, concrete, finished;
    } floors[] = {{n4, n5, QStringLiteral("一层主体结构"), 18, 10, 420, 0.2},
        {n5, n6, QStringLiteral("二层主体结构"), 20, 12, 400, 0.0},
        {n6, n7, QStringLiteral("三层主体结构"), 20, 12, 380, 0.0}};
    for (const auto &f : floors) {
        Tedge *floor = b.Work(f.from, f.to, 7, f.name, 0);
        Use(floor, r.carpenters, f.carpenters);
        Use(floor, r.steelFixers, f.steelFixers);
        Use(floor, r.concrete, f.concrete);
        Use(floor, r.crane, 1);
        SetQuantity(floor, f.concrete, QStringLiteral("m3"), f.finished);
    }
    b.Milestone(n7, QStringLiteral("主体封顶"), 0);
    Tedge *roof = b.Work(n7, n8, 6, QStringLiteral("屋面工程"), 0);
    SetQuantity(roof, 960, QStringLiteral("m2"), 0.0);
    // The interior finish is split around the installation check at day 54.
    Tedge *finishA = b.Work(n8, joint, 8, QStringLiteral("室内装饰"), 0);
    Use(finishA, r.carpenters, 14);
    Tedge *finishB = b.Work(joint, n9, 6, QStringLiteral("室内装饰"), 0);
    Use(finishB, r.carpenters, 10);
    // The two halves have the same name but are separate edges; this link is what makes them one
    // split work.
    finishA->RelinkSegment(finishB);
    b.Work(n9, n10, 3, QStringLiteral("竣工验收"), 0);
    b.Milestone(n10, QStringLiteral("竣工"), 0);

    // Row 1: site facilities and masonry.
    Tvertex *a1 = b.Node(14, 1);
    Tedge *facilities = b.Work(n3, a1, 5, QStringLiteral("临时设施"), 1);
    Use(facilities, r.carpenters, 4);
    b.Work(a1, n4, 4, QStringLiteral("材料进场"), 1);
    Tvertex *m1 = b.Node(32, 1);
    Tvertex *m2 = b.Node(38, 1);
    Tvertex *m3 = b.Node(44, 1);
    // The works with float carry quantities too, so that the early and the late
    // curve of the management curve part.
    SetQuantity(b.Work(n5, m1, 6, QStringLiteral("一层砌体"), 1), 180, QStringLiteral("m3"), 0.0);
    SetQuantity(b.Work(m1, m2, 6, QStringLiteral("二层砌体"), 1), 180, QStringLiteral("m3"), 0.0);
    SetQuantity(b.Work(m2, m3, 6, QStringLiteral("三层砌体"), 1), 160, QStringLiteral("m3"), 0.0);
    // The masonry ends on day 44 and the roof on day 46, so the dummy leaves the masonry chain 2
    // days of float.
    b.Dummy(m3, n8, 1);

    // Row 2: building services.
    Tvertex *c1 = b.Node(45, 2);
    b.Work(n6, c1, 12, QStringLiteral("给排水预埋"), 2);
    b.Work(c1, n9, 10, QStringLiteral("水电安装"), 2);

    // Row 3: survey and dewatering at the start, the facade later.
    Tvertex *f1 = b.Node(2, 3);
    b.Work(n1, f1, 2, QStringLiteral("测量放线"), 3);
    b.Work(f1, n3, 5, QStringLiteral("基坑降水"), 3);
    Tvertex *d1 = b.Node(48, 3);
    Tvertex *d2 = b.Node(55, 3);
    SetQuantity(b.Work(n7, d1, 8, QStringLiteral("外墙保温"), 3), 2400, QStringLiteral("m2"), 0.0);
    SetQuantity(b.Work(d1, d2, 7, QStringLiteral("外墙涂料"), 3), 2400, QStringLiteral("m2"), 0.0);
    b.Work(d2, n10, 5, QStringLiteral("室外工程"), 3);

    // Row 4: the tower crane.
    Tvertex *e1 = b.Node(7, 4);
    // Needs the crane from day 3 to day 7 while the excavation holds it until day 9. With 2 days
    // of float the erection can start on day 5 at the latest, so no shift within the float removes
    // the overlap. The scheduling test counts on this conflict.
    Tedge *craneUp = b.Work(n2, e1, 4, QStringLiteral("塔吊安装"), 4);
    Use(craneUp, r.crane, 1);
    b.Dummy(e1, n3, 4);
    Tvertex *e2 = b.Node(43, 4);
    b.Work(n7, e2, 3, QStringLiteral("塔吊拆除"), 4);
    b.Dummy(e2, n8, 4);
    b.Recalculate();

    // The sub-plans last as long as the works that hold them, 10 and 6 days. Keep both in step
    // when a duration changes.
    BuildFoundation(*foundation->GetOrCreateSubplan(document), r);
    BuildRoof(*roof->GetOrCreateSubplan(document));
    b.Recalculate();

    // The management curve shows the early and the late curve beside the plan.
    document.PertgraSetRef().ProjectLine.ShowEsLs = true;
    // Day 25 of the plan, within the first floor's days 19 to 26.
    document.SetVanguardDate(datetime::encodeDate(2025, 3, 28));
    document.SetVanguardLineShown(true);
    // Stays last, so that the steps above cannot leave a freshly built project marked as modified.
    document.SetModified(false);
}

} // namespace sampleproject
