#pragma once

#include "dialogs/settings/PertsetPage.h"
#include "platform/StringGrid.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class TCusDrawRes;
class TLcShape;
class TPertRes;
class TRecSource;
class TStringGridView;

// The resource chart page "绘制资源图": which resources the chart draws and how.
class TPertsetResPage : public TPertsetPage
{
public:
    // "删除自绘制资源", "标题" and "线条样式" change `document` at once; none for a
    // dialog without one.
    explicit TPertsetResPage(Tpertgra *document);

    void Load(Tpertgra &document) override;
    void Store(Tpertgra &document) override;

    // The grid row from 1 on holding the resource's name, or -1.
    int FindShownResourceRow(const TRecSource &resource) const;
    void addresbutClick();
    void delselectresbutClick();
    void delresbutClick();
    void btnResShowbsColorClick();
    void btnResPrtbsColorClick();
    void BrushstylebtnClick();
    void btnResTitleClick();
    void btnResDrawStyleClick();
    // The check columns are chosen through a drop-down over the cell.
    void sgShowresSelectCell(int col, int row);
    void sgCusDrawresSelectCell(int col, int row);
    void cbbGridShowresChange();
    void cbbCusDrawresChange();
    void sgShowresTopLeftChanged();
    void sgCusDrawresTopLeftChanged();

    QCheckBox *respertckb = nullptr;
    QCheckBox *resganttckb = nullptr;
    QCheckBox *chkDrawResvalue = nullptr;
    QLineEdit *resheightedit = nullptr;
    QLineEdit *resnuminvedit = nullptr;
    QComboBox *Drawresmodecob = nullptr;
    QComboBox *cbbDrawresTimeprs = nullptr;
    TLcShape *shpresshowbrushcl = nullptr;
    TLcShape *shpresprintbrushcl = nullptr;
    TLcShape *shpresbrushstyle = nullptr;
    QTreeWidget *listvWorkRes = nullptr;
    TStringGrid sgShowres;
    TStringGrid sgCusDrawres;
    TStringGridView *sgShowresView = nullptr;
    TStringGridView *sgCusDrawresView = nullptr;
    QComboBox *cbbGridShowres = nullptr;
    QComboBox *cbbCusDrawres = nullptr;

private:
    void BuildLayout();
    void FillResourceLists(Tpertgra &document);
    void FillShownResourcesGrid(const Tpertgra &document);
    void FillCustomDrawResGrid(const Tpertgra &document);
    void ShowShownResourceRow(int row, const TPertRes &entry);
    void ShowCustomDrawResRow(int row, const TCusDrawRes &entry);
    void AddShownResource(const TRecSource &resource);
    void RunColorDialog(const char *name, TLcShape &shape);
    // The box offers "√" and "×" over the cell, the cell's text chosen.
    void ShowCheckChoiceBox(TStringGridView &grid, QComboBox &box, int col, int row);

    Tpertgra *m_document;
};
