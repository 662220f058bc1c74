#pragma once

#include <QDialog>

class QComboBox;
class QKeyEvent;
class QPushButton;
class QTreeWidget;
class TLcDateTimeEdit;
class TProjectWindow;
class Tpertgra;

// "标尺比例设置": the periods of the current view's time axis that have a scale of
// their own. Every command changes the document at once, marks it modified and
// recalculates and redraws the project window; there is no Cancel.
class Tfmscalebiliset : public QDialog
{
public:
    // The window and its document are links; the dialog owns neither.
    Tfmscalebiliset(QWidget *owner, TProjectWindow *window, Tpertgra *document);
    ~Tfmscalebiliset() override;

    // Days per grid cell of the grid step at the index; 1 for none.
    static int DaysPerGridCell(int index);

    void btnaddClick();
    // Runs each time the step list closes, so the same step chosen again applies again.
    void cbbaddxmodeCloseUp();
    void btnaddxClick();
    void btnlessxClick();
    void btnHideClick();
    void btndelClick();
    void DtpEndpkCloseUp();
    void btnokClick();

protected:
    // Escape does not close it: "退出" is the way out.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildControls();
    void FormCreate();
    void FillRows();
    // The selected row's index, or -1 after the warning that asks for one.
    int SelectedRowOrWarn() const;
    bool SelectedRange(double &start, double &end) const;
    void Apply();

    TProjectWindow *m_window;
    Tpertgra *m_document;

    TLcDateTimeEdit *DtpStartpk = nullptr;
    TLcDateTimeEdit *DtpEndpk = nullptr;
    QPushButton *btnadd = nullptr;
    QTreeWidget *Listtime = nullptr;
    QComboBox *cbbaddxmode = nullptr;
    QPushButton *btnaddx = nullptr;
    QPushButton *btnlessx = nullptr;
    QPushButton *btndel = nullptr;
    QPushButton *btnHide = nullptr;
    QPushButton *btnok = nullptr;
};
