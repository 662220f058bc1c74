#pragma once

#include "model/GanttShowData.h"
#include "platform/Bytes.h"

#include <QHash>
#include <QString>

#include <memory>

namespace tables {
class Table;
}

// The linked sheet, read whole, with the rows found by their key text.
class TExcelSheetTable
{
public:
    explicit TExcelSheetTable(std::unique_ptr<tables::Table> table);
    ~TExcelSheetTable();
    TExcelSheetTable(const TExcelSheetTable &) = delete;
    TExcelSheetTable &operator=(const TExcelSheetTable &) = delete;

    tables::Table &Table() { return *m_table; }

private:
    friend class TExcelImport;
    std::unique_ptr<tables::Table> m_table;
    // The key sheet column the index was built on, and its first row of each key.
    QString m_indexedColumn;
    QHash<QString, int> m_firstRowOfKey;
    bool m_indexed = false;
};

// The spreadsheet link of one Gantt chart: which work column's text is looked up in
// which sheet column, and which sheet column's value goes into which work column.
// A plain value, copied field by field; the chart holds one and stores it last in
// its file section.
class TExcelImport
{
public:
    // Version 0: the two columns, then the four texts as a string list.
    void SaveToFile(ByteWriter &out) const;
    // The version word is read and not looked at; texts beyond the fourth are dropped,
    // missing ones stay empty.
    void LoadFromFile(ByteReader &in);

    // The linked sheet of the workbook, read in place: the file is never copied,
    // written or deleted. None after a message when the workbook is missing or
    // cannot be read.
    std::unique_ptr<TExcelSheetTable> OpenSheetTable() const;
    // The text of the import sheet column in the first row whose key sheet column
    // equals the key exactly (empty when no row does). An empty key gives an empty
    // value without a search. False only without a table or when it has no rows.
    // A sheet column the sheet lacks raises tables::Error.
    static bool LookupValue(TExcelSheetTable *table, const QString &key, const QString &keySheetColumn,
        const QString &importSheetColumn, QString &value);

    QString workbookPath;
    // Without the trailing "$".
    QString sheetName;
    TGanttShowData keyColumn;
    TGanttShowData targetColumn;
    QString keySheetColumn;
    QString importSheetColumn;
};
