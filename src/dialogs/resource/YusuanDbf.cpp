/*
 * Turns a cost-estimate table or database into parent-linked budget entries and hands them to the
 * budget tree in one piece. ImportFile picks the path by extension. A dBase table is walked row by
 * row in DbfEntries, where the kind column gives the nesting; an Access database goes through
 * TAccessImport, which links bill rows by parent code and joins consumption and prices to them.
 * Both paths hold an ImportMark while they run, so a second import into the same tree is turned
 * away, and both build the whole list before calling Replace.
 */
#include "dialogs/resource/YusuanDbf.h"

#include "foundation/LcDatabase.h"
#include "model/RecSource.h"
#include "model/WorkReslist.h"
#include "platform/CodePage.h"
#include "platform/Notify.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <vector>

namespace {

const QString HandoffName = QStringLiteral("sjms-wljh.dbf");
const QString HandoffCopyName = QStringLiteral("wljhtmp.dbf");

// The dBase table's columns.
const QString KindColumn = QStringLiteral("类别");
const QString NumberColumn = QStringLiteral("编号");
const QString NameColumn = QStringLiteral("名称");
const QString UnitColumn = QStringLiteral("单位");
const QString PriceColumn = QStringLiteral("单价");
const QString QuantityColumn = QStringLiteral("数量");

// The Access database's tables.
const QString BillTable = QStringLiteral("工程量清单计价表");
const QString ConsumptionTable = QStringLiteral("清单项工料机耗量表");
const QString PriceTable = QStringLiteral("工料机价格表");

void ShowCannotRead()
{
    notify::show(QStringLiteral("不能读取该数据库！"), QStringLiteral("提示"), notify::Icon::Warning);
}

void ShowLoaded()
{
    notify::show(QStringLiteral("数据读入完成！"), QStringLiteral("提示"), notify::Icon::Information);
}

// Data the import refuses: nesting that loops or goes too deep, or too many items.
class Refused : public std::exception
{
};

// Marks the tree while an import fills it; an import that finds the mark runs not.
class ImportMark
{
public:
    explicit ImportMark(TBudgetTree &tree)
        : m_tree(tree)
        , m_started(tree.BeginImport())
    { }
    ~ImportMark()
    {
        // A mark that did not start must not end the import: it belongs to another run that is
        // still going on.
        if (m_started)
            m_tree.EndImport();
    }
    ImportMark(const ImportMark &) = delete;
    ImportMark &operator=(const ImportMark &) = delete;
    bool Started() const { return m_started; }

private:
    TBudgetTree &m_tree;
    bool m_started;
};

// The progress panel from the first row on; reset and hidden however the import ends.
class ProgressShown
{
public:
    ProgressShown(TImportProgress &progress, int maximum)
        : m_progress(progress)
    {
        m_progress.Start(maximum);
    }
    // Runs on a thrown Refused or table error as well, so the panel does not stay up after a
    // broken import.
    ~ProgressShown() { m_progress.Finish(); }
    ProgressShown(const ProgressShown &) = delete;
    ProgressShown &operator=(const ProgressShown &) = delete;

private:
    TImportProgress &m_progress;
};

// A finite number, or 0 for anything else.
double NumberOf(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Text such as "nan" or "inf" can convert successfully, so the finite test is needed besides
    // ok to keep such values out of prices and quantities.
    return ok && std::isfinite(number) ? number : 0.0;
}

// The item depth of a "类别" text of digits only, else -1 (a resource row).
int DepthOfKindText(const QString &text)
{
    const QString kind = text.trimmed();
    // Only the digits 0 to 9 count: "12" is depth 12, while "A", "-1" and an empty text give -1
    // and so mark a resource row.
    if (kind.isEmpty() || !std::all_of(kind.begin(), kind.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return -1;
    bool ok = false;
    const qlonglong depth = kind.toLongLong(&ok);
    // A digit text too long for 64 bits fails to convert but is still an item row, so it gets the
    // largest depth instead of -1. Values above the int range are cut to the same limit.
    return ok ? int(std::min<qlonglong>(depth, std::numeric_limits<int>::max())) : std::numeric_limits<int>::max();
}

// The record keeps the source row's level in its level text (extra text 2).
void SetLevelText(Tworkdata &record, const QString &text)
{
    record.EditExtras().extraText2 = text;
}

// The source is taken by value, so resetting its id here leaves the caller's copy as it was.
TWorkRes ResourceLine(TRecSource source)
{
    source.id = -1;
    TWorkRes line;
    line.Assign(source, TWorkRes::Total);
    return line;
}

// ---- dBase ----

QString CategoryOfLetter(const QString &kind)
{
    // The letter must match exactly after trimming; a lower-case "a" or any other text leaves the
    // category empty, and the resource line is still kept.
    const QString letter = kind.trimmed();
    if (letter == QLatin1String("A"))
        return QStringLiteral("人力资源");
    if (letter == QLatin1String("B"))
        return QStringLiteral("材料资源");
    if (letter == QLatin1String("C"))
        return QStringLiteral("机具资源");
    return {};
}

TWorkRes DbfResourceLine(const tables::DataSet &table)
{
    TRecSource source;
    source.SetNumber(table.FieldText(NumberColumn));
    // The name is fetched as raw bytes because they must be complemented before they are decoded
    // as text. The unit and number columns are stored plainly and read as text.
    source.name = TYusuanDbf::ComplementTextBytes(table.FieldBytes(NameColumn));
    source.unit = table.FieldText(UnitColumn);
    source.unitPrice = NumberOf(table.FieldValue(PriceColumn));
    source.SetQuantity(NumberOf(table.FieldValue(QuantityColumn)));
    source.category = CategoryOfLetter(table.FieldText(KindColumn));
    return ResourceLine(source);
}

// The bill item of the current row with the resource rows that follow it; the
// current row stays.
std::unique_ptr<Tworkdata> DbfItemRecord(tables::DataSet &table)
{
    auto record = std::make_unique<Tworkdata>();
    SetLevelText(*record, table.FieldText(KindColumn));
    record->SetName(TYusuanDbf::ComplementTextBytes(table.FieldBytes(NameColumn)));
    record->SetQuantity(NumberOf(table.FieldValue(QuantityColumn)));
    record->SetQuantityUnit(table.FieldText(UnitColumn));
    TWorkReslist resources = record->GetResList();
    // The reading below runs ahead of the item, so its row is remembered for the way back.
    const int itemRow = table.RecNo();
    table.Next();
    // Stops at the next digits row or at the end of the table. With kinds "1", "A", "B", "2" the
    // item on row 0 takes rows 1 and 2.
    while (!table.Eof() && DepthOfKindText(table.FieldText(KindColumn)) < 0) {
        resources.Add(DbfResourceLine(table));
        table.Next();
    }
    // DbfEntries steps through the table one row at a time and counts on finding it at the item.
    // It then passes the resource rows again, where the depth of -1 makes it skip them.
    table.MoveTo(itemRow);
    record->SetResList(resources);
    return record;
}

// Every row from the first: a digits row of depth 0 is a plain item of the current
// parent, a deeper one goes up to the nearest parent of a smaller depth and becomes
// the current parent itself.
TBudgetEntries DbfEntries(tables::DataSet &table, TImportProgress &progress)
{
    TBudgetEntries entries;
    // Per entry: its depth and how many items it lies below the root.
    std::vector<int> depths;
    // Kept apart from depths because the depth numbers may jump: rows of depth 1 and then 5 lie at
    // nesting 1 and 2, and the limit applies to the nesting.
    std::vector<int> nesting;
    int current = -1;
    const int count = table.RecordCount();
    const ProgressShown shown(progress, count);
    for (int i = 0; i < count; ++i) {
        const int depth = DepthOfKindText(table.FieldText(KindColumn));
        if (depth >= 0) {
            // Kinds 1, 2, 0, 2, 1 trace as follows: the first goes under the root, the 2 under it,
            // and the 0 under that 2 without becoming current. The next 2 climbs past its equal
            // and lands under the first 1, and the last 1 climbs to the root. A depth 0 item is
            // never current, so nothing is placed below it.
            if (depth > 0)
                while (current >= 0 && depths[size_t(current)] >= depth)
                    current = entries[size_t(current)].parent;
            const int level = current < 0 ? 1 : nesting[size_t(current)] + 1;
            if (level > TYusuanDbf::MaxDepth)
                throw Refused();
            // A parent is stored before its children, so an entry's parent index is smaller than
            // its own; -1 stands for the root.
            entries.push_back({current, DbfItemRecord(table)});
            depths.push_back(depth);
            nesting.push_back(level);
            if (depth > 0)
                current = int(entries.size()) - 1;
        }
        progress.Step();
        table.Next();
    }
    return entries;
}

// ---- Access ----

// A code as the bill's "FID" index orders and compares it: numbers by value
// before texts, texts exactly.
struct TCode
{
    bool numeric = false;
    double number = 0.0;
    QString text;

    static TCode Of(const QVariant &value)
    {
        TCode code;
        code.text = tables::valueText(value);
        bool ok = false;
        const double number = code.text.toDouble(&ok);
        // "nan" and "inf" are treated as texts. A NaN compares false with everything and would
        // break the strict order that the sort, equal_range and the map need.
        code.numeric = ok && std::isfinite(number);
        code.number = code.numeric ? number : 0.0;
        return code;
    }
    bool operator<(const TCode &other) const
    {
        // A number sorts before a text, which keeps the two kinds from ever comparing equal.
        if (numeric != other.numeric)
            return numeric;
        return numeric ? number < other.number : text < other.text;
    }
    // Equality is derived from the order, so "01" and "1" are the same code, as they are to the
    // map and the range search.
    bool operator==(const TCode &other) const { return !(*this < other) && !(other < *this); }
};

// One bill row read into memory. The parsed parent links and sorts the rows; parentText becomes
// the record's level text.
struct TBillRow
{
    TCode parent;
    TCode code;
    QString parentText;
    QString name;
    QString unit;
    double quantity = 0.0;
};

// One use of a material by a bill item. The material number is the key into the price table, and
// the category stays empty when the table has no kind column.
struct TConsumption
{
    QString material;
    double amount = 0.0;
    QString category;
};

QString CategoryOfKindNumber(const QString &kind)
{
    // toInt gives 0 for a text that is no number, so such a kind ends in the default case with an
    // empty category.
    switch (kind.trimmed().toInt()) {
    case 1:
        return QStringLiteral("人力资源");
    case 2:
        return QStringLiteral("材料资源");
    case 3:
        return QStringLiteral("机具资源");
    default:
        return {};
    }
}

// One run of the Access import over the three open tables.
class TAccessImport
{
public:
    // The bill is read into memory at once, but the other two tables are kept by reference and
    // read when first needed, so they must stay open and alive until Run returns.
    TAccessImport(tables::DataSet &bill, tables::DataSet &consumption, tables::DataSet &prices)
        : m_consumptionTable(consumption)
        , m_priceTable(prices)
    {
        ReadBill(bill);
    }

    TBudgetEntries Run(TImportProgress &progress)
    {
        m_progress = &progress;
        const ProgressShown shown(progress, int(m_rows.size()));
        for (const int row : m_order) {
            const TBillRow &bill = m_rows[size_t(row)];
            // Only rows whose parent code is the number 0 start a tree. The other rows are passed
            // over here and enter the result through AddChildren, if a chain of parent codes leads
            // to them.
            if (bill.parent.numeric && bill.parent.number == 0.0) {
                // The entry is kept as an index because AddChildren appends to m_entries, which
                // may move its elements and would leave a reference dangling.
                const int entry = Add(-1, row);
                const TWorkReslist resources = AddChildren(bill.code, entry, 1);
                m_entries[size_t(entry)].record->SetResList(resources);
            }
            progress.Step();
        }
        // Moves the result out of the object, so Run serves for one call.
        return std::move(m_entries);
    }

private:
    // The rows in the order of the "FID" index: sorted on the parent code, rows of
    // equal codes in table order.
    void ReadBill(tables::DataSet &bill)
    {
        const int count = bill.RecordCount();
        m_rows.reserve(size_t(count));
        for (int r = 0; r < count; ++r) {
            bill.MoveTo(r);
            TBillRow row;
            const QVariant parent = bill.FieldValue(QStringLiteral("FID"));
            row.parent = TCode::Of(parent);
            row.parentText = tables::valueText(parent);
            row.code = TCode::Of(bill.FieldValue(QStringLiteral("DM")));
            row.name = bill.FieldText(QStringLiteral("XMM"));
            row.unit = bill.FieldText(QStringLiteral("DW"));
            row.quantity = NumberOf(bill.FieldValue(QStringLiteral("SL")));
            m_rows.push_back(std::move(row));
        }
        m_order.resize(m_rows.size());
        std::iota(m_order.begin(), m_order.end(), 0);
        // The stable sort keeps siblings in table order, and sorting indexes leaves the rows
        // themselves in place.
        std::stable_sort(m_order.begin(), m_order.end(),
            [this](int a, int b) { return m_rows[size_t(a)].parent < m_rows[size_t(b)].parent; });
    }

    // The items whose parent code is `code`, each with its own children, under the
    // entry; returns the resources of the deepest items below, summed by number.
    TWorkReslist AddChildren(const TCode &code, int parentEntry, int level)
    {
        // The children of a code depend on the code alone: meeting it again below
        // itself would repeat without end.
        if (level > TYusuanDbf::MaxDepth || std::find(m_path.begin(), m_path.end(), code) != m_path.end())
            throw Refused();
        // m_path holds just the codes from the top item down to here. Codes 1, 2 and then 1 again
        // are refused as a loop, while the same code in two separate branches is allowed. After a
        // throw the path is not unwound, which does no harm because the whole import object is
        // dropped.
        m_path.push_back(code);
        TWorkReslist total;
        // The search is valid because m_order is sorted by the same comparison of parent codes. A
        // code without children gives an empty range, which ends the recursion with an empty
        // total.
        const auto [first, last] = std::equal_range(m_order.begin(), m_order.end(), code, OrderByParent {m_rows});
        for (auto it = first; it != last; ++it) {
            const int entry = Add(parentEntry, *it);
            m_progress->Step();
            const TWorkReslist below = AddChildren(m_rows[size_t(*it)].code, entry, level + 1);
            // An item with resources below it passes those up instead of its own, so nothing is
            // counted on two levels. If two items below it use 3 and 4 of one resource number, it
            // passes up 7, while its own record keeps the list from its consumption rows.
            total = MergeWorkResLists(
                total, below.Count() > 0 ? below : m_entries[size_t(entry)].record->GetResList());
        }
        m_path.pop_back();
        return total;
    }

    // equal_range compares a row with a code in both directions, hence the two overloads.
    struct OrderByParent
    {
        const std::vector<TBillRow> &rows;
        bool operator()(int row, const TCode &code) const { return rows[size_t(row)].parent < code; }
        bool operator()(const TCode &code, int row) const { return code < rows[size_t(row)].parent; }
    };

    int Add(int parentEntry, int row)
    {
        // The entries can outnumber the bill rows, because a branch is built anew under each item
        // that bears its code. The depth limit alone would not hold such growth back, so the count
        // is checked before another record is made.
        if (m_entries.size() >= size_t(TYusuanDbf::MaxItems))
            throw Refused();
        m_entries.push_back({parentEntry, Record(m_rows[size_t(row)])});
        return int(m_entries.size()) - 1;
    }

    std::unique_ptr<Tworkdata> Record(const TBillRow &row)
    {
        auto record = std::make_unique<Tworkdata>();
        SetLevelText(*record, row.parentText);
        record->SetName(row.name);
        record->SetQuantity(row.quantity);
        record->SetQuantityUnit(row.unit);
        TWorkReslist resources;
        for (const TConsumption &use : ConsumptionOf(row.code)) {
            // A material with no price row still gives a line, with its amount and category but
            // empty texts and price 0.
            TRecSource source = PriceOf(use.material);
            source.SetQuantity(use.amount);
            source.category = use.category;
            resources.Add(ResourceLine(source));
        }
        record->SetResList(resources);
        return record;
    }

    // The consumption rows of a bill item in table order; the table is read once,
    // when the first item asks.
    const std::vector<TConsumption> &ConsumptionOf(const TCode &code)
    {
        if (!m_consumptionRead) {
            // The kind column is optional; it is looked up once, before the rows are read.
            const bool hasKind = m_consumptionTable.FieldIndex(QStringLiteral("GLJZC")) >= 0;
            for (int r = 0; r < m_consumptionTable.RecordCount(); ++r) {
                m_consumptionTable.MoveTo(r);
                TConsumption use;
                use.material = m_consumptionTable.FieldText(QStringLiteral("CLH"));
                use.amount = NumberOf(m_consumptionTable.FieldValue(QStringLiteral("HJXHL")));
                if (hasKind)
                    use.category = CategoryOfKindNumber(m_consumptionTable.FieldText(QStringLiteral("GLJZC")));
                // Grouping by TCode lets a numeric code match by value, so consumption rows with
                // code "01" belong to the bill item "1".
                m_consumption[TCode::Of(m_consumptionTable.FieldValue(QStringLiteral("DM")))].push_back(use);
            }
            m_consumptionRead = true;
        }
        // The function returns a reference, so an item without consumption needs an empty list
        // that outlives the call. The map is not changed after its one filling, which keeps the
        // other references valid too.
        static const std::vector<TConsumption> none;
        const auto found = m_consumption.find(code);
        return found == m_consumption.end() ? none : found->second;
    }

    // The first price row in table order whose material number begins with the
    // given one; empty texts and price 0 when none does.
    TRecSource PriceOf(const QString &material)
    {
        if (!m_pricesRead) {
            for (int r = 0; r < m_priceTable.RecordCount(); ++r) {
                m_priceTable.MoveTo(r);
                // The row number goes along with the material number, so the table's order can
                // still be told after sorting.
                m_priceNumbers.emplace_back(m_priceTable.FieldText(QStringLiteral("CLH")), r);
            }
            std::sort(m_priceNumbers.begin(), m_priceNumbers.end());
            m_pricesRead = true;
        }
        // The row found for each material is remembered, a miss as -1, so a material used by many
        // items is searched for once.
        auto known = m_priceRows.constFind(material);
        if (known == m_priceRows.constEnd()) {
            // Numbers beginning with `material` sort together from it on.
            int first = -1;
            // Rows count from 0, so the pair with -1 sorts before every real entry of that number.
            // For "10" with "10" on row 7, "101" on row 2 and "11" on row 1, the loop sees the
            // first two, stops at "11" and keeps row 2, the earliest in the table.
            for (auto it = std::lower_bound(m_priceNumbers.begin(), m_priceNumbers.end(), std::make_pair(material, -1));
                 it != m_priceNumbers.end() && it->first.startsWith(material); ++it)
                if (first < 0 || it->second < first)
                    first = it->second;
            known = m_priceRows.insert(material, first);
        }
        TRecSource source;
        source.SetNumber(QString());
        if (*known >= 0) {
            m_priceTable.MoveTo(*known);
            source.SetNumber(m_priceTable.FieldText(QStringLiteral("CLH")));
            source.name = m_priceTable.FieldText(QStringLiteral("CLM"));
            source.unit = m_priceTable.FieldText(QStringLiteral("DW"));
            source.unitPrice = NumberOf(m_priceTable.FieldValue(QStringLiteral("DJ")));
        }
        return source;
    }

    tables::DataSet &m_consumptionTable;
    tables::DataSet &m_priceTable;
    TImportProgress *m_progress = nullptr;
    std::vector<TBillRow> m_rows;
    // Indexes into m_rows sorted by parent code; it must not change while AddChildren holds
    // iterators into it.
    std::vector<int> m_order;
    std::vector<TCode> m_path;
    TBudgetEntries m_entries;
    bool m_consumptionRead = false;
    std::map<TCode, std::vector<TConsumption>> m_consumption;
    bool m_pricesRead = false;
    std::vector<std::pair<QString, int>> m_priceNumbers;
    QHash<QString, int> m_priceRows;
};

} // namespace

bool TYusuanDbf::IsHandoffFile(const QString &path)
{
    return QFileInfo(path).fileName() == HandoffName;
}

QString TYusuanDbf::HandoffCopyPath(const QString &path)
{
    return QFileInfo(path).dir().filePath(HandoffCopyName);
}

std::unique_ptr<tables::Table> TYusuanDbf::OpenDbfTable(const QString &path) const
{
    if (!QFileInfo(path).isFile())
        return nullptr;
    QString readPath = path;
    if (IsHandoffFile(path)) {
        // The cost-estimate program may still hold its file: only a copy is read.
        readPath = HandoffCopyPath(path);
        // QFile::copy does not overwrite, so a copy left from an earlier import has to go first.
        QFile::remove(readPath);
        if (!QFile::copy(path, readPath))
            return nullptr;
    }
    auto table = std::make_unique<tables::Table>(DbfConnectionString(readPath).Source(), QFileInfo(readPath).fileName());
    try {
        // An open failure becomes a null result, which FillTreeFromDbf accepts and answers with
        // false.
        table->Open();
    } catch (const tables::Error &) {
        return nullptr;
    }
    return table;
}

bool TYusuanDbf::FillTreeFromDbf(tables::DataSet *table, TBudgetTree &tree, TImportProgress &progress) const
{
    if (!table)
        return false;
    // The mark lasts until the function returns, messages included, so an import started in the
    // meantime finds the tree busy.
    const ImportMark mark(tree);
    if (!mark.Started())
        return false;
    try {
        // A table from OpenDbfTable arrives already open, so this relies on Open accepting that.
        table->Open();
        table->First();
    } catch (const tables::Error &) {
        return false;
    }
    for (const QString &column : {KindColumn, NumberColumn, NameColumn, UnitColumn, PriceColumn, QuantityColumn}) {
        if (table->FieldIndex(column) < 0) {
            ShowCannotRead();
            table->Close();
            return false;
        }
    }
    try {
        // DbfEntries finishes before Replace is called, so an exception while reading leaves the
        // tree's entries untouched.
        tree.Replace(DbfEntries(*table, progress));
    } catch (const Refused &) {
        ShowCannotRead();
        return false;
    } catch (const tables::Error &) {
        return false;
    }
    ShowLoaded();
    return true;
}

void TYusuanDbf::ImportFromMdb(const QString &path, TBudgetTree &tree, TImportProgress &progress) const
{
    // Only a check, not a mark: ImportFromTables sets the mark itself and would find the tree busy
    // if it were already set here.
    if (tree.IsImporting())
        return;
    const tables::Source source = JetConnectionString(path, QString()).Source();
    try {
        tables::Table bill(source, BillTable);
        tables::Table consumption(source, ConsumptionTable);
        tables::Table prices(source, PriceTable);
        bill.Open();
        consumption.Open();
        prices.Open();
        // Failures inside the call are caught and reported there, so the handler below deals with
        // failures to open the tables and the user gets one message.
        ImportFromTables(bill, consumption, prices, tree, progress);
    } catch (const std::exception &) {
        ShowCannotRead();
    }
}

void TYusuanDbf::ImportFromTables(tables::DataSet &bill, tables::DataSet &consumption, tables::DataSet &prices,
    TBudgetTree &tree, TImportProgress &progress) const
{
    const ImportMark mark(tree);
    if (!mark.Started())
        return;
    try {
        bill.Open();
        consumption.Open();
        prices.Open();
        for (const char *column : {"FID", "DM", "XMM", "DW", "SL"}) {
            if (bill.FieldIndex(QLatin1String(column)) < 0) {
                ShowCannotRead();
                return;
            }
        }
        // Constructed inside the try block because the constructor already reads the whole bill
        // and may throw.
        TAccessImport import(bill, consumption, prices);
        tree.Replace(import.Run(progress));
    } catch (const std::exception &) {
        ShowCannotRead();
        return;
    }
    ShowLoaded();
}

void TYusuanDbf::ImportFile(const QString &path, TBudgetTree &tree, TImportProgress &progress) const
{
    // Tested before OpenDbfTable, which would otherwise remove and rewrite the hand-off copy that
    // a running import may be reading.
    if (tree.IsImporting())
        return;
    const QString name = QFileInfo(path).fileName();
    // The last dot counts, so "a.b.dbf" has the extension ".dbf"; a name without a dot gets an
    // empty one and imports nothing.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    if (extension == QLatin1String(".dbf")) {
        const std::unique_ptr<tables::Table> table = OpenDbfTable(path);
        FillTreeFromDbf(table.get(), tree, progress);
    } else if (extension == QLatin1String(".mdb") || extension == QLatin1String(".MDB")) {
        ImportFromMdb(path, tree, progress);
    }
}

QString TYusuanDbf::ComplementTextBytes(const QByteArray &stored)
{
    QByteArray text;
    text.reserve(stored.size());
    for (const char byte : stored) {
        // A stored 0xBE becomes 0x41, the letter "A", and a stored 0xFF becomes 0 and ends the
        // text. Decoding waits until the loop is done, since a character may take more than one
        // byte.
        const char original = char(~static_cast<unsigned char>(byte));
        if (original == 0)
            break;
        text.append(original);
    }
    return codepage::toUnicode(text);
}
