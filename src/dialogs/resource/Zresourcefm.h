#pragma once

#include "model/RecSource.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTabWidget;
class TLcDateTimeEdit;
class Tpertgra;

// The modal dialog "自定义资源输入": the stretch of time dragged over the chart becomes
// a usage segment of a named custom resource with a daily amount, in the document's
// custom chart resources (no work and no library entry changes). It can also give a
// custom resource a new name and unit. OK when "确定" or "修改名称及单位" ended it.
class Tzresourcefm : public QDialog
{
public:
    // Points of the drag in world units; the document stays the caller's.
    Tzresourcefm(QWidget *owner, int endX, int endY, int startX, int startY, Tpertgra *document);
    ~Tzresourcefm() override;

    // Filled when shown: the dates under the drag and the listed custom resources.
    void LoadForm();
    void FillResourceBoxes();
    // Adds the segment; false, and nothing added, when it cannot be.
    bool ApplyUsage();
    // The number of the first listed resource of that name, else "Z" and the next count.
    QString NumberForName(const QString &name) const;
    // The first listed resource with the definition's number takes it whole.
    void ReplaceByNumber(const TRecSource &resource);

    void okbtnClick();
    void cancalbtnClick();
    void btnEditResClick();
    void resnamecobChange();
    void resdanweisleditChange();
    void btnStartdtSetClick();
    void btnEnddtSetClick();

    const std::vector<TRecSource> &Resources() const { return m_resources; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildControls();
    void PickDate(TLcDateTimeEdit &picker);
    double DateUnder(int x, int y) const;

    Tpertgra *m_document = nullptr;
    int m_startX = 0;
    int m_startY = 0;
    int m_endX = 0;
    int m_endY = 0;
    std::vector<TRecSource> m_resources;

    QTabWidget *pgcResCus = nullptr;
    QWidget *tabAddCusRes = nullptr;
    TLcDateTimeEdit *ResStartdt = nullptr;
    TLcDateTimeEdit *ResEnddt = nullptr;
    QPushButton *btnStartdtSet = nullptr;
    QPushButton *btnEnddtSet = nullptr;
    QComboBox *resnumbercob = nullptr;
    QComboBox *resnamecob = nullptr;
    QComboBox *resdanweicob = nullptr;
    QPushButton *btnEditRes = nullptr;
    QLineEdit *resdanweisledit = nullptr;
    QPushButton *okbtn = nullptr;
    QPushButton *cancalbtn = nullptr;
};

// Shows "自定义资源输入" modally for a drag from the start to the end point over the
// document and frees it; true when it ended with OK (the document may have changed).
bool RunCustomResourceInput(QWidget *owner, int endX, int endY, int startX, int startY, Tpertgra &document);
