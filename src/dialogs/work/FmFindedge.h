#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QWidget;
class TLcStrAutoSch;
class TProjectWindow;

// "查找工作": a modeless box that finds the works of one project window by name,
// each press from the row after the last hit. It frees itself when it closes, and
// closes when its project window goes.
class TfmFindedge : public QDialog
{
public:
    TfmFindedge(QWidget *owner, TProjectWindow *window);
    ~TfmFindedge() override;

    // Searches nothing once the project window has gone.
    void btnFindClick();

    TLcStrAutoSch *GetNameBox() const { return m_nameBox; }
    int GetSearchPosition() const { return m_searchPosition; }

private:
    void InitSearch();
    TLcStrAutoSch *CreateNameBox();

    // The window's interface, used only while the window itself is there.
    TProjectWindow *m_window = nullptr;
    QPointer<QWidget> m_windowWidget;
    // Freed with the dialog, which owns it.
    TLcStrAutoSch *m_nameBox = nullptr;
    int m_searchPosition = 0;

    QWidget *pnlClenter = nullptr;
    QLabel *lbWorkname = nullptr;
    QPushButton *btnFind = nullptr;
};
