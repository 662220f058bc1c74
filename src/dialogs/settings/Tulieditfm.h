#pragma once

#include "annotate/GanttTuli.h"
#include "annotate/PertTuli.h"
#include "platform/StringGrid.h"

#include <QDialog>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTableWidget;
class QTabWidget;
class QToolButton;
class TGanttSet;
class TGanttgraStyle;
class TLcColorBox;

// The legend editor "图例编辑": the Gantt legend entries shown and their order,
// the user's own entries with their bar styles, the default rows of the network
// legend and up to five custom network line styles. It edits a copy of the
// caller's legend (Tuli), which the caller takes back after OK.
class TfmTuliedit : public QDialog
{
    Q_OBJECT

public:
    enum Page { tabGanttTuliedit = 0, tabPertTuli = 1 };
    static constexpr int CustomRowCount = 5;
    // The kind of an entry made in this dialog; defaults have 0 to 4.
    static constexpr std::int32_t UserKind = -1;

    // A default legend and no entries.
    explicit TfmTuliedit(QWidget *owner);
    // `ganttSet` gives the default entries and must outlive the dialog.
    TfmTuliedit(QWidget *owner, const TPertTuli &legend, const TGanttSet *ganttSet);
    ~TfmTuliedit() override;

    // The edited legend; complete after OK.
    TPertTuli Tuli;
    QTabWidget *pageTuliedit = nullptr;

    const std::vector<TGanttTuli> &Items() const { return m_items; }
    const TStringGrid &ItemGrid() const { return m_itemGrid; }
    // Makes grid row `row` current, as a click on it does.
    void SetCurrentItemRow(int row);

    void FormShow();
    void FillDefaultItems();
    void FillItemGrid();
    bool HasItem(const QString &name, std::int32_t kind) const;
    void btnSelDefTuliClick();
    void btnAddClick();
    void btnEditTuliClick();
    void btnDelClick();
    void btnMoveupClick();
    void btnMovedownClick();
    void edtLineWidth1Exit(int row);
    void btnOkClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TCustomRow
    {
        QCheckBox *used = nullptr;
        QLineEdit *name = nullptr;
        QComboBox *lineStyle = nullptr;
        QLineEdit *width = nullptr;
        TLcColorBox *screenColor = nullptr;
        TLcColorBox *printColor = nullptr;
    };

    void BuildControls();
    void BuildGanttPage(QWidget *page);
    void BuildNetworkPage(QWidget *page);
    void LoadNetworkPage();
    void StoreNetworkPage();
    // The style dialog on a legend entry's bar style, set up for legends and showing
    // the entry's name; the name the user left there on OK, none on Cancel.
    std::optional<QString> EditEntryStyle(TGanttgraStyle &style, const QString &name);
    void SyncItemGrid();
    // The current entry one row up (-1) or down (+1), staying inside the list.
    void MoveCurrentItem(int step);
    int CurrentRow() const { return m_itemGrid.CurrentRow(); }
    // The flags of the seven default rows, in check box order.
    std::array<bool *, 7> ShowFlags();

    std::vector<TGanttTuli> m_items;
    const TGanttSet *m_ganttSet = nullptr;
    TStringGrid m_itemGrid;
    bool m_syncing = false;

    QComboBox *cbbDefTuli = nullptr;
    QToolButton *btnSelDefTuli = nullptr;
    QTableWidget *gridGanttTuli = nullptr;
    QToolButton *btnMoveup = nullptr;
    QToolButton *btnMovedown = nullptr;
    QToolButton *btnDel = nullptr;
    QToolButton *btnEditTuli = nullptr;
    QToolButton *btnAdd = nullptr;
    std::array<QCheckBox *, 7> m_defaultRows {};
    std::array<TCustomRow, CustomRowCount> m_customRows {};
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
