#pragma once

#include "dialogs/settings/FmPrjtitleSet.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TLcPenStyle;
class TPertHeader;
class TProjectLineSet;

// The modal dialog "工程管理曲线设置" on the management curve settings of the
// facade's document: the title, the scale lines, which curves are shown and their
// line styles. OK stores the controls; a line style is changed in the document at
// once by its own dialog, which also marks the document modified.
class TfmProjectlineSet : public QDialog
{
    Q_OBJECT

public:
    // Without a facade the controls stay empty and OK stores nothing.
    explicit TfmProjectlineSet(QWidget *owner, TPertHeader *header = nullptr);

    void FormCreate();
    void btnOkClick();
    void btnCancelClick();
    void btnPenStylePlanClick();
    void btnESstyleSetClick();
    void btnActualClick();

    TPrjTitleControls Title;

private:
    TProjectLineSet *Settings() const;
    void EditLineStyle(TLcPenStyle TProjectLineSet::*pen);

    TPertHeader *m_header;
    QLineEdit *edtScaleLineHmm = nullptr;
    QLineEdit *edtScaleNum = nullptr;
    QLineEdit *edtTopinv = nullptr;
    QCheckBox *chkShowPlan = nullptr;
    QCheckBox *chkShowES = nullptr;
    QCheckBox *chkShowActual = nullptr;
    QPushButton *btnPenStylePlan = nullptr;
    QPushButton *btnESstyleSet = nullptr;
    QPushButton *btnActual = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
