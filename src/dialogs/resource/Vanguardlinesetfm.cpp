/*
 * Builds the progress-line dialog and carries its values between the widgets, the document, the
 * Gantt settings and the settings file. The constructor creates the widgets first and then has
 * FormCreate fill them. While the dialog is open the two colours live in m_showColour and
 * m_printColour and the other values in the widgets; the click handlers for dates and colours
 * change nothing else. Writing back happens in btnokClick alone, so Cancel has nothing to undo.
 * The check date is shown as clock time but stored as working time, and the document's calendar
 * converts it in both directions.
 */
#include "dialogs/resource/Vanguardlinesetfm.h"

#include "dialogs/IntegerText.h"
#include "dialogs/settings/FmDtpSet.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/PertInifile.h"
#include "foundation/widgets/DialogControls.h"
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
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Sets the palette's Window role, which a QFrame paints itself only with autoFillBackground on;
// AddColourPanel turns that on for both swatches.
void PaintPanel(QFrame &panel, std::int32_t colour)
{
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, colors::toQColor(colour));
    panel.setPalette(palette);
}

} // namespace

Tvanguardlinesetfm::Tvanguardlinesetfm(QWidget *owner, TPertHeader *header)
    : QDialog(owner, DialogFormFlags)
    , m_header(header)
{
    InitDialogForm(*this, QStringLiteral("vanguardlinesetfm"), QStringLiteral("进度显示设置"));
    BuildControls();
    ResizeToContents(*this, QSize(479, 317));
    CentreOnScreen(*this);
    FormCreate();
}

Tvanguardlinesetfm::~Tvanguardlinesetfm() = default;

void Tvanguardlinesetfm::BuildControls()
{
    auto *form = new QVBoxLayout(this);
    auto *checkTime = new QHBoxLayout;
    checkTime->addWidget(new QLabel(QStringLiteral("检查时间："), this));
    dtpfreezetime = new TLcDateTimeEdit(this);
    dtpfreezetime->setObjectName(QStringLiteral("dtpfreezetime"));
    dtpfreezetime->setMinimumWidth(200);
    checkTime->addWidget(dtpfreezetime);
    btnFreezedt = new QPushButton(QStringLiteral("..."), this);
    btnFreezedt->setObjectName(QStringLiteral("btnFreezedt"));
    // Push buttons in a QDialog are auto-default. With that off, Enter pressed while this button
    // has the focus goes on to the dialog instead of opening the date dialog.
    btnFreezedt->setAutoDefault(false);
    checkTime->addWidget(btnFreezedt);
    checkTime->addStretch();
    form->addLayout(checkTime);

    chkvline = new QCheckBox(QStringLiteral("显示实际进度线（提示：在工作中输入完成情况）"), this);
    chkvline->setObjectName(QStringLiteral("chkvline"));
    form->addWidget(chkvline);

    auto *line = new QHBoxLayout;
    // The group must exist before the two AddColourPanel calls, which parent their widgets to
    // grpPrgcl.
    grpPrgcl = Group(this, QStringLiteral("进度线设置："), "grpPrgcl", line);
    prgShowclpnl = AddColourPanel("prgShowclpnl", "prgShowclbut", QStringLiteral("显示色："), *line, prgShowclbut);
    prgPrintclpnl = AddColourPanel("prgPrintclpnl", "prgPrintclbut", QStringLiteral("打印色："), *line, prgPrintclbut);
    line->addStretch();
    lblPrgWidth = new QLabel(QStringLiteral("进度线宽度："), grpPrgcl);
    lblPrgWidth->setObjectName(QStringLiteral("lblPrgWidth"));
    line->addWidget(lblPrgWidth);
    m_widthEdit = new TLcDigitEdit(this, grpPrgcl);
    m_widthEdit->setObjectName(QStringLiteral("edtPrgWidth"));
    m_widthEdit->setMinimumWidth(40);
    m_widthEdit->setVisible(true);
    lblPrgWidth->setBuddy(m_widthEdit);
    line->addWidget(m_widthEdit);
    form->addWidget(grpPrgcl);

    auto *places = new QHBoxLayout;
    rgPrggantplace = Group(this, QStringLiteral("横道图中进度条显示位置："), "rgPrggantplace", places);
    m_barPlaces = new QButtonGroup(this);
    for (const QString &place : {QStringLiteral("居上"), QStringLiteral("居中"), QStringLiteral("居下")}) {
        auto *item = new QRadioButton(place, rgPrggantplace);
        // The id is the number of buttons already in the group, so top, middle and bottom get 0, 1
        // and 2. These ids are stored unchanged as VanguardLinePosition, so reordering the
        // captions would change the meaning of saved settings.
        m_barPlaces->addButton(item, int(m_barPlaces->buttons().size()));
        places->addWidget(item);
    }
    form->addWidget(rgPrggantplace);

    auto *automatic = new QHBoxLayout;
    grpAotoset = Group(this, QString(), "grpAotoset", automatic);
    chkAutoCurdtm = new QCheckBox(QStringLiteral("自动当前时间为检查时间"), grpAotoset);
    chkAutoCurdtm->setObjectName(QStringLiteral("chkAutoCurdtm"));
    automatic->addWidget(chkAutoCurdtm);
    automatic->addStretch();
    automatic->addWidget(new QLabel(QStringLiteral("更新时间"), grpAotoset));
    edtTime = new QLineEdit(QStringLiteral("60"), grpAotoset);
    edtTime->setObjectName(QStringLiteral("edtTime"));
    // Lets through digits only, but also an empty text and numbers too long for an int, so
    // btnokClick still has to cope with a failed conversion.
    edtTime->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtTime));
    edtTime->setMinimumWidth(60);
    edtTime->installEventFilter(this);
    automatic->addWidget(edtTime);
    automatic->addWidget(new QLabel(QStringLiteral("分钟"), grpAotoset));
    form->addWidget(grpAotoset);
    form->addStretch();

    const TDialogButtons buttons = DialogButtons(this, "btnok", "btncancel");
    btnok = buttons.ok;
    btncancel = buttons.cancel;
    form->addWidget(buttons.box);

    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(btncancel, &QPushButton::clicked, this, [this] { btncancelClick(); });
    connect(prgShowclbut, &QPushButton::clicked, this, [this] { prgShowclbutClick(); });
    connect(prgPrintclbut, &QPushButton::clicked, this, [this] { prgPrintclbutClick(); });
    connect(btnFreezedt, &QPushButton::clicked, this, [this] { btnFreezedtClick(); });
    // QCheckBox does not emit clicked on setChecked, so FormCreate can tick the box without
    // running this handler.
    connect(chkAutoCurdtm, &QCheckBox::clicked, this, [this] { chkAutoCurdtmClick(); });
}

// Appends caption, swatch and button to `row` in that order. The swatch is the return value and
// the button comes back through `button`, so one call fills both members.
QFrame *Tvanguardlinesetfm::AddColourPanel(
    const char *name, const char *buttonName, const QString &caption, QHBoxLayout &row, QPushButton *&button)
{
    row.addWidget(new QLabel(caption, grpPrgcl));
    auto *panel = new QFrame(grpPrgcl);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    // A swatch holds no text; this is the least room it shows its colour in.
    panel->setMinimumSize(48, 21);
    row.addWidget(panel);
    button = new QPushButton(QStringLiteral("..."), grpPrgcl);
    button->setObjectName(QLatin1String(buttonName));
    button->setAutoDefault(false);
    // Measured in the button's own font, so the cap grows with it: dots 9 pixels wide allow a
    // button of 25.
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    row.addWidget(button);
    row.addSpacing(12);
    return panel;
}

void Tvanguardlinesetfm::FormCreate()
{
    const Tpertgra &document = *m_header->GetDocument();
    const TPrjCalendar &calendar = document.GetCalendar();
    dtpfreezetime->SetFormat(calendar.GetDateTimeFormat());
    // The two dates are compared as working time and only the later one is converted. A check date
    // of 5 with a project start of 8 is shown as the clock time of 8.
    dtpfreezetime->SetDateTime(calendar.WorkTimeToClock(std::max(document.GetVanguardDate(), document.GetStartDate())));

    const TGanttSet settings = m_header->GetGanttSet();
    m_showColour = settings.VanguardScreenColor;
    m_printColour = settings.VanguardPrintColor;
    ShowColours();
    m_widthEdit->setText(FloatToStr(settings.VanguardLineWidth));
    // button() returns null for an id no button has, so a stored position outside 0 to 2 leaves
    // all three unchecked.
    if (QAbstractButton *place = m_barPlaces->button(settings.VanguardLinePosition))
        place->setChecked(true);
    chkvline->setChecked(m_header->IsVanguardLineShown());

    const int minutes = TPertInifile::ReadProgressRefreshTime();
    // A value of zero or less means that the automatic date is off; the edit then keeps the 60 it
    // was built with. When it is on, the present moment replaces the date set above, so this has
    // to come after it.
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
    // An empty or overflowing text leaves isNumber false and gives 60 minutes, while "15" gives
    // 15.
    bool isNumber = false;
    int minutes = edtTime->text().toInt(&isNumber);
    if (!isNumber)
        minutes = 60;

    Tpertgra &document = *m_header->GetDocument();
    document.SetVanguardDate(document.GetCalendar().ClockToWorkTime(dtpfreezetime->DateTime()));
    // The settings are copied, changed and set as a whole, so fields this dialog does not show go
    // back as they were.
    TGanttSet settings = m_header->GetGanttSet();
    settings.VanguardScreenColor = m_showColour;
    settings.VanguardPrintColor = m_printColour;
    // checkedId() is -1 when no button is checked; max turns that into 0, the top position.
    settings.VanguardLinePosition = std::max(m_barPlaces->checkedId(), 0);
    settings.VanguardLineWidth = double(width);
    m_header->SetGanttSet(settings);
    // After the settings: in the Gantt view the flag lives in them.
    m_header->SetVanguardLineShown(chkvline->isChecked());
    // -1 stands for off and fails the > 0 test in FormCreate. The typed minutes are dropped in
    // that case.
    TPertInifile::WriteProgressRefreshTime(chkAutoCurdtm->isChecked() ? minutes : -1);
    accept();
}

void Tvanguardlinesetfm::btncancelClick()
{
    reject();
}

// The choice is kept in a local and copied to `colour` only after OK with a valid colour. On false
// the caller's member is untouched, so its swatch needs no repainting.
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

// The date dialog works in working time, so the shown clock time is converted for it and its
// result is converted back. On cancel both widgets keep their state.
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
    TLineEditText minutes(edtTime);
    EnsureNumberText(minutes, 1.0);
}

// Ticking shows the present moment at once. Unticking leaves that date in place and does not bring
// back the earlier one.
void Tvanguardlinesetfm::chkAutoCurdtmClick()
{
    if (chkAutoCurdtm->isChecked())
        dtpfreezetime->SetDateTime(datetime::now());
}

// The event is passed on to the base class rather than swallowed, so the edit still does its own
// focus-out handling after edtTimeExit.
bool Tvanguardlinesetfm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtTime && event->type() == QEvent::FocusOut)
        edtTimeExit();
    return QDialog::eventFilter(watched, event);
}
