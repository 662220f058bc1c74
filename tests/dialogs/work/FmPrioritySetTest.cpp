/*
 * Checks the scheduling dialog from two sides. The Scheduling tests build small networks in which
 * works compete for three carpenters, click the schedule button and compare the start days, the
 * modified flag and the messages. The PrioritySetDialog tests load the sample project and work the
 * dialog's list: saving priorities, moving between works, sorting and expanding. In both, the
 * dialog reaches the document through a TPertHeader facade, and the modified flag is cleared after
 * the dialog is built, so that a set flag comes from the action under test.
 */
#include "dialogs/work/FmPrioritySet.h"

#include "dialogs/work/WorkRowsPanel.h"
#include "gantt/ListGanttEdgeRow.h"
#include "model/RecSource.h"
#include "model/WorkReslist.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/NetworkFixture.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"

#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TRecSource carpenter()
{
    // The library entry and the works' resource lines are both built from this record, so they
    // share the id and the name and differ in quantity.
    TRecSource r(QStringLiteral("1"), QStringLiteral("木工"), QStringLiteral("人力"));
    r.id = 11;
    return r;
}

void click(const TfmPrioritySet &dialog, const char *name)
{
    auto *button = dialog.findChild<QToolButton *>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// Works in Gantt rows one after the other, free to start from day 0 to day 100; the
// library allows three carpenters.
class CarpenterNetwork
{
public:
    CarpenterNetwork() { net.doc.AddLibraryEntry(carpenter(), 3.0); }

    Tedge *Use(const QString &name, double start, double duration, double carpenters)
    {
        // The work runs between the nodes of its first and last day: a start of 0 and a duration
        // of 2 give nodes 0 and 2.
        Tedge *work = net.work(net.node(start), net.node(start + duration), start, duration, name);
        // Rows are numbered from 1 in the order of the calls, so a work added later is the lower
        // row, the one that has to yield.
        work->SetOrderNo(++m_rows);
        work->GetWorkData()->earliestStart = 0.0;
        work->GetWorkData()->latestStart = 100.0;
        TRecSource line = carpenter();
        line.SetQuantity(carpenters);
        TWorkRes entry;
        entry.Assign(line, TWorkRes::Total);
        work->GetWorkData()->EditExtras().resList.Add(entry);
        return work;
    }

    void Schedule()
    {
        // The network is calculated before the dialog is opened and the schedule button is
        // clicked.
        net.recalculate();
        TfmPrioritySet dialog(nullptr, &facade);
        net.doc.SetModified(false);
        click(dialog, "btnSkd");
    }

    TestNetwork net;
    TPertHeader facade {&net.doc};

private:
    int m_rows = 0;
};

TEST(Scheduling, TheLowerRowYieldsAndTheDialogAlwaysReportsTheEnd)
{
    // A null warning means that the end message is the sole one expected, and that it is an
    // information rather than a warning.
    const struct
    {
        const char *what;
        double first, second;
        double secondStart;
        bool modified;
        const char *warning;
        const char *end;
    } cases[] = {
        {"within the maximum", 2, 1, 0, false, nullptr, "排程完成！"},
        {"together over it", 2, 2, 2, true, nullptr, "排程完成！"},
        {"one alone over it", 4, 1, 0, false, "甲：使用的资源《 木工 》超过最大可用量！",
            "排程后仍有资源超过最大可用量：\n木工：自 2024-03-01 起"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each case lets the message count below start from zero.
        NotifyRecorder messages;
        CarpenterNetwork network;
        Tedge *first = network.Use(QStringLiteral("甲"), 0, 2, c.first);
        Tedge *second = network.Use(QStringLiteral("乙"), 0, 2, c.second);
        network.Schedule();
        EXPECT_EQ(first->GetStartDay(), 0.0);
        EXPECT_EQ(second->GetStartDay(), c.secondStart);
        EXPECT_EQ(network.net.doc.IsModified(), c.modified);
        const std::vector<notify::Message> &shown = messages.messages();
        // The warning about a single work comes first and the end message last, which is why
        // front() and back() are compared.
        ASSERT_EQ(shown.size(), c.warning ? 2u : 1u);
        if (c.warning) {
            EXPECT_EQ(shown.front().text, QString::fromUtf8(c.warning));
            EXPECT_EQ(shown.front().caption, QStringLiteral("警告"));
        }
        const bool done = !c.warning;
        EXPECT_EQ(shown.back().text, QString::fromUtf8(c.end));
        EXPECT_EQ(shown.back().caption, done ? QStringLiteral("提示") : QStringLiteral("警告"));
        EXPECT_EQ(shown.back().icon, done ? notify::Icon::Information : notify::Icon::Warning);
    }
}

// s -> A (3 days, 2 carpenters) -> C (1 day) -> f and s -> B (3 days, 2 carpenters) -> f
// with three carpenters: B has one day of float and A none, so nothing can move and
// four carpenters are still needed from the first day.
TEST(Scheduling, OverloadsThatCannotMoveAreReportedWithTheirFirstDay)
{
    NotifyRecorder messages;
    TestNetwork net;
    net.doc.AddLibraryEntry(carpenter(), 3.0);
    Tvertex *s = net.node(0);
    Tvertex *a = net.node(3);
    // The path through A and C takes 3 + 1 = 4 days. B takes 3 of them, which gives its one day of
    // float.
    Tvertex *f = net.node(4);
    const auto use = [](Tedge *work, int order) {
        work->SetOrderNo(order);
        TRecSource line = carpenter();
        line.SetQuantity(2);
        TWorkRes entry;
        entry.Assign(line, TWorkRes::PerDay);
        work->GetWorkData()->EditExtras().resList.Add(entry);
        return work;
    };
    Tedge *workA = use(net.work(s, a, 0, 3, QStringLiteral("A")), 1);
    net.work(a, f, 3, 1, QStringLiteral("C"))->SetOrderNo(2);
    Tedge *workB = use(net.work(s, f, 0, 3, QStringLiteral("B")), 3);
    net.recalculate();
    TPertHeader facade {&net.doc};
    TfmPrioritySet dialog(nullptr, &facade);
    net.doc.SetModified(false);

    click(dialog, "btnSkd");

    EXPECT_DOUBLE_EQ(workA->GetStartDay(), 0.0);
    // B may stay or use its float. Even when it starts on day 1 it overlaps A on days 1 and 2,
    // where 2 + 2 = 4 is still over the maximum.
    EXPECT_LE(workB->GetStartDay(), 1.0);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("排程后仍有资源超过最大可用量：\n木工：自 2024-03-01 起"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
}

// The sample project, one of whose works holds a sub-plan that is open in the Gantt chart.
class PrioritySetDialog : public ::testing::Test
{
protected:
    PrioritySetDialog()
    {
        LoadSampleProject(doc);
        // The works are closed first and a single one is opened again, so the Gantt rows contain
        // the top-level works and the rows of that one sub-plan.
        doc.SetAllWorksExpanded(0);
        std::vector<Tedge *> works;
        facade.GetSortedWorks(works);
        for (Tedge *work : works)
            if (work->GetSubplan() && !parent)
                parent = work;
        topLevel = works;
        parent->AssignExpanded(1);
        doc.Refresh();
    }

    std::unique_ptr<TfmPrioritySet> makeDialog()
    {
        auto dialog = std::make_unique<TfmPrioritySet>(nullptr, &facade);
        doc.SetModified(false);
        return dialog;
    }

    static QLineEdit *edit(const TfmPrioritySet &dialog, const char *name)
    {
        return dialog.findChild<QLineEdit *>(QLatin1String(name));
    }

    std::vector<Tedge *> listed(const TfmPrioritySet &dialog) const
    {
        std::vector<Tedge *> works;
        // Row 0 holds no work, so the listing starts at row 1.
        for (int row = 1; row < dialog.WorkRows().Grid().RowCount(); ++row)
            works.push_back(dialog.WorkRows().WorkAtRow(row));
        return works;
    }

    Tpertgra doc;
    TPertHeader facade {&doc};
    NotifyRecorder messages;
    Tedge *parent = nullptr;
    std::vector<Tedge *> topLevel;
};

TEST_F(PrioritySetDialog, ListsTheTopLevelWorksFirstAndSavesPriorities)
{
    ASSERT_NE(parent, nullptr);
    // The open sub-plan must add rows to the chart; otherwise the check that the dialog lists just
    // the top-level works would prove nothing.
    ASSERT_GT(doc.GetGanttRows().GetCount(), int(topLevel.size()));
    auto dialog = makeDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("排程设置"));
    EXPECT_EQ(dialog->WorkRows().Grid().ColCount(), 2);
    EXPECT_EQ(listed(*dialog), topLevel);
    EXPECT_EQ(dialog->WorkRows().CurrentRow(), 1);
    EXPECT_EQ(edit(*dialog, "edtWorkname")->text(), topLevel[0]->GetWorkName());

    // The row after the open work is the next top-level work, not the first of the sub-plan.
    int row = 1;
    while (dialog->WorkRows().WorkAtRow(row) != parent)
        ++row;
    dialog->WorkRows().SelectRow(row + 1);
    // Rows count from 1 and the vector from 0, so row + 1 shows topLevel[row]: with the open work
    // in row 2, the next is topLevel[2] in row 3.
    Tedge *next = topLevel[size_t(row)];
    EXPECT_EQ(edit(*dialog, "edtWorkname")->text(), next->GetWorkName());
    const struct
    {
        const char *typed;
        // Text that is no number is saved as 0, and so is an empty box.
        int stored;
    } cases[] = {{"7", 7}, {"x", 0}, {"", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        doc.SetModified(false);
        // -1 is none of the expected values, so a match shows that the click has stored something.
        next->GetWorkData()->EditExtras().priority = -1;
        edit(*dialog, "edtPriority")->setText(QString::fromUtf8(c.typed));
        click(*dialog, "btnSave");
        EXPECT_EQ(next->GetWorkData()->Extras().priority, c.stored);
        EXPECT_TRUE(doc.IsModified());
    }
    click(*dialog, "btnPrevwork");
    EXPECT_EQ(edit(*dialog, "edtWorkname")->text(), parent->GetWorkName());
    EXPECT_EQ(edit(*dialog, "edtPriority")->text(), QString::number(parent->GetWorkData()->Extras().priority));
}

TEST_F(PrioritySetDialog, TheSortShowsOnlyAfterTheNextListing)
{
    auto dialog = makeDialog();
    // A row other than the first is chosen to tell apart the buttons below: expanding keeps row 3,
    // while collapsing goes back to row 1.
    dialog->WorkRows().SelectRow(3);
    // The sort dialog reverses the order of the works.
    const notify::ModalSink previous = notify::setModalSink([&](const QString &name, const notify::ModalShow &) {
        EXPECT_EQ(name, QStringLiteral("Tpaixufm"));
        for (size_t i = 0; i < topLevel.size(); ++i)
            topLevel[i]->SetOrderNo(std::int32_t(topLevel.size() - i));
        return notify::Answer::Ok;
    });
    click(*dialog, "btnPaixu");
    notify::setModalSink(previous);
    // The order numbers have changed but the list has not been read again, so it still shows the
    // old order. topLevel also keeps the order taken when the fixture was built.
    const std::vector<Tedge *> before = listed(*dialog);
    EXPECT_EQ(before, topLevel);

    click(*dialog, "btnExpand");
    const std::vector<Tedge *> expanded = listed(*dialog);
    // Expanding lists the works anew, now in the reversed order and with the rows of the sub-plan
    // among them.
    ASSERT_GT(expanded.size(), topLevel.size());
    EXPECT_EQ(expanded.front(), topLevel.back());
    EXPECT_EQ(dialog->WorkRows().CurrentRow(), 3);

    click(*dialog, "btnNoExpand");
    EXPECT_EQ(listed(*dialog), std::vector<Tedge *>(topLevel.rbegin(), topLevel.rend()));
    EXPECT_EQ(dialog->WorkRows().CurrentRow(), 1);
    EXPECT_EQ(edit(*dialog, "edtWorkname")->text(), topLevel.back()->GetWorkName());
}

} // namespace
