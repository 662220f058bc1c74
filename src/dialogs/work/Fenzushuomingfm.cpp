/*
 * Runs the editing of one band's text, font, print colour, height and separator flag. The
 * constructor loads the working band, builds the controls and lets FormCreate fill them from it;
 * the font and colour have no field of their own, so their picks wait in m_textFont and
 * m_printColor. OK gathers all five values into the working band, and WriteBand then decides from
 * the mode and the point how they enter the document. The cancel button only rejects, which drops
 * the working band together with the picks.
 */
#include "dialogs/work/Fenzushuomingfm.h"

#include "dialogs/IntegerText.h"
#include "dialogs/ReportedStep.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "network/Pertgra.h"
#include "platform/FloatText.h"
#include "platform/SystemColors.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::optional<std::int32_t> PickWithColorDialog(QWidget *parent, std::int32_t initial)
{
    const QColor picked = QColorDialog::getColor(colors::toQColor(initial), parent);
    // QColorDialog returns an invalid colour on cancel. It becomes an empty optional, because
    // every integer, 0 included, could be a real colour.
    if (!picked.isValid())
        return std::nullopt;
    return colors::fromQColor(picked);
}

} // namespace

// The order matters: the band is loaded before FormCreate reads it, and the controls exist before
// FormCreate writes to them.
Tfenzushuomingfm::Tfenzushuomingfm(Tpertgra *document, char mode, const TPosition2D &point)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_document(document)
    , m_mode(mode)
    , m_point(point)
{
    // With no band under the point, m_band keeps its default values and the dialog still opens;
    // WriteBand then finds no index and writes nothing.
    if (m_mode == 'e') {
        const int index = m_document->GetBandAtPoint(m_point);
        if (index >= 0)
            m_band.Assign(m_document->GetBand(index));
    }
    // These are the defaults; SetFontPicker and SetColorPicker replace them after construction, so
    // the click handlers go through the members and test them for being empty.
    m_fontPicker = [this](TPlatformFont &font) { return PickWithFontDialog(this, font); };
    m_colorPicker = [this](std::int32_t initial) { return PickWithColorDialog(this, initial); };
    InitDialogForm(*this, QStringLiteral("fenzushuomingfm"), QStringLiteral("工作说明"));
    BuildControls();
    ResizeToContents(*this, QSize(352, 252));
    CentreOnScreen(*this);
    FormCreate();
}

Tfenzushuomingfm::~Tfenzushuomingfm() = default;

void Tfenzushuomingfm::BuildControls()
{
    auto *textLabel = new QLabel(QStringLiteral("文字内容："), this);
    textmemo = new QPlainTextEdit(this);
    textmemo->setObjectName(QStringLiteral("textmemo"));
    textmemo->setMinimumSize(328, 112);
    textLabel->setBuddy(textmemo);

    BitBtn1 = new QPushButton(QStringLiteral("字体"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    clprintbut = new QPushButton(QStringLiteral("打印色"), this);
    clprintbut->setObjectName(QStringLiteral("clprintbut"));
    auto *heightLabel = new QLabel(QStringLiteral("高度："), this);
    heightedit = new QLineEdit(this);
    heightedit->setObjectName(QStringLiteral("heightedit"));
    heightLabel->setBuddy(heightedit);
    for (QPushButton *button : {BitBtn1, clprintbut})
        button->setMinimumSize(75, 25);

    blfenzulinechk = new QCheckBox(QStringLiteral("是否显示分割线"), this);
    blfenzulinechk->setObjectName(QStringLiteral("blfenzulinechk"));

    const TDialogButtons buttons = DialogButtons(this, "okbut", "cancelbut");
    okbut = buttons.ok;
    cancelbut = buttons.cancel;

    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(BitBtn1);
    styleRow->addWidget(clprintbut);
    styleRow->addSpacing(8);
    styleRow->addWidget(heightLabel);
    styleRow->addWidget(heightedit, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 9);
    column->addWidget(textLabel);
    column->addWidget(textmemo, 1);
    column->addLayout(styleRow);
    column->addWidget(blfenzulinechk);
    column->addWidget(buttons.box);

    connect(BitBtn1, &QPushButton::clicked, this, &Tfenzushuomingfm::BitBtn1Click);
    connect(clprintbut, &QPushButton::clicked, this, &Tfenzushuomingfm::clprintbutClick);
    connect(okbut, &QPushButton::clicked, this, &Tfenzushuomingfm::okbutClick);
    connect(cancelbut, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfenzushuomingfm::FormCreate()
{
    setWindowTitle(m_mode == 'a' ? QStringLiteral("增加工作说明") : QStringLiteral("修改工作说明"));
    textmemo->setPlainText(m_band.text);
    heightedit->setText(FloatToStr(m_band.GetHeight()));
    m_textFont = m_band.font.Font();
    m_printColor = m_band.printColor;
    ShowPrintColor();
    blfenzulinechk->setChecked(m_band.separatorShown);
}

void Tfenzushuomingfm::ShowPrintColor()
{
    // The palette is a copy, so it has to be set back on the button for the caption to take the
    // new colour.
    QPalette palette = clprintbut->palette();
    palette.setColor(QPalette::ButtonText, colors::toQColor(m_printColor));
    clprintbut->setPalette(palette);
}

void Tfenzushuomingfm::BitBtn1Click()
{
    // The picker works on a copy: whatever it did to the font, a false result leaves m_textFont as
    // it was.
    TPlatformFont picked = m_textFont;
    if (m_fontPicker && m_fontPicker(picked))
        m_textFont = picked;
}

void Tfenzushuomingfm::clprintbutClick()
{
    if (!m_colorPicker)
        return;
    // The condition tests whether a colour was given, not its value, so a picked colour of 0 is
    // taken too.
    if (const std::optional<std::int32_t> picked = m_colorPicker(m_printColor)) {
        m_printColor = *picked;
        ShowPrintColor();
    }
}

bool Tfenzushuomingfm::WriteBand()
{
    // The index is looked up at OK instead of being kept from the constructor. In mode 'a', -1
    // leads to AddBand, while a point over band 2 leads to InsertBand with index 2.
    const int index = m_document->GetBandAtPoint(m_point);
    if (m_mode == 'a') {
        if (index < 0)
            m_document->AddBand(m_band);
        else
            m_document->InsertBand(index, m_band);
        return true;
    }
    if (m_mode == 'e' && index >= 0) {
        m_document->SetBand(index, m_band);
        return true;
    }
    // Reached in mode 'e' when the point is over no band; the caller then leaves the modified mark
    // alone.
    return false;
}

void Tfenzushuomingfm::okbutClick()
{
    // The height conversion comes before WriteBand and accept, so a height text that raises an
    // error ends the step with the document untouched and the dialog still open.
    RunReportedStep([this] {
        m_band.text = textmemo->toPlainText();
        m_band.SetHeight(IntegerOfText(heightedit->text()));
        m_band.font.Assign(m_textFont);
        m_band.printColor = m_printColor;
        m_band.separatorShown = blfenzulinechk->isChecked();
        // A band written here must reach the file: the document is marked.
        if (WriteBand())
            m_document->SetModified(true);
        m_document->Refresh();
        accept();
    });
}
