#pragma once

#include "dialogs/NumberRange.h"
#include "dialogs/resource/ResourceLinesInput.h"
#include "model/LaodongLiang.h"
#include "platform/PlatformFont.h"
#include "model/WorkReslist.h"
#include "platform/LcCanvas.h"
#include "platform/StringGrid.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TLcDateTimeEdit;
class TStringGridView;
class TLcShape;
class TPrjCalendar;
class TUpDown;
class TWorktablefmCtr;
class Tedge;
class Tpertgra;
class Tvertex;
class Tworkdata;

// The modal dialog "工作信息": adds a work to the network, adds a child work to a
// work's sub-plan, or edits a work, as its controller's mode says. The caller builds
// the controller, shows the dialog and reads the added work from the controller.
class Tworktablefm : public QDialog
{
public:
    explicit Tworktablefm(TWorktablefmCtr *controller);
    ~Tworktablefm() override;

    // Handlers of the form and the main page.
    void FormShow();
    void FormClose();
    void okbtnClick();
    void btncancelClick();
    void workpageChange();
    void edtWorkdurChange();
    void dtpWorkSdtChange();
    void dtpWorkEndDtmChange();
    void typecobChange();
    void gcleditExit(QLineEdit *edit);
    // Shift adds the name box's text to the dictionary; else the dictionary opens.
    void btnworknameMouseUp(bool shift);
    void edtCapacityCountExit();
    void dtpCapacityTimeChange();

    // Labour page and the productivity of the main page.
    void ShowCapacity(const TLaodongLiang &labour);
    TCapacity ReadCapacity() const;
    void LoadLabour(const Tworkdata &record);
    void StoreLabour(Tworkdata &record) const;
    void StoreLabourAndResources(Tworkdata &record);
    void btnGclToLdlClick();
    void btnLdlToDurClick();

    // Actual progress page.
    void ShowFinishRatio(const Tworkdata &record);
    void ShowRemaining(double days);
    double ReadRemaining() const;
    void edtfinishbiliChange();
    void edtShengyuTimeChange();
    void edtActualDurChange();
    void dtpActualStartChange();
    void dtpActualEndChange();

    // Custom information page.
    void FillCustomInfoGrid();
    void LoadCustomInfo(const Tworkdata &record);
    void StoreCustomInfo(Tworkdata &record) const;
    void BeginCustomInfoEdit(int col, int row);
    void PlaceCustomInfoCombo();
    void FillCustomInfoChoices();
    void butCusworkinfClick();
    void sgWorkinfSelectCell(int col, int row);
    void sgWorkinfGetEditText(int col, int row);
    void sgWorkinfTopLeftChanged();
    void cbbCusworkinfChange();

    // Resources page.
    void InitResourcePage();
    void ResetResourceInput();
    void LoadResources(const Tworkdata &record);
    void FillResourceGrid();
    void btnAddClick();
    void btnEditClick();
    void btnSaveClick();
    void btnCancelResEditClick();
    void btnDelClick();
    void btnSelresClick();
    void gridWorkResDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const;
    // The resource-name box beside "资源名称："; none before the page is set up.
    QLineEdit *ResNameBox() const;

    // Work settings page.
    void LoadWorkSettings(const Tworkdata &record);
    void StoreWorkSettings(Tworkdata &record) const;
    void edtGanttRowHeightExit();
    void btnLineColorClick();
    void fontsetbtnClick();
    void butGanttStyleClick();
    void btnXielvgraStyleClick();
    // The line style list: text, sample pen style, in list order.
    struct TLineStyleEntry
    {
        QString text;
        std::int32_t penStyle;
    };
    static const std::vector<TLineStyleEntry> &LineStyleEntries();

    // Times of the main page.
    void ShowStart(double date, const TPrjCalendar &calendar);
    void ShowFinish(double start, double duration, TLcDateTimeEdit *picker, const TPrjCalendar &calendar);
    void ShowDuration(double days, const TPrjCalendar &calendar);
    double ReadStart(const TPrjCalendar &calendar) const;

    // Records.
    void LoadWork(const Tedge *work);
    void FillFromBudgetItem(const Tworkdata &record);
    void ReadWorkData(Tworkdata &record, const TPrjCalendar &calendar);
    void ReadActualData(Tworkdata &record, const TPrjCalendar &calendar);

    // OK: true when the dialog may close with OK.
    // Every number box of the pages and the values it takes, checked on OK in this order.
    std::vector<TNumberRange> NumberRanges() const;
    bool ValidateAndApply();
    Tedge *AddWork();
    // The new child work; none without a work.
    Tedge *AddChildWork(Tedge *work);
    void EditWork();

    // The work's resources while the dialog is open.
    const TWorkReslist &ResourceList() const { return m_resList; }
    char ModeLetter() const { return m_modeLetter; }
    Tvertex *StartNode() const { return m_startNode; }
    Tvertex *EndNode() const { return m_endNode; }

    // Every close (OK, "取消", the close box) runs FormClose first.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class TWorktablefmCtr;

    void BuildControls();
    QWidget *BuildMainPage();
    QWidget *BuildCustomInfoPage();
    QWidget *BuildLabourPage();
    QWidget *BuildWorkSettingsPage();
    QWidget *BuildActualPage();
    void ConnectHandlers();
    // The number boxes whose text falls back to a default number when left.
    struct TNumberBoxDefault
    {
        QLineEdit *edit;
        double number;
    };
    std::vector<TNumberBoxDefault> NumberBoxDefaults() const;
    void BuildResourcePage(QWidget *page, QHBoxLayout *nameRow);
    TPrjCalendar Calendar() const;
    QString KindText() const;
    bool IsZeroDurationKind() const;
    // Duration of the day box and time picker; none after the box's warning.
    std::optional<double> WorkdurOfControls(const TPrjCalendar &calendar);
    // The record of the budget item dragged from the main window; none without one.
    const Tworkdata *MarkedBudgetRecord() const;
    // A duration (day box, time picker and their group) with its start and finish pickers.
    struct TDateRow
    {
        QLineEdit *days;
        TLcDateTimeEdit *time;
        QGroupBox *group;
        TLcDateTimeEdit *start;
        TLcDateTimeEdit *finish;
    };
    TDateRow PlannedRow() const;
    TDateRow ActualRow() const;
    std::optional<double> DurationOf(const TDateRow &row, const TPrjCalendar &calendar);
    void ShowDuration(const TDateRow &row, double days, const TPrjCalendar &calendar);
    void SyncFinishFromDuration();
    // The three date rules: the duration moves the finish, the start moves the
    // finish, the finish sets the working days between.
    void SyncFinishFromDuration(const TDateRow &row);
    void FinishFromStart(const TDateRow &row);
    void DurationFromFinish(const TDateRow &row);
    // The dictionary entry of the name box and the unit box.
    void AddNameToWordbook(bool automatic) const;

    char m_modeLetter = ' ';
    Tpertgra *m_document = nullptr;
    Tedge *m_work = nullptr;
    std::int32_t m_startX = 0;
    std::int32_t m_startY = 0;
    std::int32_t m_middleX = 0;
    std::int32_t m_middleY = 0;
    std::int32_t m_endX = 0;
    std::int32_t m_endY = 0;
    TWorktablefmCtr *m_controller = nullptr;
    TWorkReslist m_resList;
    Tvertex *m_startNode = nullptr;
    Tvertex *m_endNode = nullptr;
    Tvertex *m_node = nullptr;
    bool m_closed = false;
    bool m_shown = false;
    // Set while the program fills controls or a handler runs: changes are no user input.
    bool m_quiet = false;

    QTabWidget *workpage = nullptr;
    QWidget *tabWorkinf = nullptr;
    QWidget *tabCusWorkinf = nullptr;
    QWidget *tabWorkres = nullptr;
    QWidget *tabLaodongliang = nullptr;
    QWidget *tabWorkset = nullptr;
    QWidget *tabActualData = nullptr;
    QPushButton *okbtn = nullptr;
    QPushButton *btncancel = nullptr;

    // Main page.
    QGroupBox *Workinfgrp = nullptr;
    QLabel *lbWorkname = nullptr;
    // The row of the name's caption and the dictionary button, which the name box joins.
    QHBoxLayout *nameRow = nullptr;
    QToolButton *btnworkname = nullptr;
    QGroupBox *grpDur = nullptr;
    QLineEdit *edtWorkdur = nullptr;
    TUpDown *ud1 = nullptr;
    TLcDateTimeEdit *dtpDurTime = nullptr;
    QGroupBox *grpStartdt = nullptr;
    TLcDateTimeEdit *dtpWorkSdt = nullptr;
    QGroupBox *grpEnddt = nullptr;
    TLcDateTimeEdit *dtpWorkEndDtm = nullptr;
    QGroupBox *grpWoktype = nullptr;
    QComboBox *typecob = nullptr;
    QGroupBox *grpGcl = nullptr;
    QLineEdit *gcledit = nullptr;
    QComboBox *gcldwcob = nullptr;
    QGroupBox *grpCapacity = nullptr;
    QLineEdit *edtCapacityCount = nullptr;
    QGroupBox *grpTimeDE = nullptr;
    QLineEdit *edtCapacityTimeday = nullptr;
    TUpDown *ud3 = nullptr;
    TLcDateTimeEdit *dtpCapacityTime = nullptr;
    QGroupBox *grpDelivery = nullptr;
    TLcDateTimeEdit *dtpDelivery = nullptr;

    // Custom information page.
    TStringGrid m_infGrid;
    TStringGridView *sgWorkinf = nullptr;
    QPushButton *butCusworkinf = nullptr;
    QComboBox *cbbCusworkinf = nullptr;

    // Resources page: the name the resources belong to.
    QLabel *lblWorkname = nullptr;
    TStringGrid m_resGrid;
    TStringGridView *gridWorkRes = nullptr;
    // The input group and the tool buttons.
    TResourceInputControls resInput;
    std::unique_ptr<TResourceLinesInput> m_resLines;

    // Labour page.
    QLineEdit *edtGclSetLdl = nullptr;
    QLineEdit *edtLaodongliangOfgcl = nullptr;
    QLineEdit *edtLaodongLdw = nullptr;
    QLineEdit *edtLaodongliang = nullptr;
    QLineEdit *edtDanweilaodongsl = nullptr;
    QLineEdit *edtBanshu = nullptr;
    QLineEdit *edtLaodongdur = nullptr;
    QPushButton *btnGclToLdl = nullptr;
    QPushButton *btnLdlToDur = nullptr;

    // Work settings page.
    QGroupBox *nameptrgp = nullptr;
    QButtonGroup *nameptrButtons = nullptr;
    QGroupBox *placemodergp = nullptr;
    QButtonGroup *placemodeButtons = nullptr;
    QCheckBox *worklinewidthckb = nullptr;
    QComboBox *worklinewidthcob = nullptr;
    QCheckBox *worklinestyleckb = nullptr;
    QCheckBox *worklineclckb = nullptr;
    QPushButton *btnLineColor = nullptr;
    QCheckBox *customckb = nullptr;
    QPushButton *fontsetbtn = nullptr;
    QCheckBox *chkGanttStyle = nullptr;
    QPushButton *butGanttStyle = nullptr;
    QPushButton *btnXielvgraStyle = nullptr;
    QCheckBox *chkIsTimeout = nullptr;
    // The font the font dialog keeps.
    TPlatformFont m_workFont;
    QComboBox *worklinestylecob = nullptr;
    QWidget *pnlworkpencl = nullptr;
    TLcShape *workpensp = nullptr;
    QCheckBox *chkCustomNameWidth = nullptr;
    QLineEdit *edtCustomNameWidth = nullptr;
    QLineEdit *edtGanttRowHeight = nullptr;

    // Actual progress page.
    QGroupBox *grpFinish = nullptr;
    QLineEdit *edtfinishbili = nullptr;
    QLineEdit *edtShengyuTime = nullptr;
    QGroupBox *grpActualDur = nullptr;
    QLineEdit *edtActualDur = nullptr;
    TLcDateTimeEdit *dtpActualTime = nullptr;
    TLcDateTimeEdit *dtpActualStart = nullptr;
    TLcDateTimeEdit *dtpActualEnd = nullptr;
};
