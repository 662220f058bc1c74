/*
 * Tests the import of budget data into a tree, from DBF files and from three Access tables for
 * bill, consumption and prices. Rows are written to temporary files or held in memory, run through
 * the importer, and collected by a plain tree that counts how often it was replaced. That count,
 * together with the recorded messages, shows whether a refused import left the old tree alone.
 * Progress is recorded as well, and its step callback is used to start an import inside a running
 * one. The end covers the tree widget adapter.
 */
#include "dialogs/resource/YusuanDbf.h"

#include "dialogs/resource/BudgetTreeWidget.h"
#include "support/BudgetDbf.h"
#include "support/MemoryRows.h"
#include "support/NotifyRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace {

// A tree that keeps what it is handed.
class PlainTree : public TBudgetTree
{
public:
    // Takes over the list with its records. The counter tells an import that replaced the tree
    // from a refused one, even if the content were equal.
    void Replace(TBudgetEntries list) override
    {
        entries = std::move(list);
        ++replaced;
    }
    std::vector<int> Parents() const
    {
        std::vector<int> parents;
        for (const TBudgetEntry &entry : entries)
            parents.push_back(entry.parent);
        return parents;
    }
    std::vector<QString> Names() const
    {
        std::vector<QString> names;
        for (const TBudgetEntry &entry : entries)
            names.push_back(entry.record->GetName());
        return names;
    }
    // Uses at, so a missing entry throws instead of reading past the end. The reference is valid
    // until the next Replace.
    const Tworkdata &Record(size_t index) const { return *entries.at(index).record; }

    TBudgetEntries entries;
    int replaced = 0;
};

// Counts what the import reports; `onStep` runs where pending messages would.
class CountingProgress : public TImportProgress
{
public:
    void Start(int max) override
    {
        maximum = max;
        // Stays set until Finish, so a test can tell whether an import closed its progress on the
        // way out.
        shown = true;
    }
    void Step() override
    {
        ++steps;
        if (onStep)
            onStep();
    }
    void Finish() override { shown = false; }

    int maximum = -1;
    int steps = 0;
    bool shown = false;
    std::function<void()> onStep;
};

TBudgetDbfRow Item(const char *kind, const QString &name)
{
    // The fields are kind, number, name, unit, price and quantity; the number stays empty and the
    // price 0.
    return {QString::fromLatin1(kind), QString(), name, QStringLiteral("m3"), 0.0, 2.5};
}

class YusuanDbf : public ::testing::Test
{
protected:
    QString write(const std::vector<TBudgetDbfRow> &rows, const QString &name = QStringLiteral("budget.dbf"),
        const QString &without = {})
    {
        // An earlier file of that name is removed first, so a test can write the default name
        // repeatedly. The last argument names a column to leave out of the table.
        const QString path = folder.filePath(name);
        QFile::remove(path);
        EXPECT_TRUE(WriteBudgetDbf(path, rows, without));
        return path;
    }
    bool load(const QString &path)
    {
        // The table is kept in a local until the fill has finished, since the fill gets a bare
        // pointer. It may be null for a file that cannot be opened.
        const std::unique_ptr<tables::Table> table = importer.OpenDbfTable(path);
        return importer.FillTreeFromDbf(table.get(), tree, progress);
    }
    // A tree that an earlier import filled; its message is not counted.
    void fillOldTree()
    {
        ASSERT_TRUE(load(write({Item("0", QStringLiteral("旧项"))}, QStringLiteral("old.dbf"))));
        tree.replaced = 0;
        // Taken after the old import, whose completion message would otherwise be counted as new.
        baseline = messages.messages().size();
    }
    // The messages since the old tree was filled.
    size_t newMessages() const { return messages.messages().size() - baseline; }

    QTemporaryDir folder;
    NotifyRecorder messages;
    TYusuanDbf importer;
    PlainTree tree;
    CountingProgress progress;
    size_t baseline = 0;
};

TEST(ComplementTextBytes, UndoesTheStorageFormUpToAByteThatBecomesZero)
{
    EXPECT_EQ(TYusuanDbf::ComplementTextBytes(ComplementedGbk(QStringLiteral("C30混凝土垫层"))),
        QStringLiteral("C30混凝土垫层"));
    // A stored 0xFF is a 0 once complemented: the name ends there.
    const QByteArray cut = ComplementedGbk(QStringLiteral("钢筋")) + char(0xFF) + ComplementedGbk(QStringLiteral("制安"));
    EXPECT_EQ(TYusuanDbf::ComplementTextBytes(cut), QStringLiteral("钢筋"));
    EXPECT_EQ(TYusuanDbf::ComplementTextBytes(QByteArray()), QString());
}

TEST_F(YusuanDbf, DigitRowsNestByTheirDepth)
{
    const char *kinds[] = {"1", "0", "0", "2", "0", "1", "0"};
    std::vector<TBudgetDbfRow> rows;
    for (int i = 0; i < 7; ++i)
        rows.push_back(Item(kinds[i], QStringLiteral("项%1").arg(i)));
    ASSERT_TRUE(load(write(rows)));
    // A row of kind 0 goes below the latest row with another digit. Rows 1 and 2 therefore fall
    // under row 0, row 3 of kind 2 goes one level below the 1, row 4 lands under that 2, and the
    // second 1 in row 5 starts again at the top.
    EXPECT_EQ(tree.Parents(), (std::vector<int> {-1, 0, 0, 0, 3, -1, 5}));
    EXPECT_EQ(tree.Names().front(), QStringLiteral("项0"));
    // The digit that set the level is kept as text on the record.
    EXPECT_EQ(tree.Record(3).Extras().extraText2, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(tree.Record(4).GetQuantity(), 2.5);
    EXPECT_EQ(tree.Record(4).GetQuantityUnit(), QStringLiteral("m3"));
    EXPECT_EQ(progress.maximum, 7);
    // One step per table row, matching the announced maximum.
    EXPECT_EQ(progress.steps, 7);
    EXPECT_FALSE(progress.shown);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("数据读入完成！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
}

TEST_F(YusuanDbf, ResourceRowsBelongToTheItemAboveThem)
{
    const struct
    {
        const char *kind;
        const char *category;
    } lines[] = {{"A", "人力资源"}, {"B", "材料资源"}, {"C", "机具资源"}, {"X", ""}, {"", ""}};
    // The rows are one item, five resource lines and another item. X and the empty kind are still
    // taken as resources, but with an empty category.
    std::vector<TBudgetDbfRow> rows {Item("1", QStringLiteral("土方"))};
    int n = 0;
    for (const auto &line : lines)
        rows.push_back({QString::fromUtf8(line.kind), QStringLiteral("R%1").arg(++n), QStringLiteral("资源%1").arg(n),
            QStringLiteral("工日"), 10.0 * n, 0.5 * n});
    rows.push_back(Item("0", QStringLiteral("下一项")));
    ASSERT_TRUE(load(write(rows)));
    ASSERT_EQ(tree.entries.size(), 2u);
    const TWorkReslist resources = tree.Record(0).GetResList();
    ASSERT_EQ(resources.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TRecSource &source = resources.At(i).resource;
        EXPECT_EQ(source.id, -1);
        EXPECT_EQ(source.GetNumber(), QStringLiteral("R%1").arg(i + 1));
        EXPECT_EQ(source.name, QStringLiteral("资源%1").arg(i + 1));
        EXPECT_EQ(source.unit, QStringLiteral("工日"));
        // Line n was written with price 10 n and quantity 0.5 n, so the third has 30 and 1.5.
        // Different values per line reveal a swapped order or column.
        EXPECT_DOUBLE_EQ(source.unitPrice, 10.0 * (i + 1));
        EXPECT_DOUBLE_EQ(source.GetQuantity(), 0.5 * (i + 1));
        EXPECT_EQ(source.category, QString::fromUtf8(lines[i].category));
    }
    // Resource lines belong to the item before them, so the item that follows them gets none.
    EXPECT_EQ(tree.Record(1).GetResList().Count(), 0);
    EXPECT_EQ(tree.Parents(), (std::vector<int> {-1, 0}));
}

TEST_F(YusuanDbf, ATableWithoutOneOfTheColumnsIsRefusedAndTheTreeStays)
{
    fillOldTree();
    size_t refusals = 0;
    // One column is left out at a time, so each of the six is shown to be required by itself.
    for (const char *column : {"类别", "编号", "名称", "单位", "单价", "数量"}) {
        SCOPED_TRACE(column);
        EXPECT_FALSE(load(write({Item("0", QStringLiteral("新项"))}, QStringLiteral("budget.dbf"), QString::fromUtf8(column))));
        // One more message per attempt: a refusal reports once.
        ASSERT_EQ(newMessages(), ++refusals);
        EXPECT_EQ(messages.last().text, QStringLiteral("不能读取该数据库！"));
        EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
        EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
    }
    EXPECT_EQ(tree.replaced, 0);
    EXPECT_EQ(tree.Names(), (std::vector<QString> {QStringLiteral("旧项")}));
}

TEST_F(YusuanDbf, AMissingOrUnreadableFileLoadsNothingQuietly)
{
    fillOldTree();
    EXPECT_EQ(importer.OpenDbfTable(folder.filePath(QStringLiteral("none.dbf"))), nullptr);
    QFile broken(folder.filePath(QStringLiteral("broken.dbf")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(700, '\x03'));
    broken.close();
    EXPECT_EQ(importer.OpenDbfTable(broken.fileName()), nullptr);
    // A null table is refused without a message, so the result of OpenDbfTable can be passed on
    // without a check, as load does.
    EXPECT_FALSE(importer.FillTreeFromDbf(nullptr, tree, progress));
    EXPECT_EQ(newMessages(), 0u);
    EXPECT_EQ(tree.replaced, 0);
}

TEST_F(YusuanDbf, NestingBeyondTheDepthLimitIsRefused)
{
    fillOldTree();
    std::vector<TBudgetDbfRow> rows;
    // The kinds run 1, 2, 3 and so on, each a level below the one before, which makes one row more
    // than the limit allows.
    for (int depth = 1; depth <= TYusuanDbf::MaxDepth + 1; ++depth)
        rows.push_back(Item(QByteArray::number(depth).constData(), QStringLiteral("层")));
    EXPECT_FALSE(load(write(rows)));
    EXPECT_EQ(messages.last().text, QStringLiteral("不能读取该数据库！"));
    EXPECT_EQ(tree.replaced, 0);
    // Without the deepest row the nesting is exactly MaxDepth, which is still accepted.
    rows.pop_back();
    EXPECT_TRUE(load(write(rows)));
}

TEST(YusuanDbfNames, OnlyTheExactHandoffNameIsTheHandoffFile)
{
    // The folder part is ignored, but the file name has to match completely and in lower case; a
    // prefix, a further extension or capitals rule it out.
    const std::pair<const char *, bool> cases[] = {{"sjms-wljh.dbf", true}, {"/tmp/a b/sjms-wljh.dbf", true},
        {"SJMS-WLJH.DBF", false}, {"sjms-wljh.DBF", false}, {"xsjms-wljh.dbf", false}, {"sjms-wljh.dbf.bak", false},
        {"", false}};
    for (const auto &[path, handoff] : cases)
        EXPECT_EQ(TYusuanDbf::IsHandoffFile(QString::fromLatin1(path)), handoff) << path;
}

TEST_F(YusuanDbf, TheOpenButtonTakesLowerCaseDbfAndEitherCaseMdb)
{
    const struct
    {
        const char *name;
        bool importsDbf;
    } cases[] = {{"a.dbf", true}, {"b.DBF", false}, {"c.Dbf", false}, {"d.txt", false}, {"e", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The tree is shared by the cases, so the count starts anew for each name.
        tree.replaced = 0;
        importer.ImportFile(write({Item("0", QStringLiteral("项"))}, QString::fromLatin1(c.name)), tree, progress);
        EXPECT_EQ(tree.replaced, c.importsDbf ? 1 : 0);
    }
    // Both spellings of ".mdb" go to the Access import, which cannot read these files.
    for (const char *name : {"f.mdb", "g.MDB", "h.Mdb"}) {
        SCOPED_TRACE(name);
        const size_t before = messages.messages().size();
        importer.ImportFile(write({Item("0", QStringLiteral("项"))}, QString::fromLatin1(name)), tree, progress);
        // The mixed spelling .Mdb matches neither form and is ignored without a message. The other
        // two report a failure, because the file holds DBF data.
        const bool access = QByteArray(name).endsWith(".mdb") || QByteArray(name).endsWith(".MDB");
        ASSERT_EQ(messages.messages().size(), before + (access ? 1 : 0));
        if (access) {
            EXPECT_EQ(messages.last().text, QStringLiteral("不能读取该数据库！"));
        }
    }
}

TEST_F(YusuanDbf, TheHandoffFileIsReadThroughACopyBesideIt)
{
    const QString handoff = write({Item("0", QStringLiteral("交接项"))}, QStringLiteral("sjms-wljh.dbf"));
    QFile file(handoff);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Kept to show later that the import changed neither the original nor its copy.
    const QByteArray bytes = file.readAll();
    file.close();
    // An older copy is replaced.
    write({Item("0", QStringLiteral("旧副本"))}, QStringLiteral("wljhtmp.dbf"));

    const std::unique_ptr<tables::Table> table = importer.OpenDbfTable(handoff);
    ASSERT_NE(table, nullptr);
    // The table carries the copy's name, which shows that the handoff file itself is not the one
    // being read.
    EXPECT_EQ(table->Name(), QStringLiteral("wljhtmp.dbf"));
    ASSERT_TRUE(importer.FillTreeFromDbf(table.get(), tree, progress));
    EXPECT_EQ(tree.Names(), (std::vector<QString> {QStringLiteral("交接项")}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    QFile copy(TYusuanDbf::HandoffCopyPath(handoff));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
}

TEST_F(YusuanDbf, ASecondImportIntoTheSameTreeIsRefusedWhileOneRuns)
{
    const QString path = write({Item("1", QStringLiteral("甲")), Item("0", QStringLiteral("乙"))});
    // Two adapters on one view: the mark is the view's.
    QTreeWidget view;
    TBudgetTreeWidget first(&view);
    TBudgetTreeWidget second(&view);
    int refused = 0;
    // Runs on every step of the outer import and tries all three ways in. A nested import that was
    // accepted would step through the same progress object and call this again.
    progress.onStep = [&] {
        if (!importer.FillTreeFromDbf(importer.OpenDbfTable(path).get(), second, progress))
            ++refused;
        importer.ImportFile(path, second, progress);
        // Valid bill columns without rows, so a refusal cannot come from a missing column.
        MemoryRows none({{"FID", "DM", "XMM", "DW", "SL"}, {}});
        importer.ImportFromTables(none, none, none, second, progress);
    };
    EXPECT_TRUE(importer.FillTreeFromDbf(importer.OpenDbfTable(path).get(), first, progress));
    // The file has two rows, hence two steps and one refused fill in each.
    EXPECT_EQ(refused, 2);
    // The refused imports said nothing and changed nothing.
    ASSERT_EQ(messages.messages().size(), 1u);
    ASSERT_EQ(view.topLevelItemCount(), 1);
    // The single top item is the root. Below it stands 甲, which holds 乙, so the outer import
    // finished undisturbed.
    EXPECT_EQ(view.topLevelItem(0)->childCount(), 1);
    // The mark has to be cleared at the end, or the view would refuse later imports.
    EXPECT_FALSE(second.IsImporting());
}

// ---- Access ----

// Bill rows: parent code, code, name.
using BillRows = std::vector<std::tuple<int, int, const char *>>;
// Consumption rows: bill code, material number, amount, kind (null: none).
using UseRows = std::vector<std::tuple<int, const char *, double, QVariant>>;
// Price rows: material number, name, price.
using PriceRows = std::vector<std::tuple<const char *, const char *, double>>;

class YusuanAccess : public YusuanDbf
{
protected:
    // Builds the three tables in memory and imports them into the fixture's tree. Fewer bill
    // columns or no kind column make the incomplete tables that some tests need.
    void run(const BillRows &billRows, const UseRows &useRows, const PriceRows &priceRows, bool withKind = true,
        QStringList billColumns = {"FID", "DM", "XMM", "DW", "SL"})
    {
        tables::TableData bill {billColumns, {}};
        for (const auto &[parent, code, name] : billRows) {
            std::vector<QVariant> row {parent, code, QString::fromUtf8(name), QStringLiteral("m3"), 4.0};
            // Cuts the values to the number of columns: without SL the row loses its last value,
            // 4.0.
            row.resize(size_t(billColumns.size()));
            bill.rows.push_back(row);
        }
        tables::TableData uses {{"DM", "CLH", "HJXHL"}, {}};
        // The column and its values are left out together, so the rows keep the width of the
        // header.
        if (withKind)
            uses.columns << QStringLiteral("GLJZC");
        for (const auto &[code, material, amount, kind] : useRows) {
            std::vector<QVariant> row {code, QString::fromLatin1(material), amount};
            if (withKind)
                row.push_back(kind);
            uses.rows.push_back(row);
        }
        // The price table's own kind column decides nothing.
        tables::TableData prices {{"CLH", "CLM", "DW", "DJ", "GLJZC"}, {}};
        for (const auto &[material, name, price] : priceRows)
            prices.rows.push_back(
                {QString::fromLatin1(material), QString::fromUtf8(name), QStringLiteral("t"), price, QStringLiteral("C")});
        MemoryRows billSet(bill), useSet(uses), priceSet(prices);
        importer.ImportFromTables(billSet, useSet, priceSet, tree, progress);
    }
    // "number:quantity" of each resource line of the entry.
    std::vector<QString> resources(size_t entry) const
    {
        // Short texts such as 10:5 let a whole resource list be compared in one check, order
        // included.
        std::vector<QString> lines;
        const TWorkReslist list = tree.Record(entry).GetResList();
        for (const TWorkRes &line : list.Lines())
            lines.push_back(line.resource.GetNumber() + QLatin1Char(':') + QString::number(line.resource.GetQuantity()));
        return lines;
    }
};

TEST_F(YusuanAccess, ABillTableWithoutOneOfItsColumnsKeepsTheOldTree)
{
    fillOldTree();
    // The quantity column SL is missing here, while the other tables are merely empty.
    run({{0, 1, "土方"}}, {}, {}, true, {"FID", "DM", "XMM", "DW"});
    EXPECT_EQ(newMessages(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("不能读取该数据库！"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
    EXPECT_EQ(tree.replaced, 0);
    EXPECT_EQ(tree.Names(), (std::vector<QString> {QStringLiteral("旧项")}));
}

TEST_F(YusuanAccess, ItemsNestByTheirParentCodesInTheOrderOfTheParentIndex)
{
    // Rows of equal parent codes keep table order; the walk goes in parent-code order.
    run({{1, 3, "甲二"}, {0, 1, "甲"}, {2, 4, "乙一"}, {1, 5, "甲一"}, {0, 2, "乙"}}, {}, {});
    // The walk goes depth first. Parent 0 has 甲 and 乙; below code 1 come 甲二 and 甲一 in table order,
    // and only then 乙 with 乙一.
    EXPECT_EQ(tree.Names(), (std::vector<QString> {QStringLiteral("甲"), QStringLiteral("甲二"), QStringLiteral("甲一"),
                                QStringLiteral("乙"), QStringLiteral("乙一")}));
    // Parents are indexes into the resulting list and not codes: 乙一 has parent code 2 but parent
    // index 3.
    EXPECT_EQ(tree.Parents(), (std::vector<int> {-1, 0, 0, -1, 3}));
    EXPECT_EQ(tree.Record(1).Extras().extraText2, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(tree.Record(1).GetQuantity(), 4.0);
    EXPECT_EQ(tree.Record(1).GetQuantityUnit(), QStringLiteral("m3"));
    EXPECT_EQ(progress.maximum, 5);
    EXPECT_FALSE(progress.shown);
    EXPECT_EQ(messages.last().text, QStringLiteral("数据读入完成！"));
}

TEST_F(YusuanAccess, ResourcesComeFromThePriceTableAndTheConsumptionKind)
{
    run({{0, 1, "甲"}},
        {{1, "10", 2.0, 1}, {1, "20", 3.0, 2}, {1, "30", 1.0, 3}, {1, "40", 1.0, 7}, {1, "99", 5.0, QVariant()}},
        {{"101", "先出现的", 8.0}, {"10", "正好的", 9.0}, {"20", "砂", 1.5}, {"30", "机械", 300.0}, {"40", "其他", 1.0}});
    ASSERT_EQ(tree.entries.size(), 1u);
    // The item's own list is replaced by what its (absent) children hand up.
    EXPECT_TRUE(resources(0).empty());

    run({{0, 1, "甲"}, {1, 2, "甲一"}},
        {{2, "10", 2.0, 1}, {2, "20", 3.0, 2}, {2, "30", 1.0, 3}, {2, "40", 1.0, 7}, {2, "99", 5.0, QVariant()}},
        {{"101", "先出现的", 8.0}, {"10", "正好的", 9.0}, {"20", "砂", 1.5}, {"30", "机械", 300.0}, {"40", "其他", 1.0}});
    ASSERT_EQ(tree.entries.size(), 2u);
    const TWorkReslist lines = tree.Record(1).GetResList();
    // The item now stands below another one, so it keeps its five lines, even the one whose
    // material has no price row.
    ASSERT_EQ(lines.Count(), 5);
    // A number is found by its beginning, in table order: 10 takes the row 101.
    EXPECT_EQ(lines.At(0).resource.GetNumber(), QStringLiteral("101"));
    EXPECT_EQ(lines.At(0).resource.name, QStringLiteral("先出现的"));
    EXPECT_DOUBLE_EQ(lines.At(0).resource.unitPrice, 8.0);
    EXPECT_EQ(lines.At(0).resource.unit, QStringLiteral("t"));
    EXPECT_DOUBLE_EQ(lines.At(0).resource.GetQuantity(), 2.0);
    // The kinds 1, 2 and 3 of the consumption rows choose the category; 7 and a null value both
    // give an empty one. The price rows all carry C, which has no effect.
    const char *categories[] = {"人力资源", "材料资源", "机具资源", "", ""};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lines.At(i).resource.category, QString::fromUtf8(categories[i])) << i;
        EXPECT_EQ(lines.At(i).resource.id, -1);
    }
    // Not found: empty texts and price 0.
    EXPECT_EQ(lines.At(4).resource.GetNumber(), QString());
    EXPECT_EQ(lines.At(4).resource.name, QString());
    EXPECT_DOUBLE_EQ(lines.At(4).resource.unitPrice, 0.0);
    // The amount comes from the consumption row, so it survives although the material 99 was not
    // found.
    EXPECT_DOUBLE_EQ(lines.At(4).resource.GetQuantity(), 5.0);

    // Without the kind column every category is empty.
    run({{0, 1, "甲"}, {1, 2, "甲一"}}, {{2, "10", 2.0, 1}}, {{"10", "正好的", 9.0}}, false);
    // The line itself is still imported; a missing kind column is no reason to refuse the tables.
    EXPECT_EQ(tree.Record(1).GetResList().At(0).resource.category, QString());
}

TEST_F(YusuanAccess, EachItemKeepsItsOwnResourcesAndTheTopSumsTheDeepestOnes)
{
    // 甲 > 甲一 > 甲一一, and 甲 > 甲二; 乙 has no children.
    run({{0, 1, "甲"}, {1, 2, "甲一"}, {2, 4, "甲一一"}, {1, 3, "甲二"}, {0, 5, "乙"}},
        {{1, "50", 9.0, 2}, {2, "90", 7.0, 2}, {4, "10", 2.0, 2}, {3, "10", 3.0, 2}, {3, "20", 1.0, 2}, {5, "10", 6.0, 2}},
        {{"10", "水泥", 1.0}, {"20", "砂", 1.0}, {"50", "钢", 1.0}, {"90", "石", 1.0}});
    EXPECT_EQ(tree.Names(), (std::vector<QString> {QStringLiteral("甲"), QStringLiteral("甲一"),
                                QStringLiteral("甲一一"), QStringLiteral("甲二"), QStringLiteral("乙")}));
    // The sum of the items without children below 甲: material 10 is 2 from 甲一一 plus 3 from 甲二, and
    // 20 is 1. Its own 50:9 is replaced, and 90:7 is left out because 甲一 has a child.
    EXPECT_EQ(resources(0), (std::vector<QString> {"10:5", "20:1"}));
    // An item below the top keeps its own consumption and takes nothing from its children.
    EXPECT_EQ(resources(1), (std::vector<QString> {"90:7"}));
    EXPECT_EQ(resources(2), (std::vector<QString> {"10:2"}));
    EXPECT_EQ(resources(3), (std::vector<QString> {"10:3", "20:1"}));
    // As a top item 乙 gets the sum of its children, and having none it ends up empty in spite of
    // its 10:6.
    EXPECT_TRUE(resources(4).empty());
}

TEST_F(YusuanAccess, ParentCodesThatLoopOrNestTooDeepAreRefused)
{
    BillRows deep;
    // A chain in which each code is the parent of the next, starting below 0 and one level longer
    // than allowed.
    for (int code = 1; code <= TYusuanDbf::MaxDepth + 1; ++code)
        deep.emplace_back(code - 1, code, "层");
    // In the loops a walk by parent code would come back to a code it is still inside: 0 below 0,
    // or 1 again below 2.
    const std::pair<const char *, BillRows> cases[] = {
        {"an item below itself", {{0, 0, "自身"}}},
        {"a code met again below", {{0, 1, "甲"}, {1, 2, "乙"}, {2, 1, "丙"}}},
        {"too deep", deep},
    };
    fillOldTree();
    size_t refusals = 0;
    for (const auto &[what, rows] : cases) {
        SCOPED_TRACE(what);
        run(rows, {}, {});
        ASSERT_EQ(newMessages(), ++refusals);
        EXPECT_EQ(messages.last().text, QStringLiteral("不能读取该数据库！"));
        // The progress must be closed on a refusal too, not just after a complete import.
        EXPECT_FALSE(progress.shown);
    }
    EXPECT_EQ(tree.replaced, 0);
    EXPECT_EQ(tree.Names(), (std::vector<QString> {QStringLiteral("旧项")}));
    deep.pop_back();
    run(deep, {}, {});
    // A chain of exactly MaxDepth items is accepted, and none of them is dropped.
    EXPECT_EQ(tree.entries.size(), size_t(TYusuanDbf::MaxDepth));
}

TEST_F(YusuanAccess, AnAccessDatabaseFillsTheTreeFromItsThreeTables)
{
    importer.ImportFromMdb(QStringLiteral(LC_TEST_DATA_DIR "/tables/budget.mdb"), tree, progress);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("数据读入完成！"));
    EXPECT_EQ(tree.Names(), (std::vector<QString> {QStringLiteral("土方工程"), QStringLiteral("挖基槽"),
                                QStringLiteral("人工清底"), QStringLiteral("回填土"), QStringLiteral("垫层")}));
    EXPECT_EQ(tree.Parents(), (std::vector<int> {-1, 0, 1, 0, -1}));
    // Material 0001 adds up to 10, from 6 in 人工清底 and 4 in 回填土; 0201 comes from 回填土 alone.
    EXPECT_EQ(resources(0), (std::vector<QString> {"0001:10", "0201:2.5"}));
    // This item has a child but no consumption of its own, and the child's 6 is not handed to it,
    // since sums go to the top item.
    EXPECT_EQ(resources(1), (std::vector<QString> {}));
    EXPECT_EQ(resources(2), (std::vector<QString> {"0001:6"}));
    EXPECT_EQ(resources(3), (std::vector<QString> {"0001:4", "0201:2.5"}));
    // A top item without children ends with an empty list, its own consumption aside.
    EXPECT_EQ(resources(4), (std::vector<QString> {}));
    const TRecSource machine = tree.Record(3).GetResList().At(1).resource;
    EXPECT_EQ(machine.name, QStringLiteral("蛙式打夯机"));
    EXPECT_EQ(machine.unit, QStringLiteral("台班"));
    EXPECT_DOUBLE_EQ(machine.unitPrice, 24.0);
    EXPECT_EQ(machine.category, QStringLiteral("机具资源"));
    EXPECT_DOUBLE_EQ(tree.Record(3).GetQuantity(), 35.5);
    EXPECT_EQ(tree.Record(3).Extras().extraText2, QStringLiteral("1"));
}

TEST_F(YusuanAccess, AnUnreadableDatabaseSaysSoAndKeepsTheTree)
{
    fillOldTree();
    QFile file(folder.filePath(QStringLiteral("damaged.mdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    importer.ImportFromMdb(file.fileName(), tree, progress);
    importer.ImportFromMdb(folder.filePath(QStringLiteral("none.mdb")), tree, progress);
    // The damaged and the absent file report once each, whereas the DBF route stays quiet about a
    // file it cannot open.
    EXPECT_EQ(newMessages(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("不能读取该数据库！"));
    EXPECT_EQ(tree.replaced, 0);
}

// ---- the budget tree view ----

TEST(BudgetTreeWidget, HoldsTheRootAndTheItemsWithTheirRecords)
{
    QTreeWidget view;
    TBudgetTreeWidget tree(&view);
    // Turns pairs of parent index and name into import entries. An index refers to an earlier item
    // of the same list, and -1 puts an item directly below the root.
    const auto entries = [](std::vector<std::pair<int, QString>> items) {
        TBudgetEntries list;
        for (auto &[parent, name] : items) {
            auto record = std::make_unique<Tworkdata>();
            record->SetName(name);
            // The entry owns its record, so the pointer is moved in and the finished list is
            // handed on to Replace.
            list.push_back({parent, std::move(record)});
        }
        return list;
    };
    tree.Replace(entries({{-1, QStringLiteral("甲")}, {0, QStringLiteral("甲一")}, {-1, QStringLiteral("乙")}}));
    ASSERT_EQ(view.topLevelItemCount(), 1);
    QTreeWidgetItem *root = view.topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("工程分项信息"));
    EXPECT_TRUE(root->isExpanded());
    // The root is only a heading and has no record, so callers have to expect null for it.
    EXPECT_EQ(BudgetRecordOf(root), nullptr);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("甲"));
    EXPECT_EQ(BudgetRecordOf(root->child(0)->child(0))->GetName(), QStringLiteral("甲一"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("乙"));
    // The next import frees the records of the last one.
    tree.Replace(entries({{-1, QStringLiteral("丙")}}));
    ASSERT_EQ(view.topLevelItemCount(), 1);
    // One child shows that the new list took the place of the old one instead of being appended to
    // it.
    EXPECT_EQ(view.topLevelItem(0)->childCount(), 1);
}

} // namespace
