// The page "斜率图设置" of the property settings dialog.
#include "dialogs/settings/PertsetSlopePage.h"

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
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A non-empty box gives its whole number, or the stored value with its fraction
// dropped for any other text; an empty box keeps the stored value.
double SlopeBoxValue(const QLineEdit *box, double stored)
{
    // A box of blanks counts as empty, and the stored value then comes back untouched: 12.5 stays
    // 12.5.
    if (box->text().trimmed().isEmpty())
        return stored;
    // The fallback is cut to a whole number and held within plus or minus 2147483647 before the
    // cast, because casting a double beyond the 32-bit range is undefined. A stored 12.7 gives the
    // fallback 12, and 3e9 gives 2147483647.
    constexpr double limit = std::numeric_limits<std::int32_t>::max();
    return BoxWholeNumber(box, std::int32_t(std::clamp(std::trunc(stored), -limit, limit)));
}

} // namespace

// The controls are children of the page or of its group boxes, while the two font dialogs are
// created on `dialog`. No document is at hand here, so the boxes show nothing of a document until
// Load runs.
TPertsetSlopePage::TPertsetSlopePage(QWidget *dialog)
{
    QWidget *page = this;
    const QString zero = QStringLiteral("0");

    const auto caption = [](const QString &text, QWidget *parent) { return new QLabel(text, parent); };
    auto *column = new QVBoxLayout(page);
    auto *title = new QGroupBox(QStringLiteral("斜率图标题名称"), page);
    QLabel *nameCaption = caption(QStringLiteral("名称："), title);
    mmoXielvTitle = AddPageMemo(title, "mmoXielvTitle");
    mmoXielvTitle->setMinimumSize(260, 64);
    btnXTitleFont = AddPageButton(title, "btnXTitleFont", QStringLiteral("字体"));
    dlgFontXTitle = CreateFontDialog(dialog, "dlgFontXTitle");
    QLabel *titleScreen = caption(QStringLiteral("显示色："), title);
    clXTitleS = AddPageColorBox(title, "clXTitleS");
    QLabel *titlePrint = caption(QStringLiteral("打印色："), title);
    clXTitleP = AddPageColorBox(title, "clXTitleP");
    QLabel *gapCaption = caption(QStringLiteral("标题与边框间距(mm)："), title);
    edtXTitletofrminv = AddDigitBox(title, "edtXTitletofrminv", zero);
    chkXTitleUnderline = AddPageCheck(title, "chkXTitleUnderline", QStringLiteral("标题下划线"));
    chkXTitleFrame = AddPageCheck(title, "chkXTitleFrame", QStringLiteral("标题边框"));
    auto *titleGrid = new QGridLayout(title);
    titleGrid->addWidget(nameCaption, 0, 0, Qt::AlignTop);
    // The memo covers rows 0 and 1 and columns 1 to 3, so both colour rows fit beside it in
    // columns 5 and 6.
    titleGrid->addWidget(mmoXielvTitle, 0, 1, 2, 3);
    titleGrid->addWidget(btnXTitleFont, 0, 4, Qt::AlignTop);
    titleGrid->addWidget(titleScreen, 0, 5);
    titleGrid->addWidget(clXTitleS, 0, 6);
    titleGrid->addWidget(titlePrint, 1, 5);
    titleGrid->addWidget(clXTitleP, 1, 6);
    titleGrid->addWidget(gapCaption, 2, 0, 1, 2);
    titleGrid->addWidget(edtXTitletofrminv, 2, 2);
    titleGrid->addWidget(chkXTitleUnderline, 2, 3);
    titleGrid->addWidget(chkXTitleFrame, 2, 4, 1, 2);
    column->addWidget(title);

    auto *sizes = new QGridLayout;
    QLabel *heightCaption = caption(QStringLiteral("斜率图高度(mm)："), page);
    edtXielvgraHmm = AddDigitBox(page, "edtXielvgraHmm", zero);
    QLabel *topCaption = caption(QStringLiteral("与顶部标尺距离(mm)："), page);
    edtXieTopinv = AddDigitBox(page, "edtXieTopinv", zero);
    QLabel *ticksCaption = caption(QStringLiteral("刻度数量："), page);
    edtXielvkeduNum = AddDigitBox(page, "edtXielvkeduNum", zero);
    chkXShowRes = AddPageCheck(page, "chkXShowRes", QStringLiteral("显示资源图"));
    for (QLineEdit *box : {edtXTitletofrminv, edtXielvgraHmm, edtXieTopinv, edtXielvkeduNum})
        box->setMaximumWidth(60);
    sizes->addWidget(heightCaption, 0, 0);
    sizes->addWidget(edtXielvgraHmm, 0, 1);
    sizes->addWidget(topCaption, 0, 2);
    sizes->addWidget(edtXieTopinv, 0, 3);
    sizes->addWidget(ticksCaption, 1, 0);
    sizes->addWidget(edtXielvkeduNum, 1, 1);
    sizes->addWidget(chkXShowRes, 1, 2);
    // Column 4 holds no control and takes the spare width, which keeps the captions next to their
    // narrow boxes.
    sizes->setColumnStretch(4, 1);
    column->addLayout(sizes);

    auto *names = new QGroupBox(QStringLiteral("工作名称设置"), page);
    btnXWorknameFont = AddPageButton(names, "btnXWorknameFont", QStringLiteral("工作名称字体"));
    dlgFontXWorkname = CreateFontDialog(dialog, "dlgFontXWorkname");
    QLabel *nameScreen = caption(QStringLiteral("显示色："), names);
    clXWorknameS = AddPageColorBox(names, "clXWorknameS");
    QLabel *namePrint = caption(QStringLiteral("打印色："), names);
    clXWorknameP = AddPageColorBox(names, "clXWorknameP");
    AddPageRow(new QVBoxLayout(names), {btnXWorknameFont, nameScreen, clXWorknameS, namePrint, clXWorknameP, nullptr});
    column->addWidget(names);
    column->addStretch();

    // The chosen font goes into a member of the page, not into the document, so it reaches the
    // document only through Store. The page is the context object of the connection, which ends
    // with it.
    connect(btnXTitleFont, &QPushButton::clicked, this, [this] { ExecFontDialog(*dlgFontXTitle, titleFont); });
    connect(btnXWorknameFont, &QPushButton::clicked, this, [this] { ExecFontDialog(*dlgFontXWorkname, workNameFont); });
}

void TPertsetSlopePage::Load(Tpertgra &document)
{
    // The slope settings are taken as a copy, so the lines below work on one consistent set of
    // values whatever the getter hands out.
    const TXielvgraSet slope = document.GetPertgraSet().Xielvgra;
    mmoXielvTitle->clear();
    // The memo is emptied first because Load may run again on the same page. Each stored line
    // becomes a paragraph of its own: "A" and "B" read back in Store as "A\nB" and split into the
    // same two lines.
    for (const QString &line : slope.Title.Lines)
        mmoXielvTitle->appendPlainText(line);
    // The fonts have no control that displays them, so the page keeps them in members. Store
    // writes these members back even when no font button was used, which makes it necessary to run
    // Load first.
    titleFont = slope.Title.Font.Font();
    clXTitleS->SetSelected(slope.Title.ScreenColor);
    clXTitleP->SetSelected(slope.Title.PrintColor);
    edtXTitletofrminv->setText(QString::number(slope.Title.FrameDistance));
    chkXTitleUnderline->setChecked(slope.Title.Underline);
    chkXTitleFrame->setChecked(slope.Title.Frame);
    edtXieTopinv->setText(QString::number(slope.TopDistance));
    edtXielvgraHmm->setText(QString::number(slope.Height));
    edtXielvkeduNum->setText(QString::number(slope.ScaleCount));
    chkXShowRes->setChecked(slope.ShowResourceChart);
    workNameFont = slope.WorkNameFont.Font();
    clXWorknameS->SetSelected(slope.WorkNameScreenColor);
    clXWorknameP->SetSelected(slope.WorkNamePrintColor);
}

void TPertsetSlopePage::Store(Tpertgra &document)
{
    // Store works on a copy of the whole settings and replaces only the slope part, so the values
    // that other pages keep in the same settings go back as they were read. The document changes
    // with the one SetPertgraSet call at the end.
    TPertgraSet settings = document.GetPertgraSet();
    TXielvgraSet &slope = settings.Xielvgra;
    // Every memo line, empty ones too; an empty memo has no lines.
    const QString text = mmoXielvTitle->toPlainText();
    slope.Title.Lines.clear();
    // Splitting an empty text would give one empty string, that is a title of one blank line. The
    // test keeps an empty memo at no lines, while "A\n\nB" still gives three.
    if (!text.isEmpty())
        for (const QString &line : text.split(QLatin1Char('\n')))
            slope.Title.Lines.push_back(line);
    slope.Title.Font.Assign(titleFont);
    slope.Title.ScreenColor = clXTitleS->Selected();
    slope.Title.PrintColor = clXTitleP->Selected();
    // The old value passed in is the one just read from the document, so an emptied box leaves
    // that setting alone.
    slope.Title.FrameDistance = SlopeBoxValue(edtXTitletofrminv, slope.Title.FrameDistance);
    slope.Title.Frame = chkXTitleFrame->isChecked();
    slope.Title.Underline = chkXTitleUnderline->isChecked();
    slope.TopDistance = SlopeBoxValue(edtXieTopinv, slope.TopDistance);
    slope.Height = SlopeBoxValue(edtXielvgraHmm, slope.Height);
    // The count takes the same way through double as the distances. A double holds every 32-bit
    // whole number exactly, so the cast back loses nothing.
    slope.ScaleCount = std::int32_t(SlopeBoxValue(edtXielvkeduNum, slope.ScaleCount));
    slope.ShowResourceChart = chkXShowRes->isChecked();
    slope.WorkNameFont.Assign(workNameFont);
    slope.WorkNameScreenColor = clXWorknameS->Selected();
    slope.WorkNamePrintColor = clXWorknameP->Selected();
    document.SetPertgraSet(settings);
}
