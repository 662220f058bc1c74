/*
 * Supplies the table-reading and budget-import steps for fuzz targets; the import writes into a
 * tree that merely holds its entries and reports to a progress object that does nothing.
 */
#include "TableSourceFuzz.h"

#include "dialogs/resource/YusuanDbf.h"

namespace fuzz {

namespace {

class TBudgetTreeModel : public TBudgetTree
{
public:
    void Replace(TBudgetEntries entries) override { m_entries = std::move(entries); }

private:
    TBudgetEntries m_entries;
};

class TSilentProgress : public TImportProgress
{
public:
    void Start(int) override { }
    void Step() override { }
    void Finish() override { }
};

} // namespace

void ReadEveryTable(const tables::Source &source)
{
    // The try surrounds the whole loop, so the first damaged table ends the reading.
    try {
        tables::Connection connection(source);
        for (const QString &name : connection.tableNames())
            connection.readTable(name);
    } catch (const tables::Error &) {
    }
}

void ImportBudget(const QString &path)
{
    TBudgetTreeModel tree;
    TSilentProgress progress;
    TYusuanDbf().ImportFile(path, tree, progress);
}

} // namespace fuzz
