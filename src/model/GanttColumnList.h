#pragma once

#include "model/GanttShowData.h"
#include "platform/Bytes.h"

#include <QStringList>

#include <vector>

// Free operations on a column list: an ordered list of columns held by value, in
// the order of the table's columns. A list may hold several columns of one identity
// (kind and index); every lookup, change and removal acts on the first of them.

// Subsets: copies of the selected columns in the order of the list.
std::vector<TGanttShowData> GetVisibleColumns(const std::vector<TGanttShowData> &list);
std::vector<TGanttShowData> GetStandardColumns(const std::vector<TGanttShowData> &list);
std::vector<TGanttShowData> GetCustomInfoColumns(const std::vector<TGanttShowData> &list);
// The columns a spreadsheet import can write values into.
std::vector<TGanttShowData> GetImportableColumns(const std::vector<TGanttShowData> &list);

// Lookups. The out column is left alone when there is no such column.
bool FindColumn(int index, int kind, TGanttShowData &column, const std::vector<TGanttShowData> &list);
bool FindColumnByIdentity(
    const std::vector<TGanttShowData> &list, const TGanttColIden &identity, TGanttShowData &column);
double GetColumnWidth(const std::vector<TGanttShowData> &list, const TGanttColIden &identity);
int IndexOfColumn(const std::vector<TGanttShowData> &list, const TGanttColIden &identity);
int IndexOfSameColumn(const TGanttShowData &column, const std::vector<TGanttShowData> &list);
// The highest custom information number in use, 0 when none is above 0.
int GetMaxCustomInfoIndex(const std::vector<TGanttShowData> &list);
// True when another column (other kind or index) has the same joined title.
bool HasDuplicateColumnText(const std::vector<TGanttShowData> &list, const TGanttShowData &column);
bool ColumnListsEqual(const std::vector<TGanttShowData> &a, const std::vector<TGanttShowData> &b);

// Changes.
void SetColumnVisible(int index, int kind, bool shown, std::vector<TGanttShowData> &list);
void SetColumnTextLines(std::vector<TGanttShowData> &list, int index, int kind, const std::vector<QString> &lines);
void ReplaceColumn(const TGanttShowData &column, std::vector<TGanttShowData> &list);
// Overwrites the column at `position`, or appends when the position is outside the list.
void SetColumnAt(std::vector<TGanttShowData> &list, int position, const TGanttShowData &column);
void AddColumnIfMissing(const TGanttShowData &column, std::vector<TGanttShowData> &list);
// Appends a hidden custom information column with the next free number and returns it.
int AddCustomInfoColumn(std::vector<TGanttShowData> &list);
void RemoveColumn(int index, int kind, std::vector<TGanttShowData> &list);
bool RemoveCustomInfoColumn(std::vector<TGanttShowData> &list, int index);
void AssignColumnList(std::vector<TGanttShowData> &destination, const std::vector<TGanttShowData> &source);
// Appends every column's joined title, hidden columns included; returns the column count.
int AddColumnTexts(QStringList &texts, const std::vector<TGanttShowData> &list);

// The column list record: an int32 count, then one column record per column.
void SaveColumnList(const std::vector<TGanttShowData> &list, ByteWriter &out);
// A list that the data ends before its count ends the data (the reader is past its end).
void LoadColumnList(std::vector<TGanttShowData> &list, ByteReader &in);
