#pragma once

#include "tools/ToolDialogs.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class TPertHeader;
class Tedge;
class Tpertgra;

// "删除工作": deletes a work, or only its relations to the works before or after
// it. The network tool opens it over the document, the Gantt tool over the facade
// with the clicked row. OK carries out the boxes.
class TDeletefm : public QDialog
{
public:
    using TRowWorkDeleter = std::function<void(TPertHeader &header, int row, Tedge *work)>;

    // The Gantt caller: `deleteRowWork` takes the row's work out of the plan that holds it.
    TDeletefm(TPertHeader *header, Tedge *work, int rowIndex, TRowWorkDeleter deleteRowWork);
    // The network caller.
    TDeletefm(Tpertgra *document, Tedge *work);
    ~TDeletefm() override;

    // Ticks the boxes as the caller chose before showing.
    void CheckBoxes(const TDeleteChoice &choice);
    TDeleteChoice CheckedBoxes() const;

    void btnokClick();

private:
    TDeletefm(Tpertgra *document, TPertHeader *header, Tedge *work, int rowIndex, TRowWorkDeleter deleteRowWork);
    void BuildControls();
    void DeleteFromGantt(const TDeleteChoice &choice);
    void DeleteFromNetwork(const TDeleteChoice &choice);

    Tpertgra *m_document;
    TPertHeader *m_header;
    Tedge *m_work;
    int m_rowIndex;
    TRowWorkDeleter m_deleteRowWork;

    QCheckBox *chkedge = nullptr;
    QCheckBox *chkbacklink = nullptr;
    QCheckBox *chkfrontlink = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *btncancel = nullptr;
};
