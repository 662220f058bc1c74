#pragma once

#include "model/GanttShowData.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TStringGrid;
class Tpertgra;

// The page "按自定义信息" of the grouping dialog: the custom information columns of
// the Gantt table, the distinct values of the chosen one in a grid whose order the
// user sets, and that order given to the works as their group numbers.
class TWorkfenzufmCtr
{
public:
    // The custom information columns of the document's Gantt table; returns their titles.
    QStringList LoadCustomInfoColumns(const Tpertgra &document);
    const std::vector<TGanttShowData> &Columns() const { return m_columns; }

    // The values of column `index` of the list into the grid: the title in the header,
    // value i in row i. False for an index outside the list.
    bool ShowColumnValues(const Tpertgra &document, int index, TStringGrid &grid) const;
    // Swap the current row's value with its neighbour and follow it.
    static void MoveValueUp(TStringGrid &grid);
    static void MoveValueDown(TStringGrid &grid);
    // The grid's values in order become the works' group numbers; nothing for an index
    // outside the list.
    void StoreValueOrder(Tpertgra &document, int index, const TStringGrid &grid) const;

    // The order file: the values that are not blank, one a line, CRLF, in the ANSI code
    // page. Nothing is written without such a value; false when the file could not be written.
    static bool SaveValueOrder(const TStringGrid &grid, const QString &path);
    // Line k of the file moves its value, when the grid holds it, to row k; lines past
    // the last value row are skipped. False when the file could not be read.
    static bool ReadValueOrder(TStringGrid &grid, const QString &path);

private:
    static QStringList Values(const TStringGrid &grid);

    std::vector<TGanttShowData> m_columns;
};
