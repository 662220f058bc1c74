// The print preview window: its controls and the commands of its buttons and lists.

#include "app/Previewfm.h"

#include "app/LcprjStart.h"
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "foundation/LcPrinter.h"
#include "foundation/widgets/FlowLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The platform's grey (0x808080) behind the pages.
const QColor PreviewGrey(128, 128, 128);
const QString CoarseStepHint = QStringLiteral("按Shift键粗调");
const QString PageListTitle = QStringLiteral("纵向页");
// Pixels the pages move for one wheel event. Only the direction of the turn counts, so a large
// delta moves no further than a small one.
constexpr int WheelStep = 26;

// A drop-down list that says when its list is about to open.
class TDropDownComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // Runs before the base class opens the list, so it can still replace the entries about to be
    // shown. It may be left empty.
    std::function<void()> onDropDown;

    void showPopup() override
    {
        if (onDropDown)
            onDropDown();
        QComboBox::showPopup();
    }
};

void PaintGrey(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, PreviewGrey);
    widget->setPalette(palette);
    // A child widget does not paint its palette background by itself; without this the grey would
    // not show.
    widget->setAutoFillBackground(true);
}

QWidget *AddPanel(QLayout *strip, const QString &name)
{
    auto *panel = new QWidget;
    panel->setObjectName(name);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 2, 2, 2);
    // The panel was created without a parent. Adding it to the strip's layout gives it one, and
    // that widget then owns it.
    strip->addWidget(panel);
    return panel;
}

QToolButton *AddButton(QWidget *panel, const QString &name, const QString &caption, const QString &hint = {})
{
    auto *button = new QToolButton(panel);
    button->setText(caption);
    button->setObjectName(name);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    panel->layout()->addWidget(button);
    return button;
}

QComboBox *AddList(QWidget *panel, QComboBox *list, const QString &name)
{
    // The list arrives without a parent so that the caller can choose its class; from here on the
    // panel owns it.
    list->setParent(panel);
    list->setObjectName(name);
    list->setEditable(false);
    panel->layout()->addWidget(list);
    return list;
}

QScrollBar *MakeScrollBar(Qt::Orientation orientation, const QString &name, QWidget *parent)
{
    auto *bar = new QScrollBar(orientation, parent);
    bar->setObjectName(name);
    // The steps are pixels, because the bar's value is used directly as the offset of the paint
    // box.
    bar->setSingleStep(16);
    bar->setPageStep(50);
    bar->setMinimum(0);
    return bar;
}

} // namespace

Tpreviewfm::Tpreviewfm(TfmPertMain &mainWindow, Tpertgra &document)
    : QDialog(&mainWindow,
          Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
              | Qt::WindowCloseButtonHint)
    , m_mainWindow(mainWindow)
    , m_document(document)
{
    setObjectName(QStringLiteral("previewfm"));
    setWindowTitle(QStringLiteral("预览"));
    setWindowModality(Qt::ApplicationModal);
    PaintGrey(this);
    // The order matters: FormCreate fills controls that BuildControls makes, and the signals are
    // connected last, so that values set during the set-up do not start commands.
    BuildControls();
    FormCreate();
    ConnectControls();
    resize(1024, 768);
    // The size set above is the one the window falls back to when it is no longer maximized.
    setWindowState(windowState() | Qt::WindowMaximized);
}

Tpreviewfm::~Tpreviewfm() = default;

void Tpreviewfm::BuildControls()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new QWidget(this);
    top->setAutoFillBackground(true);
    // The tool panels wrap to a further row where the window is too narrow for one.
    auto *strip = new TFlowLayout(top);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    column->addWidget(top);

    QWidget *pnlLeft1 = AddPanel(strip, QStringLiteral("pnlLeft1"));
    // ConnectControls finds the click buttons by object name, so a name changed here has to change
    // there as well.
    AddButton(pnlLeft1, QStringLiteral("btnNormaScale"), QStringLiteral("100%打印"));
    AddButton(pnlLeft1, QStringLiteral("SpeedButton6"), QStringLiteral("放大打印"));
    AddButton(pnlLeft1, QStringLiteral("SpeedButton7"), QStringLiteral("缩小打印"));
    m_cbbScalestep = AddList(pnlLeft1, new QComboBox, QStringLiteral("cbbScalestep"));
    m_Addxbut = AddButton(pnlLeft1, QStringLiteral("Addxbut"), QStringLiteral("横向伸长"), CoarseStepHint);
    m_Lessxbut = AddButton(pnlLeft1, QStringLiteral("Lessxbut"), QStringLiteral("横向压缩"), CoarseStepHint);
    // The vertical pair carries the hint without showing it.
    m_Addybut = AddButton(pnlLeft1, QStringLiteral("Addybut"), QStringLiteral("纵向伸长"));
    m_Lessy = AddButton(pnlLeft1, QStringLiteral("Lessy"), QStringLiteral("纵向压缩"));
    m_Addybut->setStatusTip(CoarseStepHint);
    m_Lessy->setStatusTip(CoarseStepHint);

    QWidget *pnlLeft2 = AddPanel(strip, QStringLiteral("pnlLeft2"));
    AddButton(pnlLeft2, QStringLiteral("Printadjbut"), QStringLiteral("打印设置"));
    AddButton(pnlLeft2, QStringLiteral("printerbut"), QStringLiteral("打印"), QStringLiteral("打印"));
    AddButton(pnlLeft2, QStringLiteral("btnSaveToPic"), QStringLiteral("导出图片"));

    QWidget *pnlShowPage = AddPanel(strip, QStringLiteral("pnlShowPage"));
    m_chkPageingY = new QCheckBox(QStringLiteral("纵向分页显示"), pnlShowPage);
    m_chkPageingY->setObjectName(QStringLiteral("chkPageingY"));
    m_chkPageingY->setChecked(true);
    pnlShowPage->layout()->addWidget(m_chkPageingY);
    // The class matters: ConnectControls casts this list back to TDropDownComboBox to set its
    // callback.
    m_cbbPageNumY = AddList(pnlShowPage, new TDropDownComboBox, QStringLiteral("cbbPageNumY"));
    // The title is the only entry until the list is first opened; cbbPageNumYDropDown then
    // replaces it with row numbers.
    m_cbbPageNumY->addItem(PageListTitle);
    m_cbbPageNumY->setCurrentIndex(0);
    m_btnNextPage = AddButton(pnlShowPage, QStringLiteral("btnNextPage"), QStringLiteral("下页"));
    m_btnPrePage = AddButton(pnlShowPage, QStringLiteral("btnPrePage"), QStringLiteral("上页"));
    m_btnPrtCurPage = AddButton(pnlShowPage, QStringLiteral("btnPrtCurPage"), QStringLiteral("打印当前页"),
        QStringLiteral("打印"));

    QWidget *pnlTopCenter = AddPanel(strip, QStringLiteral("pnlTopCenter"));
    auto *ratioLabel = new QLabel(QStringLiteral("显示比例："), pnlTopCenter);
    ratioLabel->setObjectName(QStringLiteral("lblShowprv"));
    pnlTopCenter->layout()->addWidget(ratioLabel);
    m_cbbviewbili = AddList(pnlTopCenter, new QComboBox, QStringLiteral("cbbviewbili"));
    // Each entry must be a number followed by exactly one character, because cbbviewbiliChange
    // cuts off the last character and parses the rest.
    m_cbbviewbili->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("110%"),
        QStringLiteral("100%"), QStringLiteral("90%"), QStringLiteral("80%"), QStringLiteral("70%"),
        QStringLiteral("60%"), QStringLiteral("50%"), QStringLiteral("40%"), QStringLiteral("30%"),
        QStringLiteral("20%"), QStringLiteral("10%")});
    // Index 3 is 100%, which agrees with the ratio of 1.0 set in InitPreview. Nothing is connected
    // yet, so this does not start cbbviewbiliChange.
    m_cbbviewbili->setCurrentIndex(3);
    m_lblPageCount = new QLabel(QStringLiteral("总页数："), pnlTopCenter);
    m_lblPageCount->setObjectName(QStringLiteral("lblPageCount"));
    pnlTopCenter->layout()->addWidget(m_lblPageCount);
    AddButton(pnlTopCenter, QStringLiteral("closebut"), QStringLiteral("退出"), QStringLiteral("退出"));

    // The scroll area places its paint box and both bars itself.
    m_preScbox = new QWidget(this);
    m_preScbox->setObjectName(QStringLiteral("preScbox"));
    PaintGrey(m_preScbox);
    column->addWidget(m_preScbox, 1);
    // A child of the scroll area that is moved by hand: shifting it to negative coordinates is
    // what scrolls the pages.
    m_prePaintbox = new QWidget(m_preScbox);
    m_prePaintbox->setObjectName(QStringLiteral("prePaintbox"));
    PaintGrey(m_prePaintbox);
    m_Scrlbr_H = MakeScrollBar(Qt::Horizontal, QStringLiteral("Scrlbr_H"), m_preScbox);
    m_Scrlbr_V = MakeScrollBar(Qt::Vertical, QStringLiteral("Scrlbr_V"), m_preScbox);
    m_Scrlbr_H->setMaximum(HorizontalPageSize);
    m_Scrlbr_V->setMaximum(VerticalPageSize);
    // eventFilter handles resizing and the wheel for the scroll area and painting for the paint
    // box, so neither needs a class of its own.
    m_preScbox->installEventFilter(this);
    m_prePaintbox->installEventFilter(this);
}

void Tpreviewfm::ConnectControls()
{
    const auto onClick = [this](const char *name, void (Tpreviewfm::*handler)()) {
        // A name without a matching button gives null; connect then only prints a warning, and the
        // button does nothing when clicked.
        auto *button = findChild<QToolButton *>(QLatin1String(name));
        connect(button, &QToolButton::clicked, this, [this, handler] { Run([this, handler] { (this->*handler)(); }); });
    };
    onClick("btnNormaScale", &Tpreviewfm::btnNormaScaleClick);
    onClick("SpeedButton6", &Tpreviewfm::SpeedButton6Click);
    onClick("SpeedButton7", &Tpreviewfm::SpeedButton7Click);
    onClick("Printadjbut", &Tpreviewfm::PrintadjbutClick);
    onClick("printerbut", &Tpreviewfm::printerbutClick);
    onClick("btnSaveToPic", &Tpreviewfm::btnSaveToPicClick);
    onClick("btnNextPage", &Tpreviewfm::btnNextPageClick);
    onClick("btnPrePage", &Tpreviewfm::btnPrePageClick);
    onClick("btnPrtCurPage", &Tpreviewfm::btnPrtCurPageClick);
    onClick("closebut", &Tpreviewfm::closebutClick);
    // These buttons need the modifier keys and the pointer position, which the clicked signal does
    // not carry. They are therefore handled on mouse release in eventFilter.
    for (QToolButton *button : {m_Addxbut, m_Lessxbut, m_Addybut, m_Lessy})
        button->installEventFilter(this);
    connect(m_chkPageingY, &QCheckBox::clicked, this, [this] { Run([this] { chkPageingYClick(); }); });
    static_cast<TDropDownComboBox *>(m_cbbPageNumY)->onDropDown = [this] { cbbPageNumYDropDown(); };
    // Only the user's choice moves the group; the buttons only move the list.
    connect(m_cbbPageNumY, &QComboBox::activated, this, [this] { Run([this] { cbbPageNumYChange(); }); });
    connect(m_cbbviewbili, &QComboBox::currentIndexChanged, this, [this] { Run([this] { cbbviewbiliChange(); }); });
    connect(m_cbbScalestep, &QComboBox::activated, this, [this] { Run([this] { cbbScalestepCloseUp(); }); });
    // Value and offset are the same number of pixels with opposite sign: at 120 the paint box
    // stands at x = -120. Each bar leaves the other axis as it is.
    connect(m_Scrlbr_H, &QScrollBar::valueChanged, this, [this](int position) { m_prePaintbox->move(-position, m_prePaintbox->y()); });
    connect(m_Scrlbr_V, &QScrollBar::valueChanged, this, [this](int position) { m_prePaintbox->move(m_prePaintbox->x(), -position); });
}

void Tpreviewfm::Run(const std::function<void()> &command)
{
    try {
        // The print scale and the chart's sizes are the project's: each change is an
        // edit of the window that shows it.
        Tpertfm *window = m_mainWindow.GetActiveProjectWindow();
        // The edit is recorded only if the active window shows the previewed document. Otherwise
        // it would be booked on a window of another project, so the command runs without
        // recording.
        if (window && window->GetDocument() == &m_document)
            window->RunEdit(command);
        else
            command();
    } catch (...) {
        // Handlers are called from Qt's signal and event delivery, which exceptions must not pass
        // through, so they are caught and shown here.
        ShowApplicationException(std::current_exception());
    }
}

bool Tpreviewfm::eventFilter(QObject *watched, QEvent *event)
{
    // The pages are drawn from here, and returning true keeps the paint box from handling the
    // paint event itself.
    if (watched == m_prePaintbox && event->type() == QEvent::Paint) {
        prePaintboxPaint();
        return true;
    }
    if (watched == m_preScbox && event->type() == QEvent::Resize)
        preScboxResize();
    if (watched == m_preScbox && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // A purely horizontal turn has y = 0 and moves nothing, yet the event is consumed. A
        // negative y scrolls down.
        if (wheel->angleDelta().y() != 0)
            preScboxMouseWheel(wheel->angleDelta().y() < 0);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // Of the widgets watched by this filter only the stretch buttons are tool buttons, so the
        // cast picks them out. The event still goes on to the button, which needs it to come up
        // again.
        if (auto *button = qobject_cast<QToolButton *>(watched)) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint point = mouse->position().toPoint();
            const Qt::KeyboardModifiers modifiers = mouse->modifiers();
            Run([this, button, modifiers, point] { StretchButtonMouseUp(button, modifiers, point); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- opening ----

void Tpreviewfm::FormCreate()
{
    // This comes first because it sets the starting values and gives the shared printer the
    // document's print mode before the pages are laid out for that printer.
    InitPreview();
    // Without a printer the layout step is left out, but the pages are still rebuilt.
    if (TLcPrinter *printer = SharedPrinter())
        LayoutPages(*printer);
    RebuildPages();
}

void Tpreviewfm::InitPreview()
{
    // Groups count from 0, while the page list shows rows from 1.
    m_shownGroup = 0;
    // One row per group matches the paging check box, which BuildControls leaves checked.
    m_rowsPerGroup = 1;
    m_leftOffset = 50.0;
    m_topOffset = 20.0;
    m_gap = 10.0;
    m_displayRatio = 1.0;
    // Widgets paint double-buffered on this platform already.
    m_mainWindow.FillRulerStepCombo(m_cbbScalestep);
    LcPrintDevMode mode;
    m_document.GetPrintDevMode(mode);
    if (TLcPrinter *printer = SharedPrinter())
        printer->WriteDevMode(mode);
}

void Tpreviewfm::Relayout()
{
    // A call made while m_building is set is dropped, not put off. The paging commands keep to the
    // same rule.
    if (m_building)
        return;
    if (TLcPrinter *printer = SharedPrinter())
        LayoutPages(*printer);
    // The pages are rebuilt before the paint box is sized, and the repaint comes last so that it
    // shows the finished state.
    RebuildPages();
    SizePaintBox();
    m_prePaintbox->update();
}

// ---- scrolling and the display ratio ----

void Tpreviewfm::preScboxResize()
{
    const int width = m_preScbox->width();
    const int height = m_preScbox->height();
    // Each bar stops short of the corner by the thickness of the other, so they do not overlap:
    // 800 pixels of width and a vertical bar of 17 leave 783 for the horizontal one. The lower
    // bound of 0 covers an area smaller than a bar.
    const int across = m_Scrlbr_V->sizeHint().width();
    const int down = m_Scrlbr_H->sizeHint().height();
    // The bars lie over the edges of the page surface, which scrolls by pixel under them.
    m_Scrlbr_H->setGeometry(0, height - down, std::max(0, width - across), down);
    m_Scrlbr_V->setGeometry(width - across, 0, across, std::max(0, height - down));
    // The paint box is a sibling of the bars, so they are raised to keep the pages from covering
    // them.
    m_Scrlbr_H->raise();
    m_Scrlbr_V->raise();
    SizePaintBox();
}

void Tpreviewfm::preScboxMouseWheel(bool down)
{
    // The bar keeps the position within its range.
    m_Scrlbr_V->setValue(m_Scrlbr_V->value() + (down ? WheelStep : -WheelStep));
    // At the end of its range the bar's value does not change and no signal comes, so the position
    // is also set directly from the value the bar accepted.
    m_prePaintbox->move(m_prePaintbox->x(), -m_Scrlbr_V->value());
}

void Tpreviewfm::cbbviewbiliChange()
{
    // Takes the focus off the list, so that later key presses do not change the ratio.
    m_preScbox->setFocus();
    const double oldRatio = m_displayRatio;
    const QString text = m_cbbviewbili->currentText();
    bool ok = false;
    // Drops the percent sign: "150%" is read as 150 and gives a ratio of 1.5.
    const double percent = text.left(text.size() - 1).toDouble(&ok);
    // Written this way, the test also rejects a value that is not a number. It keeps the ratio
    // above zero, which the division by the old ratio at the next change relies on.
    if (!ok || !(percent > 0.0))
        return;
    // The positions as they were: a shrinking paint box narrows the bars' ranges first.
    const int horizontal = m_Scrlbr_H->value();
    const int vertical = m_Scrlbr_V->value();
    m_displayRatio = percent / 100.0;
    SizePaintBox();
    // Scaling by the change of ratio keeps about the same part of the pages in view: going from
    // 100% to 150%, position 200 becomes 300. The bar limits the result to its new range.
    m_Scrlbr_H->setValue(int(horizontal * m_displayRatio / oldRatio));
    m_Scrlbr_V->setValue(int(vertical * m_displayRatio / oldRatio));
    m_prePaintbox->move(-m_Scrlbr_H->value(), -m_Scrlbr_V->value());
    m_prePaintbox->update();
}

// ---- paging ----

void Tpreviewfm::chkPageingYClick()
{
    if (m_building)
        return;
    const bool paging = m_chkPageingY->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *> {m_cbbPageNumY, m_btnNextPage, m_btnPrePage, m_btnPrtCurPage})
        control->setEnabled(paging);
    // With paging on, each page row is a group of its own. With it off, all rows form one group:
    // five rows then give one group of five.
    m_rowsPerGroup = paging ? 1 : m_pageRows;
    // An index from the old grouping may not fit the new one, so the view starts again at the
    // first group.
    m_shownGroup = 0;
    RebuildPages();
    SizePaintBox();
    m_prePaintbox->update();
}

void Tpreviewfm::cbbPageNumYDropDown()
{
    // The list is refilled at each opening because the number of page rows can change with the
    // layout. Clearing and filling move the current index, but only `activated` is connected, so
    // the shown group stays.
    m_cbbPageNumY->clear();
    for (int row = 1; row <= m_pageRows; ++row)
        m_cbbPageNumY->addItem(QString::number(row));
}

void Tpreviewfm::cbbPageNumYChange()
{
    if (m_building)
        return;
    bool ok = false;
    const int chosen = m_cbbPageNumY->currentText().toInt(&ok);
    // Rows in the list start at 1 and groups at 0, so choosing 3 shows group 2. Text that is not a
    // number gives m_shownGroup + 1 - 1 and so keeps the current group.
    m_shownGroup = (ok ? chosen : m_shownGroup + 1) - 1;
    RebuildPages();
    m_prePaintbox->update();
}

void Tpreviewfm::btnNextPageClick()
{
    if (m_building)
        return;
    // The last group is m_pageRows - 1: with five rows, group 4 is not passed.
    if (m_shownGroup < m_pageRows - 1) {
        ++m_shownGroup;
        RebuildPages();
        m_prePaintbox->update();
    }
    // The list is bounded by its own count, not by the page rows, so the index does not run past
    // the entries it holds at the moment.
    if (m_cbbPageNumY->currentIndex() < m_cbbPageNumY->count() - 1)
        m_cbbPageNumY->setCurrentIndex(m_cbbPageNumY->currentIndex() + 1);
}

void Tpreviewfm::btnPrePageClick()
{
    if (m_building)
        return;
    if (m_shownGroup > 0) {
        --m_shownGroup;
        RebuildPages();
        m_prePaintbox->update();
    }
    if (m_cbbPageNumY->currentIndex() > 0)
        m_cbbPageNumY->setCurrentIndex(m_cbbPageNumY->currentIndex() - 1);
}

// ---- print scale, time scale and chart height ----

void Tpreviewfm::btnNormaScaleClick()
{
    // The change is made on a copy of the style, so its other fields keep their values, and
    // nothing takes effect until SetShowStyle writes it back.
    TPertShowStyle style = m_document.PertgraSetRef().GetShowStyle();
    style.PrintScaleX = 100;
    style.PrintScaleY = 100;
    m_document.PertgraSetRef().SetShowStyle(style);
    Relayout();
}

void Tpreviewfm::SpeedButton6Click()
{
    m_document.IncreasePrintScale(2);
    // A different print scale changes how much fits on a page, so the pages are laid out again and
    // not just repainted.
    Relayout();
}

void Tpreviewfm::SpeedButton7Click()
{
    m_document.DecreasePrintScale(2);
    Relayout();
}

void Tpreviewfm::StretchButtonMouseUp(QToolButton *button, Qt::KeyboardModifiers shift, QPoint point)
{
    TPertMainfmCtr &controller = m_mainWindow.GetController();
    // The button decides the operation. Only the horizontal pair passes on the pointer position,
    // and a button that is none of the four returns before the new layout.
    if (button == m_Addxbut)
        controller.StretchTimeScale(button, shift, point.x(), point.y());
    else if (button == m_Lessxbut)
        controller.CompressTimeScale(button, shift, point.x(), point.y());
    else if (button == m_Addybut)
        controller.GrowChartHeight(shift);
    else if (button == m_Lessy)
        controller.ShrinkChartHeight(shift);
    else
        return;
    Relayout();
}

void Tpreviewfm::cbbScalestepCloseUp()
{
    m_mainWindow.GetController().SetRulerStep(m_cbbScalestep);
    Relayout();
}

// ---- output ----

void Tpreviewfm::printerbutClick()
{
    m_mainWindow.GetController().Print();
}

void Tpreviewfm::btnPrtCurPageClick()
{
    if (TLcPrinter *printer = SharedPrinter())
        m_document.Print(*printer, m_shownGroup, m_shownGroup);
}

void Tpreviewfm::PrintadjbutClick()
{
    // The pages are laid out again only if the settings call returns true; otherwise the preview
    // stays as it is.
    if (m_mainWindow.ShowPageSettings(8))
        Relayout();
}

void Tpreviewfm::btnSaveToPicClick()
{
    m_mainWindow.GetController().ExportPicture();
    // The active window is recalculated after the export whatever its outcome, provided there is
    // such a window.
    if (Tpertfm *window = m_mainWindow.GetActiveProjectWindow())
        window->RecalculateAndRefresh();
}

void Tpreviewfm::closebutClick()
{
    close();
}
