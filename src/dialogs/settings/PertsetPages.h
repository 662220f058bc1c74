#pragma once

#include "platform/PlatformFont.h"

#include <QLineEdit>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TLcColorBox;
class TLcDateTimeEdit;

// The number in a box, or `fallback` when its text is none.
inline int BoxNumberOr(const QLineEdit *box, int fallback)
{
    bool ok = false;
    const int value = box->text().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// The controls of the page "时间与标尺". Links; the page owns them.
struct TTimePageControls
{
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
};

// The controls of the page " 网络图属性" that are not number boxes checked on OK.
struct TNetworkPageControls
{
    QCheckBox *blprojectnameckb = nullptr;
    QCheckBox *chkpTitleUnderline = nullptr;
    QCheckBox *chkpTitleFrame = nullptr;
    QCheckBox *chkCrdbline = nullptr;
    QCheckBox *ckbendlabel = nullptr;
    QCheckBox *blworkdurckb = nullptr;
    QCheckBox *chkTimedicfalsework = nullptr;
    QCheckBox *chkEdgeArrowbsClear = nullptr;
    QCheckBox *chkShowGridStart_End = nullptr;
    QLineEdit *edtEdgeArrow_L = nullptr;
    QLineEdit *edtEdgeArrow_H = nullptr;
    TLcColorBox *clboxCriPertline = nullptr;
    TLcColorBox *clboxGenPertline = nullptr;
    TLcColorBox *clboxtimedicPertline = nullptr;
    TLcColorBox *clboxFuzhuwork = nullptr;
    TLcColorBox *clboxGuaqiwork = nullptr;
    // The fonts the three font buttons hold until OK.
    TPlatformFont titleFont;
    TPlatformFont workFont;
    TPlatformFont nodeFont;
};
