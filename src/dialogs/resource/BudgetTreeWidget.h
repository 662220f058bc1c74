#pragma once

#include "dialogs/resource/BudgetTree.h"

#include <QPointer>
#include <QProgressBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <memory>

// A bill item of the budget tree view: it owns its record, which goes with it.
class TBudgetTreeItem : public QTreeWidgetItem
{
public:
    explicit TBudgetTreeItem(std::unique_ptr<Tworkdata> record);
    Tworkdata *Record() const { return m_record.get(); }

private:
    std::unique_ptr<Tworkdata> m_record;
};

// The record of a budget tree node; none for the root or any other item.
Tworkdata *BudgetRecordOf(const QTreeWidgetItem *item);

// The budget tree in a tree view. The view keeps the mark of a running import, so
// any adapter on the same view sees it.
class TBudgetTreeWidget : public TBudgetTree
{
public:
    explicit TBudgetTreeWidget(QTreeWidget *view);

    static QString RootText() { return QStringLiteral("工程分项信息"); }

    void Replace(TBudgetEntries entries) override;
    bool IsImporting() const override;

protected:
    void SetImporting(bool importing) override;

private:
    QPointer<QTreeWidget> m_view;
};

// The main window's progress panel and bar.
class TPanelProgress : public TImportProgress
{
public:
    TPanelProgress(QWidget *panel, QProgressBar *bar);

    void Start(int maximum) override;
    void Step() override;
    void Finish() override;

private:
    QPointer<QWidget> m_panel;
    QPointer<QProgressBar> m_bar;
};
