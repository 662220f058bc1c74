// The page "斜率图设置" of the property settings dialog.
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/Pertsetfm.h"
#include "dialogs/settings/PertsetPageControls.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "model/PertgraSet.h"
#include "network/Pertgra.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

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

    const auto caption = [](const QString &text, QWidget *parent) { return new QLabel(text, parent); };
    auto *column = new QVBoxLayout(page);
    auto *title = new QGroupBox(QStringLiteral("斜率图标题名称"), page);
    QLabel *nameCaption = caption(QStringLiteral("名称："), title);
    p.mmoXielvTitle = AddPageMemo(title, "mmoXielvTitle");
    p.mmoXielvTitle->setMinimumSize(260, 64);
    p.btnXTitleFont = AddPageButton(title, "btnXTitleFont", QStringLiteral("字体"));
    p.dlgFontXTitle = CreateFontDialog(this, "dlgFontXTitle");
    QLabel *titleScreen = caption(QStringLiteral("显示色："), title);
    p.clXTitleS = AddPageColorBox(title, "clXTitleS");
    QLabel *titlePrint = caption(QStringLiteral("打印色："), title);
    p.clXTitleP = AddPageColorBox(title, "clXTitleP");
    QLabel *gapCaption = caption(QStringLiteral("标题与边框间距(mm)："), title);
    p.edtXTitletofrminv = AddDigitBox(title, "edtXTitletofrminv", zero);
    p.chkXTitleUnderline = AddPageCheck(title, "chkXTitleUnderline", QStringLiteral("标题下划线"));
    p.chkXTitleFrame = AddPageCheck(title, "chkXTitleFrame", QStringLiteral("标题边框"));
    auto *titleGrid = new QGridLayout(title);
    titleGrid->addWidget(nameCaption, 0, 0, Qt::AlignTop);
    titleGrid->addWidget(p.mmoXielvTitle, 0, 1, 2, 3);
    titleGrid->addWidget(p.btnXTitleFont, 0, 4, Qt::AlignTop);
    titleGrid->addWidget(titleScreen, 0, 5);
    titleGrid->addWidget(p.clXTitleS, 0, 6);
    titleGrid->addWidget(titlePrint, 1, 5);
    titleGrid->addWidget(p.clXTitleP, 1, 6);
    titleGrid->addWidget(gapCaption, 2, 0, 1, 2);
    titleGrid->addWidget(p.edtXTitletofrminv, 2, 2);
    titleGrid->addWidget(p.chkXTitleUnderline, 2, 3);
    titleGrid->addWidget(p.chkXTitleFrame, 2, 4, 1, 2);
    column->addWidget(title);

    auto *sizes = new QGridLayout;
    QLabel *heightCaption = caption(QStringLiteral("斜率图高度(mm)："), page);
    p.edtXielvgraHmm = AddDigitBox(page, "edtXielvgraHmm", zero);
    QLabel *topCaption = caption(QStringLiteral("与顶部标尺距离(mm)："), page);
    p.edtXieTopinv = AddDigitBox(page, "edtXieTopinv", zero);
    QLabel *ticksCaption = caption(QStringLiteral("刻度数量："), page);
    p.edtXielvkeduNum = AddDigitBox(page, "edtXielvkeduNum", zero);
    p.chkXShowRes = AddPageCheck(page, "chkXShowRes", QStringLiteral("显示资源图"));
    for (QLineEdit *box : {p.edtXTitletofrminv, p.edtXielvgraHmm, p.edtXieTopinv, p.edtXielvkeduNum})
        box->setMaximumWidth(60);
    sizes->addWidget(heightCaption, 0, 0);
    sizes->addWidget(p.edtXielvgraHmm, 0, 1);
    sizes->addWidget(topCaption, 0, 2);
    sizes->addWidget(p.edtXieTopinv, 0, 3);
    sizes->addWidget(ticksCaption, 1, 0);
    sizes->addWidget(p.edtXielvkeduNum, 1, 1);
    sizes->addWidget(p.chkXShowRes, 1, 2);
    sizes->setColumnStretch(4, 1);
    column->addLayout(sizes);

    auto *names = new QGroupBox(QStringLiteral("工作名称设置"), page);
    p.btnXWorknameFont = AddPageButton(names, "btnXWorknameFont", QStringLiteral("工作名称字体"));
    p.dlgFontXWorkname = CreateFontDialog(this, "dlgFontXWorkname");
    QLabel *nameScreen = caption(QStringLiteral("显示色："), names);
    p.clXWorknameS = AddPageColorBox(names, "clXWorknameS");
    QLabel *namePrint = caption(QStringLiteral("打印色："), names);
    p.clXWorknameP = AddPageColorBox(names, "clXWorknameP");
    AddPageRow(new QVBoxLayout(names), {p.btnXWorknameFont, nameScreen, p.clXWorknameS, namePrint, p.clXWorknameP, nullptr});
    column->addWidget(names);
    column->addStretch();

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
