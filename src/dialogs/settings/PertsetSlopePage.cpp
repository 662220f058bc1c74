// The page "斜率图设置" of the property settings dialog.
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/Pertsetfm.h"
#include "dialogs/settings/PertsetPageControls.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "model/PertgraSet.h"
#include "network/Pertgra.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A non-empty box gives its whole number, or the stored value with its fraction
// dropped for any other text; an empty box keeps the stored value.
double SlopeBoxValue(const QLineEdit *box, double stored)
{
    if (box->text().trimmed().isEmpty())
        return stored;
    constexpr double limit = std::numeric_limits<std::int32_t>::max();
    return BoxWholeNumber(box, std::int32_t(std::clamp(std::trunc(stored), -limit, limit)));
}

} // namespace

void Tpertsetfm::BuildSlopePage()
{
    QWidget *page = PageControl()->widget(XielvgraTab);
    TPertsetSlopePage &p = SlopePage;
    const QString zero = QStringLiteral("0");

    QGroupBox *title = AddPageGroup(page, QStringLiteral("斜率图标题名称"), {16, 12, 640, 130});
    AddPageLabel(title, QStringLiteral("名称："), 10, 24);
    p.mmoXielvTitle = AddPageMemo(title, "mmoXielvTitle", {60, 20, 260, 64});
    p.btnXTitleFont = AddPageButton(title, "btnXTitleFont", QStringLiteral("字体"), {340, 20, 70, 24});
    p.dlgFontXTitle = CreateFontDialog(this, "dlgFontXTitle");
    AddPageLabel(title, QStringLiteral("显示色："), 420, 24);
    p.clXTitleS = AddPageColorBox(title, "clXTitleS", {480, 20, 140, 22});
    AddPageLabel(title, QStringLiteral("打印色："), 420, 54);
    p.clXTitleP = AddPageColorBox(title, "clXTitleP", {480, 50, 140, 22});
    AddPageLabel(title, QStringLiteral("标题与边框间距(mm)："), 10, 98);
    p.edtXTitletofrminv = AddDigitBox(title, "edtXTitletofrminv", zero, {150, 94, 60, 21});
    p.chkXTitleUnderline = AddPageCheck(title, "chkXTitleUnderline", QStringLiteral("标题下划线"), {240, 96, 110, 20});
    p.chkXTitleFrame = AddPageCheck(title, "chkXTitleFrame", QStringLiteral("标题边框"), {360, 96, 110, 20});

    AddPageLabel(page, QStringLiteral("斜率图高度(mm)："), 16, 158);
    p.edtXielvgraHmm = AddDigitBox(page, "edtXielvgraHmm", zero, {160, 154, 60, 21});
    AddPageLabel(page, QStringLiteral("与顶部标尺距离(mm)："), 240, 158);
    p.edtXieTopinv = AddDigitBox(page, "edtXieTopinv", zero, {390, 154, 60, 21});
    AddPageLabel(page, QStringLiteral("刻度数量："), 16, 188);
    p.edtXielvkeduNum = AddDigitBox(page, "edtXielvkeduNum", zero, {160, 184, 60, 21});
    p.chkXShowRes = AddPageCheck(page, "chkXShowRes", QStringLiteral("显示资源图"), {240, 186, 110, 20});

    QGroupBox *names = AddPageGroup(page, QStringLiteral("工作名称设置"), {16, 216, 640, 56});
    p.btnXWorknameFont = AddPageButton(names, "btnXWorknameFont", QStringLiteral("工作名称字体"), {10, 20, 110, 24});
    p.dlgFontXWorkname = CreateFontDialog(this, "dlgFontXWorkname");
    AddPageLabel(names, QStringLiteral("显示色："), 140, 24);
    p.clXWorknameS = AddPageColorBox(names, "clXWorknameS", {200, 20, 140, 22});
    AddPageLabel(names, QStringLiteral("打印色："), 360, 24);
    p.clXWorknameP = AddPageColorBox(names, "clXWorknameP", {420, 20, 140, 22});

    connect(p.btnXTitleFont, &QPushButton::clicked, this, [this] { ExecFontDialog(*SlopePage.dlgFontXTitle, SlopePage.titleFont); });
    connect(p.btnXWorknameFont, &QPushButton::clicked, this,
        [this] { ExecFontDialog(*SlopePage.dlgFontXWorkname, SlopePage.workNameFont); });
}

void TPertSetfmCtr::LoadSlopeChartSettings(Tpertsetfm &form, Tpertgra &document)
{
    TPertsetSlopePage &p = form.SlopePage;
    const TXielvgraSet slope = document.GetPertgraSet().Xielvgra;
    p.mmoXielvTitle->clear();
    for (const QString &line : slope.Title.Lines)
        p.mmoXielvTitle->appendPlainText(line);
    p.titleFont = slope.Title.Font.Font();
    p.clXTitleS->SetSelected(slope.Title.ScreenColor);
    p.clXTitleP->SetSelected(slope.Title.PrintColor);
    p.edtXTitletofrminv->setText(QString::number(slope.Title.FrameDistance));
    p.chkXTitleUnderline->setChecked(slope.Title.Underline);
    p.chkXTitleFrame->setChecked(slope.Title.Frame);
    p.edtXieTopinv->setText(QString::number(slope.TopDistance));
    p.edtXielvgraHmm->setText(QString::number(slope.Height));
    p.edtXielvkeduNum->setText(QString::number(slope.ScaleCount));
    p.chkXShowRes->setChecked(slope.ShowResourceChart);
    p.workNameFont = slope.WorkNameFont.Font();
    p.clXWorknameS->SetSelected(slope.WorkNameScreenColor);
    p.clXWorknameP->SetSelected(slope.WorkNamePrintColor);
}

void TPertSetfmCtr::StoreSlopeChartSettings(Tpertsetfm &form, Tpertgra &document)
{
    const TPertsetSlopePage &p = form.SlopePage;
    TPertgraSet settings = document.GetPertgraSet();
    TXielvgraSet &slope = settings.Xielvgra;
    // Every memo line, empty ones too; an empty memo has no lines.
    const QString text = p.mmoXielvTitle->toPlainText();
    slope.Title.Lines.clear();
    if (!text.isEmpty())
        for (const QString &line : text.split(QLatin1Char('\n')))
            slope.Title.Lines.push_back(line);
    slope.Title.Font.Assign(p.titleFont);
    slope.Title.ScreenColor = p.clXTitleS->Selected();
    slope.Title.PrintColor = p.clXTitleP->Selected();
    slope.Title.FrameDistance = SlopeBoxValue(p.edtXTitletofrminv, slope.Title.FrameDistance);
    slope.Title.Frame = p.chkXTitleFrame->isChecked();
    slope.Title.Underline = p.chkXTitleUnderline->isChecked();
    slope.TopDistance = SlopeBoxValue(p.edtXieTopinv, slope.TopDistance);
    slope.Height = SlopeBoxValue(p.edtXielvgraHmm, slope.Height);
    slope.ScaleCount = std::int32_t(SlopeBoxValue(p.edtXielvkeduNum, slope.ScaleCount));
    slope.ShowResourceChart = p.chkXShowRes->isChecked();
    slope.WorkNameFont.Assign(p.workNameFont);
    slope.WorkNameScreenColor = p.clXWorknameS->Selected();
    slope.WorkNamePrintColor = p.clXWorknameP->Selected();
    document.SetPertgraSet(settings);
}
