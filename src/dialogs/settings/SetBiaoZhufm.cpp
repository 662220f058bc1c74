/*
 * Edits one text annotation through working copies: the font lives in m_memoFont, the four colours
 * in a property on their buttons, and the rest in the controls themselves. The constructor builds
 * the controls and then fills them from the annotation. The font and colour buttons change the
 * copies, and OK writes everything back in one go, so Cancel has nothing to undo.
 */
#include "dialogs/settings/SetBiaoZhufm.h"

#include "annotate/BiaoZhu.h"
#include "dialogs/IntegerText.h"
#include "dialogs/ReportedStep.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/LcDigitEdit.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "platform/FloatText.h"
#include "platform/SystemColors.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// The button itself carries its colour under this key, as the same 32-bit value the annotation
// keeps; the tinted caption is just its display.
const char *const ColourProperty = "lcColour";

// A button whose property was never set reads as 0, so ShowColour has to run for a button before
// its value is stored.
std::int32_t ColourOf(const QPushButton *button)
{
    return button->property(ColourProperty).toInt();
}

} // namespace

TfmSetBiaoZhu::TfmSetBiaoZhu(TBiaoZhu *annotation, QWidget *owner)
    : QDialog(owner, DialogFormFlags)
    , m_annotation(annotation)
{
    InitDialogForm(*this, QStringLiteral("fmSetBiaoZhu"), QStringLiteral("标注属性"));
    BuildControls();
    ResizeToContents(*this, QSize(480, 330));
    // Centring needs the final size, so it follows the resize.
    CentreOnScreen(*this);
    FormCreate();
}

TfmSetBiaoZhu::~TfmSetBiaoZhu() = default;

// The lambda captures the button, which lets one handler tell the four apart.
QPushButton *TfmSetBiaoZhu::AddColourButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = Named(new QPushButton(caption, parent), name);
    connect(button, &QPushButton::clicked, this, [this, button] { btntextdisplaceclClick(button); });
    return button;
}

void TfmSetBiaoZhu::BuildControls()
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);

    auto *textGroup = new QGroupBox(QStringLiteral("标注内容："), content);
    auto *textRows = new QGridLayout(textGroup);
    mmotext = Named(new QPlainTextEdit(textGroup), "mmotext");
    // The memo spans three rows so that the font and two colour buttons stack beside it in rows 0
    // to 2.
    textRows->addWidget(mmotext, 0, 0, 3, 1);
    btnfontset = Named(new QPushButton(QStringLiteral("字体"), textGroup), "btnfontset");
    btntextdisplacecl = AddColourButton(textGroup, "btntextdisplacecl", QStringLiteral("显示色"));
    btntextprintcl = AddColourButton(textGroup, "btntextprintcl", QStringLiteral("打印色"));
    textRows->addWidget(btnfontset, 0, 1);
    textRows->addWidget(btntextdisplacecl, 1, 1);
    textRows->addWidget(btntextprintcl, 2, 1);
    column->addWidget(textGroup, 1);

    auto *frameGroup = new QGroupBox(QStringLiteral("边框设置"), content);
    auto *frameRow = new QHBoxLayout(frameGroup);
    chkframe = Named(new QCheckBox(QStringLiteral("是否显示边框"), frameGroup), "chkframe");
    btnframedisplacecl = AddColourButton(frameGroup, "btnframedisplacecl", QStringLiteral("显示色"));
    btnframeprintcl = AddColourButton(frameGroup, "btnframeprintcl", QStringLiteral("打印色"));
    frameRow->addWidget(chkframe);
    frameRow->addWidget(btnframedisplacecl);
    frameRow->addWidget(btnframeprintcl);
    frameRow->addWidget(new QLabel(QStringLiteral("边框线宽度："), frameGroup));
    edtframewidth = Named(new TLcDigitEdit(this, frameGroup), "edtframewidth");
    edtframewidth->setVisible(true);
    edtframewidth->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    frameRow->addWidget(edtframewidth);
    column->addWidget(frameGroup);

    const TOkCancelButtons buttons = LayOutWithOkCancel(this, content, "btnok", "btncancel");
    btnok = buttons.ok;
    btncancel = buttons.cancel;
    dlgColor = CreateColorDialog(this, "dlgColor");
    dlgFont = CreateFontDialog(this, "dlgFont");
    connect(btnfontset, &QPushButton::clicked, this, [this] { btnfontsetClick(); });
    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(btncancel, &QPushButton::clicked, this, [this] { btncancelClick(); });
}

void TfmSetBiaoZhu::ShowMemoFont(const TPlatformFont &font)
{
    m_memoFont = font;
    // The colour is dropped from the copy itself, so the font that OK stores carries colour 0; the
    // text colours travel separately in the annotation's screen and print fields.
    m_memoFont.setColor(0);
    mmotext->setFont(ToDialogFont(m_memoFont));
    // A QFont holds no colour, so the black has to come from the palette.
    QPalette palette = mmotext->palette();
    palette.setColor(QPalette::Text, Qt::black);
    mmotext->setPalette(palette);
}

// Sets the value and its display together; changing the property elsewhere would leave the caption
// in the old colour.
void TfmSetBiaoZhu::ShowColour(QPushButton *button, std::int32_t colour)
{
    button->setProperty(ColourProperty, colour);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, colors::toQColor(colour));
    button->setPalette(palette);
}

// Needs the controls from BuildControls, and a non-null annotation.
void TfmSetBiaoZhu::FormCreate()
{
    mmotext->setPlainText(m_annotation->GetText());
    ShowMemoFont(m_annotation->GetFont());
    ShowColour(btntextdisplacecl, m_annotation->screenTextColor);
    ShowColour(btntextprintcl, m_annotation->printTextColor);
    ShowColour(btnframedisplacecl, m_annotation->screenFrameColor);
    ShowColour(btnframeprintcl, m_annotation->printFrameColor);
    chkframe->setChecked(m_annotation->frameShown);
    edtframewidth->setText(FloatToStr(m_annotation->frameWidth));
}

void TfmSetBiaoZhu::btnfontsetClick()
{
    // The dialog works on a local copy, so cancelling it leaves m_memoFont and the memo unchanged.
    TPlatformFont font = m_memoFont;
    if (ExecFontDialog(*dlgFont, font))
        ShowMemoFont(font);
}

void TfmSetBiaoZhu::btntextdisplaceclClick(QPushButton *button)
{
    // Starts the colour dialog from the button's present colour; the button changes only if the
    // dialog is accepted.
    std::int32_t colour = ColourOf(button);
    if (ExecColorDialog(*dlgColor, colour))
        ShowColour(button, colour);
}

void TfmSetBiaoZhu::btnokClick()
{
    // Stays empty when the width box is blank, and the annotation then keeps its old width. For
    // example, " 3 " is trimmed and stored as 3.0, while "2x" fails the conversion and returns
    // here.
    std::optional<int> frameWidth;
    const QString widthText = edtframewidth->text().trimmed();
    if (!widthText.isEmpty() && !RunReportedStep([&] { frameWidth = IntegerOfText(widthText); }))
        return;
    m_annotation->SetText(mmotext->toPlainText());
    m_annotation->SetFont(m_memoFont);
    m_annotation->printTextColor = ColourOf(btntextprintcl);
    m_annotation->screenTextColor = ColourOf(btntextdisplacecl);
    m_annotation->screenFrameColor = ColourOf(btnframedisplacecl);
    m_annotation->printFrameColor = ColourOf(btnframeprintcl);
    if (frameWidth)
        m_annotation->frameWidth = double(*frameWidth);
    m_annotation->frameShown = chkframe->isChecked();
    // The accepted result is how a caller using exec learns that the annotation was written; this
    // dialog itself marks no document as changed.
    accept();
}

void TfmSetBiaoZhu::btncancelClick()
{
    reject();
}
