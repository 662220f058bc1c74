#pragma once

#include "dialogs/resource/BudgetTree.h"
#include "platform/Tables.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The import of a cost-estimate program's output into the budget tree: a dBase
// table in which each row is a bill item or a resource line of the item above it,
// or an Access database with the bill of quantities, the consumption per bill item
// and the price list. Every outside file is untrusted: columns are checked before
// use, and nesting that loops or runs too deep is refused with a message.
class TYusuanDbf
{
public:
    TYusuanDbf() = default;
    explicit TYusuanDbf(QString path)
        : m_path(std::move(path))
    { }

    const QString &Path() const { return m_path; }

    // The hand-off file of the cost-estimate program: the file name is exactly
    // "sjms-wljh.dbf".
    static bool IsHandoffFile(const QString &path);
    // The copy a hand-off file is read from: "wljhtmp.dbf" in its folder.
    static QString HandoffCopyPath(const QString &path);

    // The dBase table of the file, open; none when the file is missing or cannot be
    // read. A hand-off file is copied to its copy first and only the copy is opened.
    std::unique_ptr<tables::Table> OpenDbfTable(const QString &path) const;
    // Fills the tree from the table's rows; true after a complete load.
    bool FillTreeFromDbf(tables::DataSet *table, TBudgetTree &tree, TImportProgress &progress) const;

    // Fills the tree from the Access database; failures are reported by message.
    void ImportFromMdb(const QString &path, TBudgetTree &tree, TImportProgress &progress) const;
    // The same from the three tables, open or not: the bill of quantities, the
    // consumption and the price table.
    void ImportFromTables(tables::DataSet &bill, tables::DataSet &consumption, tables::DataSet &prices,
        TBudgetTree &tree, TImportProgress &progress) const;

    // What the budget panel's open button does with the chosen file: a ".dbf" file
    // (in lower case only) fills the tree from its table, a ".mdb" or ".MDB" file from
    // the Access tables; any other file imports nothing.
    void ImportFile(const QString &path, TBudgetTree &tree, TImportProgress &progress) const;

    // Undoes the names' storage form: every code-page byte complemented; the text
    // ends at the first byte that becomes 0.
    static QString ComplementTextBytes(const QByteArray &stored);

    // Bounds on what a damaged or crafted database may make the import build.
    static constexpr int MaxDepth = 64;
    static constexpr int MaxItems = 200'000;

private:
    QString m_path;
};
