#pragma once

#include "dialogs/work/PertWordbook.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

// The modal dialog "常用工作名称": the user's own entries of the work-name
// dictionary, renamed and deleted at once, and the add mode, stored on "确定" only.
class Tfmworkname : public QDialog
{
public:
    explicit Tfmworkname(QWidget *owner);
    ~Tfmworkname() override;

    void Init();
    void FillGrid();
    void EndCellEdit();

    void FormCreate();
    void btnExitClick();
    void btnDelCusClick();
    void btnEditClick();
    // The grid starts editing the cell: the hidden edit is laid over it.
    void sgCusWorknameGetEditText(int col, int row);

    // The chosen add mode: 0 automatic, 1 manual.
    int AddMode() const;
    const TPertWordbook &Wordbook() const { return m_wordbook; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    QString CurrentCellText() const;
    void SetCell(int col, int row, const QString &text);

    TPertWordbook m_wordbook;

    QWidget *pnlbottom = nullptr;
    QPushButton *btnExit = nullptr;
    QGroupBox *rgWordbookset = nullptr;
    QButtonGroup *wordbookSetButtons = nullptr;
    QTabWidget *pgcWorkname = nullptr;
    QWidget *ts1 = nullptr;
    QTableWidget *sgCusWorkname = nullptr;
    QWidget *pnlCus = nullptr;
    QPushButton *btnDelCus = nullptr;
    QPushButton *btnEdit = nullptr;
    QLineEdit *edttmp = nullptr;
};
