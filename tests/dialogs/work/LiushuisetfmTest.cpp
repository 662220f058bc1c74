/*
 * Takes the chain A -> B through Tliushuisetfm, which repeats the selected works for a number of
 * floors and sections. A test sets the selection, fills the fields through Open, presses OK and
 * then reads names, rows, shared nodes and start days back from the document. The fake insert
 * counts how often the dialog asks the network for an insertion. Since OK renames and adds works,
 * a case that succeeds gets a new document, name map and selection, whereas the refusal cases
 * share one document because they must leave it unchanged.
 */
#include "dialogs/work/Liushuisetfm.h"

#include "app/PertfmFixture.h"
#include "dialogs/work/FakeNetworkInsert.h"
#include "support/NotifyRecorder.h"
#include "support/WorkBands.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// The small project with A -> B selected as the chain (C follows B, D runs beside them).
class FlowDialog : public ::testing::Test
{
protected:
    // The map is filled once from the original names. Its pointers still lead to the first A and B
    // after OK has renamed them, so Work("A") finds the work and not the current name.
    FlowDialog()
        : document(MakeSmallProject(1))
    {
        for (Tedge *work : workbands::Works(*document))
            byName[work->GetWorkName()] = work;
        // Selected the other way round: the chain runs by start.
        document->SetNetworkSelection({Work("B"), Work("A")});
    }

    Tedge *Work(const char *name) const { return byName.at(QString::fromLatin1(name)); }

    // Fills the fields after the dialog is shown, so it overwrites the values the dialog starts
    // with. The name box and the direction default to ticked and downwards, as in the dialog.
    void Open(const QString &floors, const QString &sections, bool named = true, bool down = true)
    {
        dialog = std::make_unique<Tliushuisetfm>(nullptr, document.get(), inserts);
        dialog->show();
        Child<QLineEdit>("liushuicengnumedit")->setText(floors);
        Child<QLineEdit>("liushuiduannumedit")->setText(sections);
        Child<QCheckBox>("chkcengduanname")->setChecked(named);
        Child<QRadioButton>(down ? "downButton" : "upButton")->setChecked(true);
    }
    void PressOk() const { Child<QPushButton>("okbut")->click(); }
    template <class Widget> Widget *Child(const char *name) const
    {
        Widget *widget = dialog->findChild<Widget *>(QLatin1String(name));
        // Not fatal, since a fatal assertion cannot stand in a function that returns a value.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The real works whose names start with the letter, by name.
    std::map<QString, Tedge *> Named(QChar letter) const
    {
        std::map<QString, Tedge *> found;
        for (Tedge *work : workbands::Works(*document))
            if (!work->IsDummy() && work->GetWorkName().startsWith(letter))
                found[work->GetWorkName()] = work;
        return found;
    }
    static QStringList Names(const std::map<QString, Tedge *> &works)
    {
        QStringList names;
        for (const auto &[name, work] : works)
            names << name;
        return names;
    }

    NotifyRecorder messages;
    FakeNetworkInsert inserts;
    std::unique_ptr<Tpertgra> document;
    std::map<QString, Tedge *> byName;
    std::unique_ptr<Tliushuisetfm> dialog;
};

TEST_F(FlowDialog, StartsWithNineFloorsOneSectionNamedAndDownwards)
{
    Open(QStringLiteral("9"), QStringLiteral("1"));
    // Open has written into the fields, so a second dialog is built directly to read the values it
    // starts with by itself.
    dialog = std::make_unique<Tliushuisetfm>(nullptr, document.get(), inserts);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("参数设置"));
    EXPECT_EQ(Child<QLineEdit>("liushuicengnumedit")->text(), QStringLiteral("9"));
    EXPECT_EQ(Child<QLineEdit>("liushuicengnumedit")->maxLength(), 2);
    EXPECT_EQ(Child<QLineEdit>("liushuiduannumedit")->text(), QStringLiteral("1"));
    EXPECT_EQ(Child<QLineEdit>("liushuiduannumedit")->maxLength(), 2);
    EXPECT_TRUE(Child<QCheckBox>("chkcengduanname")->isChecked());
    EXPECT_EQ(Child<QGroupBox>("liushuifxrgp")->title(), QStringLiteral("流水方向"));
    EXPECT_TRUE(Child<QRadioButton>("downButton")->isChecked());
    dialog->grab().save(QStringLiteral("/tmp/Tliushuisetfm.png"));
}

TEST_F(FlowDialog, NamesCarryTheSectionAndTheFloor)
{
    const struct
    {
        const char *floors;
        const char *sections;
        bool named;
        QStringList a;
        // The insertions equal (floors - 1) + (sections - 1), not the number of copies: 3 floors
        // and 2 sections give six As with 2 + 1 = 3 insertions, and 1 by 1 needs none.
        int insertions;
    } cases[] = {
        {"3", "2", true,
            {"A1-1", "A1-2", "A1-3", "A2-1", "A2-2", "A2-3"}, 3},
        {"3", "1", true, {"A1", "A2", "A3"}, 2},
        {"1", "3", true, {"A1", "A2", "A3"}, 2},
        {"2", "2", false, {"A", "A", "A", "A"}, 2},
        {"1", "1", true, {"A"}, 0},
    };
    for (const auto &c : cases) {
        document = MakeSmallProject(1);
        byName.clear();
        for (Tedge *work : workbands::Works(*document))
            byName[work->GetWorkName()] = work;
        document->SetNetworkSelection({Work("B"), Work("A")});
        // The fake outlives the cases, so its counter starts again for each.
        inserts.calls = 0;
        // Hides the fixture's recorder, so that each case sees its own messages only.
        const NotifyRecorder messages;
        Open(QString::fromLatin1(c.floors), QString::fromLatin1(c.sections), c.named);

        PressOk();

        const QString label = QStringLiteral("%1 floors, %2 sections").arg(c.floors, c.sections);
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << label.toStdString();
        QStringList names;
        // Read from the works and not through Named, because the unnamed case has four works
        // called A, which the map would reduce to one.
        for (Tedge *work : workbands::Works(*document))
            if (!work->IsDummy() && work->GetWorkName().startsWith(QLatin1Char('A')))
                names << work->GetWorkName();
        names.sort();
        EXPECT_EQ(names, c.a) << label.toStdString();
        EXPECT_EQ(inserts.calls, c.insertions) << label.toStdString();
        // B follows A in every copy, C and D keep their names.
        QStringList bNames = Names(Named(QLatin1Char('B')));
        // With B turned into A the list must equal that of A. It is already in order, as it comes
        // from a map, but says nothing about repeated names, hence the condition below.
        bNames.replaceInStrings(QStringLiteral("B"), QStringLiteral("A"));
        if (c.named)
            EXPECT_EQ(bNames, c.a) << label.toStdString();
        EXPECT_EQ(Named(QLatin1Char('C')).size(), 1u);
        EXPECT_EQ(Named(QLatin1Char('D')).size(), 1u);
        EXPECT_TRUE(document->GetNetworkSelection().empty()) << label.toStdString();
        EXPECT_TRUE(messages.empty()) << label.toStdString();
    }
}

TEST_F(FlowDialog, SectionsRunInSeriesOnTheChainsRow)
{
    Open(QStringLiteral("1"), QStringLiteral("3"));
    PressOk();
    const std::map<QString, Tedge *> a = Named(QLatin1Char('A'));
    const std::map<QString, Tedge *> b = Named(QLatin1Char('B'));
    ASSERT_EQ(a.size(), 3u);
    for (int i = 1; i <= 3; ++i) {
        const Tedge *ai = a.at(QStringLiteral("A%1").arg(i));
        const Tedge *bi = b.at(QStringLiteral("B%1").arg(i));
        EXPECT_EQ(ai->GetRow(), 0) << i;
        // The works share nodes directly: A1, B1, A2, B2, A3, B3 form one line, with the end node
        // of B1 being the start node of A2, and no dummy work between.
        EXPECT_EQ(ai->GetEndVertex(), bi->GetStartVertex()) << i;
        if (i > 1)
            EXPECT_EQ(b.at(QStringLiteral("B%1").arg(i - 1))->GetEndVertex(), ai->GetStartVertex()) << i;
    }
}

TEST_F(FlowDialog, FloorsStackByTheDirectionAndWaitForTheFloorBelow)
{
    const struct
    {
        bool down;
        std::vector<int> rows;
    } cases[] = {{true, {0, 1, 2}}, {false, {0, 0, 0}}};
    for (const auto &c : cases) {
        document = MakeSmallProject(1);
        byName.clear();
        for (Tedge *work : workbands::Works(*document))
            byName[work->GetWorkName()] = work;
        document->SetNetworkSelection({Work("A"), Work("B")});
        Open(QStringLiteral("3"), QStringLiteral("1"), true, c.down);

        PressOk();

        const std::map<QString, Tedge *> a = Named(QLatin1Char('A'));
        const std::map<QString, Tedge *> b = Named(QLatin1Char('B'));
        ASSERT_EQ(a.size(), 3u);
        for (int floor = 1; floor <= 3; ++floor) {
            const Tedge *af = a.at(QStringLiteral("A%1").arg(floor));
            const Tedge *bf = b.at(QStringLiteral("B%1").arg(floor));
            EXPECT_EQ(af->GetRow(), c.rows[floor - 1]) << c.down << floor;
            if (floor == 1)
                continue;
            const Tedge *aBelow = a.at(QStringLiteral("A%1").arg(floor - 1));
            const Tedge *bBelow = b.at(QStringLiteral("B%1").arg(floor - 1));
            // Each work waits for the same work one floor down: A2 starts no earlier than A1
            // finishes, B2 no earlier than B1. The small addition absorbs rounding in the day
            // values.
            EXPECT_GE(af->GetStartDay() + 1e-9, aBelow->GetFinishDay()) << c.down << floor;
            EXPECT_GE(bf->GetStartDay() + 1e-9, bBelow->GetFinishDay()) << c.down << floor;
        }
        // Nothing waits behind the last floor.
        for (const Tedge *last : {a.at(QStringLiteral("A3")), b.at(QStringLiteral("B3"))})
            for (const Tedge *out = last->GetEndVertex()->GetFirstOutEdge(); out; out = out->GetNextOutEdge())
                EXPECT_FALSE(out->IsDummy()) << c.down << last->GetWorkName().toStdString();
    }
}

TEST_F(FlowDialog, RefusalsChangeNothingAndKeepTheDialogOpen)
{
    const struct
    {
        const char *floors;
        const char *sections;
        std::vector<const char *> selected;
        const char *message;
    } cases[] = {
        {"", "1", {"A", "B"}, "请输入正整数！"},
        {"0", "1", {"A", "B"}, "请输入正整数！"},
        {"a", "1", {"A", "B"}, "请输入正整数！"},
        {"2", "", {"A", "B"}, "请输入正整数！"},
        {"2", "0", {"A", "B"}, "请输入正整数！"},
        {"0", "a", {"A", "B"}, "请输入正整数！"},
        {"2", "2", {"B", "D"}, "不能生成流水！"},
        {"2", "2", {"A"}, nullptr},
    };
    for (const auto &c : cases) {
        const NotifyRecorder messages;
        document->SetNetworkSelection({});
        for (const char *name : c.selected)
            document->AddToSelection(Work(name));
        // Counted anew for each case, before OK, since the document is carried from one case to
        // the next.
        const int works = document->GetWorkCount();
        Open(QString::fromLatin1(c.floors), QString::fromLatin1(c.sections));

        PressOk();

        const std::string label = std::string(c.floors) + "/" + c.sections;
        EXPECT_TRUE(dialog->isVisible()) << label;
        EXPECT_EQ(document->GetWorkCount(), works) << label;
        EXPECT_EQ(inserts.calls, 0) << label;
        // A bare name shows that the refusal came before the renaming.
        EXPECT_EQ(Work("A")->GetWorkName(), QStringLiteral("A"));
        if (c.message == nullptr) {
            EXPECT_TRUE(messages.empty()) << label;
            continue;
        }
        ASSERT_EQ(messages.messages().size(), 1u) << label;
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message)) << label;
        EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
        EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
    }
}

} // namespace
