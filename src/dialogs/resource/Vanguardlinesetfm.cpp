#include "dialogs/resource/Vanguardlinesetfm.h"

#include "dialogs/IntegerText.h"
#include "dialogs/settings/FmDtpSet.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/PertInifile.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/LcDigitEdit.h"
#include "model/GanttSet.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "platform/FloatText.h"
#include "platform/Notify.h"
#include "platform/PlatformError.h"
#include "platform/SystemColors.h"
#include "platform/TextHolder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

class TLineEditText : public TTextHolder
{
public:
    explicit TLineEditText(QLineEdit &edit)
        : m_edit(edit)
    { }
    QString Text() const override { return m_edit.text(); }
    void SetText(const QString &text) override { m_edit.setText(text); }

private:
    QLineEdit &m_edit;
};

void PaintPanel(QFrame &panel, std::int32_t colour)
{
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, colors::toQColor(colour));
    panel.setPalette(palette);
}

QLabel *AddLabel(const QString &caption, QWidget *parent, int left, int top)
{
    auto *label = new QLabel(caption, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

} // namespace

Tvanguardlinesetfm::Tvanguardlinesetfm(QWidget *owner, TPertHeader *header)
    : QDialog(owner, DialogFormFlags)
    , m_header(header)
{
    InitDialogForm(*this, QStringLiteral("vanguardlinesetfm"), QStringLiteral("进度显示设置"));
    BuildControls();
    setFixedSize(479, 317);
    CentreOnScreen(*this);
    FormCreate();
}

Tvanguardlinesetfm::~Tvanguardlinesetfm() = default;

void Tvanguardlinesetfm::BuildControls()
{
    AddLabel(QStringLiteral("检查时间："), this, 16, 20);
    dtpfreezetime = new TLcDateTimeEdit(this);
    dtpfreezetime->setObjectName(QStringLiteral("dtpfreezetime"));
    dtpfreezetime->setGeometry(84, 16, 200, 21);
    btnFreezedt = new QPushButton(QStringLiteral("..."), this);
    btnFreezedt->setObjectName(QStringLiteral("btnFreezedt"));
    btnFreezedt->setGeometry(290, 15, 32, 23);

    chkvline = new QCheckBox(QStringLiteral("显示实际进度线（提示：在工作中输入完成情况）"), this);
    chkvline->setObjectName(QStringLiteral("chkvline"));
    chkvline->setGeometry(16, 48, 447, 19);

    grpPrgcl = new QGroupBox(QStringLiteral("进度线设置："), this);
    grpPrgcl->setObjectName(QStringLiteral("grpPrgcl"));
    grpPrgcl->setGeometry(16, 76, 447, 60);
    prgShowclpnl = AddColourPanel("prgShowclpnl", "prgShowclbut", QStringLiteral("显示色："), 12, prgShowclbut);
    prgPrintclpnl = AddColourPanel("prgPrintclpnl", "prgPrintclbut", QStringLiteral("打印色："), 152, prgPrintclbut);
    lblPrgWidth = new QLabel(QStringLiteral("进度线宽度："), grpPrgcl);
    lblPrgWidth->setObjectName(QStringLiteral("lblPrgWidth"));
    lblPrgWidth->setGeometry(300, 28, 72, 14);
    m_widthEdit = new TLcDigitEdit(this, grpPrgcl);
    m_widthEdit->setObjectName(QStringLiteral("edtPrgWidth"));
    m_widthEdit->setGeometry(lblPrgWidth->x() + lblPrgWidth->width(), lblPrgWidth->y() - 2, 20, 19);
    m_widthEdit->setVisible(true);

    rgPrggantplace = new QGroupBox(QStringLiteral("横道图中进度条显示位置："), this);
    rgPrggantplace->setObjectName(QStringLiteral("rgPrggantplace"));
    rgPrggantplace->setGeometry(16, 146, 447, 50);
    m_barPlaces = new QButtonGroup(this);
    int left = 16;
    for (const QString &place : {QStringLiteral("居上"), QStringLiteral("居中"), QStringLiteral("居下")}) {
        auto *item = new QRadioButton(place, rgPrggantplace);
        item->setGeometry(left, 22, 100, 19);
        m_barPlaces->addButton(item, int(m_barPlaces->buttons().size()));
        left += 140;
    }

    grpAotoset = new QGroupBox(this);
    grpAotoset->setObjectName(QStringLiteral("grpAotoset"));
    grpAotoset->setGeometry(16, 206, 447, 54);
    chkAutoCurdtm = new QCheckBox(QStringLiteral("自动当前时间为检查时间"), grpAotoset);
    chkAutoCurdtm->setObjectName(QStringLiteral("chkAutoCurdtm"));
    chkAutoCurdtm->setGeometry(12, 20, 190, 19);
    AddLabel(QStringLiteral("更新时间"), grpAotoset, 236, 23);
    edtTime = new QLineEdit(QStringLiteral("60"), grpAotoset);
    edtTime->setObjectName(QStringLiteral("edtTime"));
    edtTime->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtTime));
    edtTime->setGeometry(294, 20, 60, 21);
    edtTime->installEventFilter(this);
    AddLabel(QStringLiteral("分钟"), grpAotoset, 360, 23);

    btnok = new QPushButton(QStringLiteral("确定"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btnok->setGeometry(296, 278, 75, 25);
    btnok->setDefault(true);
    btncancel = new QPushButton(QStringLiteral("取消"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    btncancel->setGeometry(388, 278, 75, 25);

    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(btncancel, &QPushButton::clicked, this, [this] { btncancelClick(); });
    connect(prgShowclbut, &QPushButton::clicked, this, [this] { prgShowclbutClick(); });
    connect(prgPrintclbut, &QPushButton::clicked, this, [this] { prgPrintclbutClick(); });
    connect(btnFreezedt, &QPushButton::clicked, this, [this] { btnFreezedtClick(); });
    connect(chkAutoCurdtm, &QCheckBox::clicked, this, [this] { chkAutoCurdtmClick(); });
}

QFrame *Tvanguardlinesetfm::AddColourPanel(
    const char *name, const char *buttonName, const QString &caption, int left, QPushButton *&button)
{
    AddLabel(caption, grpPrgcl, left, 28);
    auto *panel = new QFrame(grpPrgcl);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    panel->setGeometry(left + 50, 24, 48, 21);
    button = new QPushButton(QStringLiteral("..."), grpPrgcl);
    button->setObjectName(QLatin1String(buttonName));
    button->setGeometry(left + 100, 23, 28, 23);
    return panel;
}

void Tvanguardlinesetfm::FormCreate()
{
    const Tpertgra &document = *m_header->GetDocument();
    const TPrjCalendar &calendar = document.GetCalendar();
    dtpfreezetime->SetFormat(calendar.GetDateTimeFormat());
    dtpfreezetime->SetDateTime(calendar.WorkTimeToClock(std::max(document.GetVanguardDate(), document.GetStartDate())));

    const TGanttSet settings = m_header->GetGanttSet();
    m_showColour = settings.VanguardScreenColor;
    m_printColour = settings.VanguardPrintColor;
    ShowColours();
    m_widthEdit->setText(FloatToStr(settings.VanguardLineWidth));
    if (QAbstractButton *place = m_barPlaces->button(settings.VanguardLinePosition))
        place->setChecked(true);
    chkvline->setChecked(m_header->IsVanguardLineShown());

    const int minutes = TPertInifile::ReadProgressRefreshTime();
    if (minutes > 0) {
        chkAutoCurdtm->setChecked(true);
        edtTime->setText(QString::number(minutes));
        dtpfreezetime->SetDateTime(datetime::now());
    }
}

void Tvanguardlinesetfm::ShowColours()
{
    PaintPanel(*prgShowclpnl, m_showColour);
    PaintPanel(*prgPrintclpnl, m_printColour);
}

void Tvanguardlinesetfm::btnokClick()
{
    // Everything is read and checked first, so that a bad width leaves nothing half stored.
    const int width = IntegerOfText(m_widthEdit->text());
    bool isNumber = false;
    int minutes = edtTime->text().toInt(&isNumber);
    if (!isNumber)
        minutes = 60;

    Tpertgra &document = *m_header->GetDocument();
    document.SetVanguardDate(document.GetCalendar().ClockToWorkTime(dtpfreezetime->DateTime()));
    TGanttSet settings = m_header->GetGanttSet();
    settings.VanguardScreenColor = m_showColour;
    settings.VanguardPrintColor = m_printColour;
    settings.VanguardLinePosition = std::max(m_barPlaces->checkedId(), 0);
    settings.VanguardLineWidth = double(width);
    m_header->SetGanttSet(settings);
    // After the settings: in the Gantt view the flag lives in them.
    m_header->SetVanguardLineShown(chkvline->isChecked());
    TPertInifile::WriteProgressRefreshTime(chkAutoCurdtm->isChecked() ? minutes : -1);
    accept();
}

void Tvanguardlinesetfm::btncancelClick()
{
    reject();
}

bool Tvanguardlinesetfm::ChooseColour(std::int32_t &colour)
{
    QColor chosen;
    const notify::Answer answer = notify::runModal(QStringLiteral("prgColordlg"), [this, &colour, &chosen] {
        QColorDialog dialog(colors::toQColor(colour), this);
        dialog.setObjectName(QStringLiteral("prgColordlg"));
        if (dialog.exec() != QDialog::Accepted)
            return notify::Answer::Cancel;
        chosen = dialog.currentColor();
        return notify::Answer::Ok;
    });
    if (answer != notify::Answer::Ok || !chosen.isValid())
        return false;
    colour = colors::fromQColor(chosen);
    return true;
}

void Tvanguardlinesetfm::prgShowclbutClick()
{
    if (ChooseColour(m_showColour))
        ShowColours();
}

void Tvanguardlinesetfm::prgPrintclbutClick()
{
    if (ChooseColour(m_printColour))
        ShowColours();
}

void Tvanguardlinesetfm::btnFreezedtClick()
{
    const TPrjCalendar &calendar = m_header->GetDocument()->GetCalendar();
    TfmDtpSet dialog(this, std::uint16_t(calendar.GetHoursPerDay()), calendar.GetTimeUnit(),
        calendar.ClockToWorkTime(dtpfreezetime->DateTime()));
    const notify::Answer answer = notify::runModal(QStringLiteral("TfmDtpSet"),
        [&dialog] { return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel; });
    if (answer != notify::Answer::Ok)
        return;
    dtpfreezetime->SetDateTime(calendar.WorkTimeToClock(dialog.GetDateTime()));
    chkvline->setChecked(true);
}

void Tvanguardlinesetfm::edtTimeExit()
{
    TLineEditText minutes(*edtTime);
    EnsureNumberText(minutes, 1.0);
}

void Tvanguardlinesetfm::chkAutoCurdtmClick()
{
    if (chkAutoCurdtm->isChecked())
        dtpfreezetime->SetDateTime(datetime::now());
}

bool Tvanguardlinesetfm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtTime && event->type() == QEvent::FocusOut)
        edtTimeExit();
    return QDialog::eventFilter(watched, event);
}
