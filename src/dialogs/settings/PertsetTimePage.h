#pragma once

#include "dialogs/settings/PertsetPage.h"
#include "platform/PlatformFont.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TLcColorBox;
class TLcDateTimeEdit;
class TPertsetPertPage;
class Tpertgrid;

// The page "时间与标尺": the calendar's values and the page frames of the network and
// the Gantt chart.
class TPertsetTimePage : public TPertsetPage
{
public:
    // The pickers follow each other through `document`'s calendar (none for a dialog
    // without one); `network` shows the scale's name column width and its start and
    // end lines, which this page loads and stores with the scale.
    TPertsetTimePage(Tpertgra *document, const TPertsetPertPage &network);

    void Load(Tpertgra &document) override;
    void Store(Tpertgra &document) override;
    // "始终显示上标尺" lives in the settings file, not in the document.
    void LoadShowTopScale();
    void StoreShowTopScale() const;

    // The pickers follow each other by the total duration shown, through the calendar.
    void StartDatedtpChange();
    void dtpPrjendChange();
    void chkinTimeoutClick();

    TLcDateTimeEdit *StartDatedtp = nullptr;
    TLcDateTimeEdit *dtpPrjend = nullptr;
    QComboBox *cbbDateShowmode = nullptr;
    QComboBox *cbbTimePrs = nullptr;
    QComboBox *cbbHoursofday = nullptr;
    QLineEdit *gongqiedit = nullptr;
    QCheckBox *chkinTimeout = nullptr;
    QCheckBox *chkGridswitch = nullptr;
    QCheckBox *chkShowTopScale = nullptr;
    // 自然年, 自然月, 自然日, 星期, 工程月, 工程周, 工程日, 小时.
    std::array<QCheckBox *, 8> topBoxes {};
    std::array<QCheckBox *, 8> bottomBoxes {};
    QLineEdit *edtMinStep = nullptr;
    QLineEdit *scaleheightedit = nullptr;
    QLineEdit *pertframeedit = nullptr;
    QLineEdit *scalelineedit = nullptr;
    QCheckBox *chkDayalign = nullptr;
    QCheckBox *chkShowXun = nullptr;
    QCheckBox *chkScaledayOfmon = nullptr;
    QComboBox *Gridlinesetcob = nullptr;
    QComboBox *cbbDateSplitLine = nullptr;
    // Border, scale names, scale lines, grid lines: the order of the frame's colours.
    std::array<TLcColorBox *, 4> screenColorBoxes {};
    std::array<TLcColorBox *, 4> printColorBoxes {};
    // The fonts the two font buttons hold until OK.
    TPlatformFont scaleFont;
    TPlatformFont scaleNameFont;

private:
    void BuildLayout();
    void LoadCalendar(const Tpertgra &document);
    void ShowPageFrame(const Tpertgra &document, const Tpertgrid &frame);
    void StorePageFrame(Tpertgrid &frame);

    Tpertgra *m_document;
    const TPertsetPertPage &m_network;
    // The current frame's colours as the colour boxes edit them; both frames get them on OK.
    std::array<std::int32_t, 4> m_frameScreenColors {};
    std::array<std::int32_t, 4> m_framePrintColors {};
    // Set while the page is loaded or one picker follows the other: no picker handler runs.
    bool m_pickersQuiet = false;
};
