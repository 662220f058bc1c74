/*
 * Stores the link between a Gantt chart and a workbook sheet, and looks up sheet values by key
 * text. OpenSheetTable yields a table object that the caller owns and passes to LookupValue for
 * each key. That object also carries the index from key text to row, so repeated lookups on the
 * same key column share one pass over the sheet. Lookups move the table's current row.
 */
#include "gantt/ExcelImport.h"

#include "foundation/LcFile.h"
#include "platform/Notify.h"
#include "platform/Tables.h"

#include <QFileInfo>

#include <vector>

void TExcelImport::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(0);
    keyColumn.SaveToFile(out);
    targetColumn.SaveToFile(out);
    // The order of these four texts is the file format: LoadFromFile assigns them back by
    // position.
    TLcFile::WriteStringList(std::vector<QString> {workbookPath, sheetName, keySheetColumn, importSheetColumn}, out);
}

void TExcelImport::LoadFromFile(ByteReader &in)
{
    in.readInt32();
    keyColumn.LoadFromFile(in);
    targetColumn.LoadFromFile(in);
    std::vector<QString> texts(4);
    TLcFile::ReadStringList(texts, in);
    workbookPath = texts[0];
    sheetName = texts[1];
    keySheetColumn = texts[2];
    importSheetColumn = texts[3];
}

TExcelSheetTable::TExcelSheetTable(std::unique_ptr<tables::Table> table)
    : m_table(std::move(table))
{ }

TExcelSheetTable::~TExcelSheetTable() = default;

std::unique_ptr<TExcelSheetTable> TExcelImport::OpenSheetTable() const
{
    if (!QFileInfo(workbookPath).isFile()) {
        notify::show(QStringLiteral("Excel文件不存在！"), QStringLiteral("提示"), notify::Icon::Error);
        return nullptr;
    }
    // The table is named by the sheet with a "$" added, so "Plan" is opened as "Plan$".
    auto table = std::make_unique<tables::Table>(
        tables::Source {tables::Kind::Workbook, workbookPath, QString()}, sheetName + QLatin1Char('$'));
    try {
        table->Open();
    } catch (const tables::Error &error) {
        notify::show(error.text(), QStringLiteral("提示"), notify::Icon::Error);
        return nullptr;
    }
    return std::make_unique<TExcelSheetTable>(std::move(table));
}

bool TExcelImport::LookupValue(TExcelSheetTable *table, const QString &key, const QString &keySheetColumn,
    const QString &importSheetColumn, QString &value)
{
    value.clear();
    // Tested before the table, so an empty key succeeds even with a null table.
    if (key.isEmpty())
        return true;
    if (!table)
        return false;
    tables::Table &rows = table->Table();
    if (!rows.Active())
        rows.Open();
    if (rows.RecordCount() == 0)
        return false;
    // One pass builds the index, so each work finds its row at once, as a search
    // from the first row would.
    if (!table->m_indexed || table->m_indexedColumn != keySheetColumn) {
        // Asking for another key column discards the old index, so alternating between two columns
        // rebuilds it at each change.
        table->m_firstRowOfKey.clear();
        rows.First();
        if (rows.FieldIndex(keySheetColumn) < 0)
            throw tables::Error(QStringLiteral("Excel表中没有这一列：") + keySheetColumn);
        for (int row = 0; row < rows.RecordCount(); ++row) {
            rows.MoveTo(row);
            const QString text = rows.FieldText(keySheetColumn);
            // The first row wins for a repeated key: with "A1" in rows 2 and 5, the index keeps 2.
            if (!table->m_firstRowOfKey.contains(text))
                table->m_firstRowOfKey.insert(text, row);
        }
        table->m_indexedColumn = keySheetColumn;
        table->m_indexed = true;
    }
    const auto found = table->m_firstRowOfKey.constFind(key);
    if (found == table->m_firstRowOfKey.constEnd())
        return true;
    rows.MoveTo(found.value());
    value = rows.FieldText(importSheetColumn);
    return true;
}
