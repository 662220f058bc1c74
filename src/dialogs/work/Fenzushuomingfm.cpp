#include "dialogs/work/Fenzushuomingfm.h"

#include "dialogs/IntegerText.h"
#include "dialogs/ReportedStep.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "foundation/widgets/LcDialogForm.h"
#include "network/Pertgra.h"
#include "platform/FloatText.h"
#include "platform/SystemColors.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

std::optional<std::int32_t> PickWithColorDialog(QWidget *parent, std::int32_t initial)
{
    const QColor picked = QColorDialog::getColor(colors::toQColor(initial), parent);
    if (!picked.isValid())
        return std::nullopt;
    return colors::fromQColor(picked);
}

} // namespace

Tfenzushuomingfm::Tfenzushuomingfm(Tpertgra *document, char mode, const TPosition2D &point)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_document(document)
    , m_mode(mode)
    , m_point(point)
{
    if (m_mode == 'e') {
        const int index = m_document->GetBandAtPoint(m_point);
        if (index >= 0)
            m_band.Assign(m_document->GetBand(index));
    }
    m_fontPicker = [this](TPlatformFont &font) { return PickWithFontDialog(this, font); };
    m_colorPicker = [this](std::int32_t initial) { return PickWithColorDialog(this, initial); };
    InitDialogForm(*this, QStringLiteral("fenzushuomingfm"), QStringLiteral("工作说明"));
    BuildControls();
    setFixedSize(352, 252);
    CentreOnScreen(*this);
    FormCreate();
}

Tfenzushuomingfm::~Tfenzushuomingfm() = default;

void Tfenzushuomingfm::BuildControls()
{
    auto *textLabel = new QLabel(QStringLiteral("文字内容："), this);
    textLabel->setGeometry(12, 12, 80, 16);
    textmemo = new QPlainTextEdit(this);
    textmemo->setObjectName(QStringLiteral("textmemo"));
    textmemo->setGeometry(12, 32, 328, 112);

    BitBtn1 = new QPushButton(QStringLiteral("字体"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(12, 154, 75, 25);
    clprintbut = new QPushButton(QStringLiteral("打印色"), this);
    clprintbut->setObjectName(QStringLiteral("clprintbut"));
    clprintbut->setGeometry(97, 154, 75, 25);
    auto *heightLabel = new QLabel(QStringLiteral("高度："), this);
    heightLabel->setGeometry(190, 158, 40, 16);
    heightedit = new QLineEdit(this);
    heightedit->setObjectName(QStringLiteral("heightedit"));
    heightedit->setGeometry(230, 154, 110, 21);

    blfenzulinechk = new QCheckBox(QStringLiteral("是否显示分割线"), this);
    blfenzulinechk->setObjectName(QStringLiteral("blfenzulinechk"));
    blfenzulinechk->setGeometry(12, 188, 160, 20);

    okbut = new QPushButton(QStringLiteral("确定"), this);
    okbut->setObjectName(QStringLiteral("okbut"));
    okbut->setGeometry(180, 218, 75, 25);
    okbut->setDefault(true);
    cancelbut = new QPushButton(QStringLiteral("取消"), this);
    cancelbut->setObjectName(QStringLiteral("cancelbut"));
    cancelbut->setGeometry(265, 218, 75, 25);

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
    QPalette palette = clprintbut->palette();
    palette.setColor(QPalette::ButtonText, colors::toQColor(m_printColor));
    clprintbut->setPalette(palette);
}

void Tfenzushuomingfm::BitBtn1Click()
{
    TPlatformFont picked = m_textFont;
    if (m_fontPicker && m_fontPicker(picked))
        m_textFont = picked;
}

void Tfenzushuomingfm::clprintbutClick()
{
    if (!m_colorPicker)
        return;
    if (const std::optional<std::int32_t> picked = m_colorPicker(m_printColor)) {
        m_printColor = *picked;
        ShowPrintColor();
    }
}

bool Tfenzushuomingfm::WriteBand()
{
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
    return false;
}

void Tfenzushuomingfm::okbutClick()
{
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
