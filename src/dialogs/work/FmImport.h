#pragma once

#include "model/PrjCalendar.h"
#include "tools/ToolDialogs.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TLcDateTimeEdit;

// The modal dialog "导入": where a sub-plan comes from (a project file or the main
// window's clipboard), which file, and the date it starts at. It shows and returns
// that date through its own copy of the project calendar; the caller does the import.
class TfmImport : public QDialog
{
public:
    // Sources of rgImport.
    static constexpr int FromFile = 0;
    static constexpr int FromClipboard = 1;

    // `startWorkTime` is in working-day form; the picker shows midnight of its day.
    TfmImport(QWidget *owner, const TPrjCalendar &calendar, double startWorkTime);
    ~TfmImport() override;

    // Opens the dialog modally for the request and gives what it was closed with;
    // without a calendar nothing opens and the answer is Cancel.
    static TImportDialogResult Choose(const TImportDialogRequest &request);

    // The picker's date and time in working-day form.
    double GetImportTime() const;
    int ImportSource() const;
    void SetImportSource(int source);
    // As chosen, untrimmed; empty when no file was chosen.
    QString FileName() const;

    void btnOpenfileClick();
    // An hour beyond the working day becomes 0.
    void dtpImport_dChange();
    void btnOkClick();
    void btnCancelClick();

private:
    void BuildControls();

    TPrjCalendar m_calendar;

    QGroupBox *rgImport = nullptr;
    QButtonGroup *importSources = nullptr;
    QGroupBox *grpDtp = nullptr;
    TLcDateTimeEdit *dtpImport_d = nullptr;
    QLineEdit *edtFile = nullptr;
    QPushButton *btnOpenfile = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
