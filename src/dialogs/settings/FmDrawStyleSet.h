#pragma once

#include "foundation/LcPenStyle.h"
#include "platform/LcCanvas.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TLcColorBox;

// The modal dialog "绘图样式设置" that edits the caller's line style in place: its
// width, pen style and the screen and print colours. OK writes the controls back;
// Cancel and the close box leave the record as it was.
class TfmDrawStyleSet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int PenStyleItemCount = 6;

    // Without a record the controls stay empty and OK stores nothing.
    explicit TfmDrawStyleSet(QWidget *owner, TLcPenStyle *penStyle = nullptr);

    void FormCreate();
    void btnOkClick();
    void btnCancelClick();
    // Paints item `index` of the pen style list into `rect`.
    static void cbbPenStyleDrawItem(TLcCanvas &canvas, int index, const TIntRect &rect, bool selected);
    // The same item painted on an image of `size`, as the list shows it.
    static QImage PenStyleItemImage(int index, QSize size, bool selected);

private:
    void BuildControls();

    TLcPenStyle *m_penStyle;

    QTabWidget *pgcDrawStyleSet = nullptr;
    QLineEdit *edtPenWidth = nullptr;
    QComboBox *cbbPenStyle = nullptr;
    TLcColorBox *clPenShow = nullptr;
    TLcColorBox *clPenPrint = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
