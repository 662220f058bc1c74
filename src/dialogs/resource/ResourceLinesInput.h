#pragma once

#include "platform/LcCanvas.h"
#include "platform/StringGrid.h"


#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TCrtResbookAutoSch;
class TPertHeader;
class TStringGridView;
class TWordbookAutoSch;
class TWorkReslist;
class Tpertgra;

// The controls that enter one resource line and the tool buttons beside them.
struct TResourceInputControls
{
    QGroupBox *grpInput = nullptr;
    QLabel *lblResName = nullptr;
    QToolButton *btnSelres = nullptr;
    QLineEdit *edtResSL = nullptr;
    QComboBox *cbbResLeibie = nullptr;
    QComboBox *cbbResUnit = nullptr;
    QComboBox *cbbResTjMode = nullptr;
    // The number of the row being edited, -1 for none; never shown.
    QLineEdit *edtSeqid = nullptr;
    // The column of the five tool buttons.
    QWidget *buttons = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnCancelResEdit = nullptr;
    QPushButton *btnDel = nullptr;
};

// Builds the input group, laid out in rows, and the column of the five tool buttons
// on `parent`, for the caller to lay out.
TResourceInputControls BuildResourceInputControls(QWidget *parent);

// The resource lines of one work in a grid and the input that edits them. The input
// browses, adds (while "添加" stays enabled) or edits (while "编辑" stays enabled) a
// line; the grid's hidden last column numbers the rows. Names the library lacks enter
// it, and every saved line enters the material dictionary, as soon as it is saved.
class TResourceLinesInput
{
public:
    TResourceLinesInput(const TResourceInputControls &controls, TStringGrid &grid, TStringGridView &view);
    ~TResourceLinesInput();
    TResourceLinesInput(const TResourceLinesInput &) = delete;
    TResourceLinesInput &operator=(const TResourceLinesInput &) = delete;

    // The name box right of "资源名称：" up to "选择", offering the library's names.
    void CreateNameBox(QWidget *form, const Tpertgra *library);
    // None before CreateNameBox.
    TWordbookAutoSch *NameBox() const;

    // Browsing: the input closed and emptied but for the quantity.
    void Reset();
    void OpenForAdding();
    // The current row's line into the input; nothing on a row without a line.
    void OpenForEditing();
    // Adds or replaces the line the input describes; false after a refusal or
    // while browsing. The input stays open.
    bool Save(TWorkReslist &lines, Tpertgra *library);
    // Asks, then removes the current row's line; true when it went.
    bool DeleteCurrent(TWorkReslist &lines);
    // "选择": the name chosen in the finish-time table, without opening the drop-down.
    void ChooseName(TPertHeader *facade);
    // The library's category and unit for the name in the box, when it knows the name.
    void TakeLibraryFields(const Tpertgra *library);

    void Show(const TWorkReslist &lines);
    // Striped rows for the assignment dialog, white ones for the work-properties dialog.
    void DrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect, bool striped) const;
    // The hidden number of the current row; -1 when it holds none.
    int CurrentNumber() const;

private:
    void SetOpen(bool open);

    TResourceInputControls c;
    TStringGrid &m_grid;
    TStringGridView &m_view;
    std::unique_ptr<TCrtResbookAutoSch> m_nameHolder;
};
