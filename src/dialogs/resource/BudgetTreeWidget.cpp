/*
 * Shows an import's result in a tree view and its progress in a panel. Step lets pending messages
 * run, so the view, panel or bar may be destroyed in the middle of an import; the guarded pointers
 * then become null and each use checks them first.
 */
#include "dialogs/resource/BudgetTreeWidget.h"

#include <QApplication>

#include <algorithm>
#include <vector>

namespace {

const char *const ImportingProperty = "budgetImportRunning";

} // namespace

TBudgetTreeItem::TBudgetTreeItem(std::unique_ptr<Tworkdata> record)
    : m_record(std::move(record))
{
    if (m_record)
        setText(0, m_record->GetName());
}

Tworkdata *BudgetRecordOf(const QTreeWidgetItem *item)
{
    const auto *budgetItem = dynamic_cast<const TBudgetTreeItem *>(item);
    return budgetItem ? budgetItem->Record() : nullptr;
}

TBudgetTreeWidget::TBudgetTreeWidget(QTreeWidget *view)
    : m_view(view)
{ }

void TBudgetTreeWidget::Replace(TBudgetEntries entries)
{
    // The view may have gone while the import let messages run.
    if (!m_view)
        return;
    // Clearing deletes the old items, and with them the records they own.
    m_view->clear();
    auto *root = new QTreeWidgetItem(m_view, QStringList {RootText()});
    std::vector<QTreeWidgetItem *> items;
    items.reserve(entries.size());
    for (TBudgetEntry &entry : entries) {
        // A parent counts only when it was built before this entry. With two items built, parent 1
        // means the second of them, while -1 or 2 puts the entry under the root.
        QTreeWidgetItem *parent = entry.parent >= 0 && size_t(entry.parent) < items.size() ? items[size_t(entry.parent)] : root;
        auto *item = new TBudgetTreeItem(std::move(entry.record));
        parent->addChild(item);
        items.push_back(item);
    }
    root->setExpanded(true);
}

bool TBudgetTreeWidget::IsImporting() const
{
    return m_view && m_view->property(ImportingProperty).toBool();
}

void TBudgetTreeWidget::SetImporting(bool importing)
{
    if (m_view)
        m_view->setProperty(ImportingProperty, importing);
}

TPanelProgress::TPanelProgress(QWidget *panel, QProgressBar *bar)
    : m_panel(panel)
    , m_bar(bar)
{ }

void TPanelProgress::Start(int maximum)
{
    if (m_panel)
        m_panel->show();
    if (m_bar) {
        // A negative maximum is raised to 0, which keeps the range valid.
        m_bar->setRange(0, std::max(maximum, 0));
        m_bar->setValue(0);
    }
}

void TPanelProgress::Step()
{
    if (m_bar)
        m_bar->setValue(m_bar->value() + 1);
    QApplication::processEvents();
}

void TPanelProgress::Finish()
{
    if (m_bar)
        m_bar->setValue(0);
    if (m_panel)
        m_panel->hide();
}
