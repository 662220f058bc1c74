#include "dialogs/settings/Pertsetfm.h"

#include "dialogs/settings/NumberRangeValidator.h"
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/PertsetExplainPage.h"
#include "foundation/LcNumbers.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/LcShape.h"
#include "foundation/widgets/StringGridView.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "render/Pertgrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

constexpr std::array<const char *, Tpertsetfm::PageCount> PageNames {
    "perttab", "hdttab", "tabganttcontent", "Timetab", "XielvgraTab", "restab", "tuzhutab", "printtab"};

const std::array<QString, Tpertsetfm::PageCount> &PageCaptions()
{
    static const std::array<QString, Tpertsetfm::PageCount> captions {QStringLiteral(" 网络图属性"),
        QStringLiteral("横道图属性"), QStringLiteral("横道图列设置"), QStringLiteral("时间与标尺"),
        QStringLiteral("斜率图设置"), QStringLiteral("绘制资源图"), QStringLiteral("图注说明"),
        QStringLiteral("打印设置")};
    return captions;
}

} // namespace

Tpertsetfm::Tpertsetfm(QWidget *owner)
    : QDialog(owner)
    , m_controller(std::make_unique<TPertSetfmCtr>())
{
    BuildControls();
}

Tpertsetfm::Tpertsetfm(QWidget *owner, QChar page, Tpertgra *document, TStepTrace trace)
    : QDialog(owner)
    , m_document(document)
    , m_trace(std::move(trace))
{
    BuildControls();
    ChoosePage(page);
    FormCreate();
}

Tpertsetfm::~Tpertsetfm()
{
    FormDestroy();
}

void Tpertsetfm::FormDestroy()
{
    m_controller.reset();
}

void Tpertsetfm::BuildControls()
{
    setObjectName(QStringLiteral("pertsetfm"));
    setWindowTitle(QStringLiteral("属性设置"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    pertsetpage = new QTabWidget(this);
    pertsetpage->setObjectName(QStringLiteral("pertsetpage"));
    // Every page's caption shows: the form grows to the tabs' width.
    pertsetpage->tabBar()->setUsesScrollButtons(false);
    for (int i = 0; i < PageCount; ++i) {
        if (i == XielvgraTab) {
            SlopePage = new TPertsetSlopePage(this);
            m_checkedPages.push_back(SlopePage);
            m_pages[size_t(i)] = SlopePage;
        } else if (i == printtab) {
            PrintPage = new TPertsetPrintPage(m_document);
            m_checkedPages.push_back(PrintPage);
            m_pages[size_t(i)] = PrintPage;
        } else
            m_pages[size_t(i)] = new QWidget;
        m_pages[size_t(i)]->setObjectName(QLatin1String(PageNames[size_t(i)]));
        pertsetpage->addTab(m_pages[size_t(i)], PageCaptions()[size_t(i)]);
    }

    // The number boxes the check on OK reads, in its order.
    const QString zero = QStringLiteral("0");
    m_requiredBoxes = {
        AddNumberBox(perttab, "arrayfenzuwidthedit", QStringLiteral("区域说明宽度："), zero),
        AddNumberBox(perttab, "pencriticaledit", QStringLiteral("关键工作"), zero),
        AddNumberBox(perttab, "pengeneraledit", QStringLiteral("一般工作"), zero),
        AddNumberBox(perttab, "pentimedicedit", QStringLiteral("时差线"), zero),
        AddNumberBox(perttab, "penfuzhuedit", QStringLiteral("辅助工作"), zero),
        AddNumberBox(perttab, "penguaqiedit", QStringLiteral("挂起工作"), zero),
        AddNumberBox(perttab, "topframeedit", QStringLiteral("上边框"), zero),
        AddNumberBox(perttab, "bottomframeedit", QStringLiteral("下边框"), zero),
        AddNumberBox(perttab, "rightframeedit", QStringLiteral("右边框"), zero),
        AddNumberBox(perttab, "nametoscaleinvedit", QStringLiteral("标题与边框间距："), zero),
        PrintPage->topintervaledit,
        PrintPage->leftintervaledit,
        AddNumberBox(hdttab, "ganttnametoscaleinvedit", QStringLiteral("标题与边框间距："), zero),
        PrintPage->ganttleftintervaledit,
        PrintPage->gantttopintervaledit,
        AddNumberBox(hdttab, "ganttrightframeedit", QStringLiteral("图与右边框距："), zero),
        AddNumberBox(tuzhutab, "editexplainleft", QStringLiteral("左边距"), QStringLiteral("20")),
        AddNumberBox(tuzhutab, "editexplainright", QStringLiteral("右边距"), QStringLiteral("20")),
        AddNumberBox(tuzhutab, "editexplainwidth", QStringLiteral("宽"), QStringLiteral("300")),
        AddNumberBox(tuzhutab, "editexplainheight", QStringLiteral("高"), QStringLiteral("150")),
    };
    m_wholeNumberBoxes = {
        AddNumberBox(perttab, "vertex_r_xedit", QStringLiteral("节点半径:X"), zero),
        AddNumberBox(perttab, "vertex_r_yedit", QStringLiteral("Y"), zero),
        PrintPage->printbilixedit,
        PrintPage->printbiliyedit,
        AddNumberBox(perttab, "scalenamewidthedit", QStringLiteral("左边框"), zero),
    };

    QWidget *network = m_pages[perttab];
    projectnameedit = Named(new QPlainTextEdit(network), "projectnameedit");
    displayrdb = Named(new QRadioButton(QStringLiteral("屏幕色显示"), network), "displayrdb");
    printrdb = Named(new QRadioButton(QStringLiteral("打印色显示"), network), "printrdb");
    lblPertback = Named(new QLabel(QStringLiteral("背景色"), network), "lblPertback");
    clboxPertback = Named(new TLcColorBox(network), "clboxPertback");

    BuildNetworkPage();
    BuildTimePage();
    BuildResourcePage();
    BuildExplainPage();

    const TOkCancelButtons buttons = LayOutWithOkCancel(this, pertsetpage, "okbtn", "cancalbtn");
    okbtn = buttons.ok;
    cancalbtn = buttons.cancel;
    BuildGanttPage();
    // Margins and offsets are stored as whole millimetres: any other text is refused on OK.
    m_wholeNumberBoxes.insert(m_wholeNumberBoxes.end(),
        {PrintPage->topintervaledit, PrintPage->leftintervaledit, PrintPage->ganttleftintervaledit,
            PrintPage->gantttopintervaledit, PrintPage->edtPrtleftinv, PrintPage->edtPrttopinv,
            PrintPage->edtPrtrightinv, PrintPage->edtPrtbotinv});
    BuildColumnsPage();
    InstallFormFilters();
    BuildNumberRanges();
    // The pages take the room their rows need at the program's fonts, never less than the form's designed size.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(694, 480)));
    resize(minimumSize());
    connect(okbtn, &QPushButton::clicked, this, &Tpertsetfm::okbtnClick);
    connect(cancalbtn, &QPushButton::clicked, this, &Tpertsetfm::cancalbtnClick);
}

QLineEdit *Tpertsetfm::AddNumberBox(Page page, const char *name, const QString &caption, const QString &designed)
{
    // The page's own layout places the box; its caption goes with it as its buddy.
    QWidget *sheet = m_pages[size_t(page)];
    auto *box = Named(new QLineEdit(designed, sheet), name);
    // Room for a few digits at the program's font, not the row's whole width.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    auto *label = new QLabel(caption, sheet);
    label->setBuddy(box);
    m_boxesOnPage[size_t(page)].push_back(box);
    return box;
}

QLabel *Tpertsetfm::CaptionOf(const QLineEdit *box) const
{
    for (QLabel *label : box->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == box)
            return label;
    return nullptr;
}

void Tpertsetfm::AddLabelledBox(QGridLayout &grid, QLineEdit *box, int row, int col) const
{
    grid.addWidget(CaptionOf(box), row, col);
    grid.addWidget(box, row, col + 1);
}

QLineEdit *Tpertsetfm::NumberBox(const char *name) const
{
    return findChild<QLineEdit *>(QLatin1String(name));
}

void Tpertsetfm::ChoosePage(QChar page)
{
    int index = perttab;
    if (m_document) {
        const TViewMode viewMode = m_document->GetViewMode();
        if (viewMode == TViewMode::Gantt)
            index = hdttab;
        else if (viewMode == TViewMode::SlopeChart)
            index = XielvgraTab;
        else if (viewMode == TViewMode::ResourceChart)
            index = restab;
    }
    switch (page.unicode()) {
    case u'c': index = tabganttcontent; break;
    case u'h': index = hdttab; break;
    case u'p': index = printtab; break;
    case u'r': index = restab; break;
    case u't': index = Timetab; break;
    case u'w': index = perttab; break;
    case u'x': index = XielvgraTab; break;
    default: break;
    }
    pertsetpage->setCurrentIndex(index);
}

void Tpertsetfm::RunStep(const QString &name, const std::function<void()> &step)
{
    if (m_trace)
        m_trace(name);
    step();
}

void Tpertsetfm::FormCreate()
{
    m_controller = std::make_unique<TPertSetfmCtr>();
    if (!m_document)
        return;
    // Loading sets the pickers; only the user's changes move the other one.
    const QScopedValueRollback quiet(m_pickersQuiet, true);
    TakeColourCopies();
    RunStep(QStringLiteral("LoadNetworkPage"), [this] { LoadNetworkPage(); });
    ShowColourScheme();
    RunControllerSteps({
        {"LoadNetworkDrawOptions", &TPertSetfmCtr::LoadNetworkDrawOptions},
        {"LoadGanttPaging", &TPertSetfmCtr::LoadGanttPaging},
        {"LoadPageSettings", &TPertSetfmCtr::LoadPageSettings},
        {"LoadTimeSettings", &TPertSetfmCtr::LoadTimeSettings},
        {"LoadResourceChartSettings", &TPertSetfmCtr::LoadResourceChartSettings},
        {"LoadExplanationBlock", &TPertSetfmCtr::LoadExplanationBlock},
        {"LoadSlopeChartSettings", &TPertSetfmCtr::LoadSlopeChartSettings},
        {"LoadShowTopScale", &TPertSetfmCtr::LoadShowTopScale},
    });
}

void Tpertsetfm::RunControllerSteps(std::initializer_list<TControllerStep> steps)
{
    for (const auto &[name, step] : steps)
        RunStep(QLatin1String(name), [this, step = step] { (m_controller.get()->*step)(*this, *m_document); });
}

void Tpertsetfm::TakeColourCopies()
{
    const ::pertgra record = m_document->GetPertgraRecord();
    ScreenColorStyle = record.screenColorStyle;
    PrintColorStyle = record.printColorStyle;
    AuxiliaryScreenColor = m_document->GetAuxiliaryWorkColor(0);
    AuxiliaryPrintColor = m_document->GetAuxiliaryWorkColor(6);
    SuspendedScreenColor = m_document->GetSuspendedWorkColor(0);
    SuspendedPrintColor = m_document->GetSuspendedWorkColor(6);
    TitleScreenColor = record.titleScreenColor;
    TitlePrintColor = record.titlePrintColor;
    WorkNameScreenColor = record.workFontScreenColor;
    WorkNamePrintColor = record.workFontPrintColor;
    if (const Tpertgrid *frame = m_document->GetCurrentGrid()) {
        FrameScreenColors = frame->GetScreenColors();
        FramePrintColors = frame->GetPrintColors();
    }
}

void Tpertsetfm::ShowColourScheme()
{
    // Checking the print scheme runs its switch; the screen scheme is already shown.
    if (m_document->IsPrintColorDisplay()) {
        printrdb->setChecked(true);
        return;
    }
    displayrdb->setChecked(true);
    clboxPertback->setVisible(true);
    lblPertback->setEnabled(true);
    GanttPage.chkShowprtcl->setChecked(false);
}

void Tpertsetfm::BuildNumberRanges()
{
    // Widths, margins and sizes the drawings can live with; names as the pages make them.
    const struct
    {
        const char *name;
        double low, high;
        bool whole;
    } ranges[] = {
        {"arrayfenzuwidthedit", 0, 1000, false},
        {"pencriticaledit", 0, 20, false},
        {"pengeneraledit", 0, 20, false},
        {"pentimedicedit", 0, 20, false},
        {"penfuzhuedit", 0, 20, false},
        {"penguaqiedit", 0, 20, false},
        {"topframeedit", 0, 500, false},
        {"bottomframeedit", 0, 500, false},
        {"rightframeedit", 0, 500, false},
        {"nametoscaleinvedit", 0, 500, false},
        {"ganttnametoscaleinvedit", 0, 500, false},
        {"ganttrightframeedit", 0, 500, false},
        {"vertex_r_xedit", 0, 100, true},
        {"vertex_r_yedit", 0, 100, true},
        {"scalenamewidthedit", 0, 1000, true},
        {"resheightedit", 1, 1000, false},
        {"resnuminvedit", 1, 100, true},
        {"editexplainleft", 0, 1000, true},
        {"editexplainright", 0, 1000, true},
        {"editexplainwidth", 1, 2000, true},
        {"editexplainheight", 1, 2000, true},
        {"edtTuliwidth", 0, 2000, false},
        {"edtTuliheight", 0, 2000, false},
        {"edtTitlebarwidth1", 0, 2000, false},
        {"edtTitlebarwidth", 0, 2000, false},
    };
    for (const auto &range : ranges)
        if (auto *box = findChild<QLineEdit *>(QLatin1String(range.name))) {
            m_numberRanges.push_back({box, range.low, range.high, range.whole});
            // The box takes no number beyond its range while it is typed; a text set by
            // the program is still checked on OK.
            box->setValidator(new TNumberRangeValidator(range.low, range.high, range.whole, box));
        }
}

bool Tpertsetfm::HasInvalidInput()
{
    QLineEdit *bad = nullptr;
    for (QLineEdit *box : m_requiredBoxes)
        if (!bad && box->text().isEmpty())
            bad = box;
    for (QLineEdit *box : m_wholeNumberBoxes)
        if (!bad && !IsIntegerText(box->text()))
            bad = box;
    for (QLineEdit *box : m_numberBoxes)
        if (!bad && !IsNumberText(box->text()))
            bad = box;
    QString message = QStringLiteral("请输入一个数字");
    if (const TNumberRange *range = bad ? nullptr : FirstBrokenRange(m_numberRanges)) {
        bad = range->box;
        message = range->Message();
    }
    for (const TPertsetPage *page : m_checkedPages)
        if (!bad)
            bad = page->Check(message);
    if (!bad)
        return false;
    FocusNumberBox(bad);
    notify::showMessage(message);
    return true;
}

void Tpertsetfm::okbtnClick()
{
    if (HasInvalidInput())
        return;
    if (!m_document) {
        done(QDialog::Accepted);
        return;
    }
    RunStep(QStringLiteral("StoreNetworkPage"), [this] { StoreNetworkPage(); });
    RunStep(QStringLiteral("StoreGanttTitleAndColumns"), [this] { StoreGanttTitleAndColumns(); });
    RunControllerSteps({
        {"StoreGanttPaging", &TPertSetfmCtr::StoreGanttPaging},
        {"StoreNetworkDrawOptions", &TPertSetfmCtr::StoreNetworkDrawOptions},
        {"StoreTimeSettings", &TPertSetfmCtr::StoreTimeSettings},
        {"StoreResourceChartSettings", &TPertSetfmCtr::StoreResourceChartSettings},
        {"StorePageSettings", &TPertSetfmCtr::StorePageSettings},
        {"StoreExplanationBlock", &TPertSetfmCtr::StoreExplanationBlock},
        {"StoreSlopeChartSettings", &TPertSetfmCtr::StoreSlopeChartSettings},
        {"StoreShowTopScale", &TPertSetfmCtr::StoreShowTopScale},
    });
    m_document->SetModified(true);
    done(QDialog::Accepted);
}

void Tpertsetfm::cancalbtnClick()
{
    reject();
}

// The page steps: each page's own code loads and stores its controls here.

void Tpertsetfm::InstallFormFilters()
{
    // The form sees every wheel turn first, as a form that handles the wheel itself.
    for (QWidget *widget : findChildren<QWidget *>())
        if (widget->window() == this)
            widget->installEventFilter(this);
}

bool Tpertsetfm::FormMouseWheel()
{
    return true;
}

bool Tpertsetfm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        return FormMouseWheel();
    case QEvent::KeyPress:
        if (watched == ColumnsPage.sgGanttShowcolView) {
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            if (typed.size() != 1 || (!typed[0].isPrint() && typed[0] != QChar(u'\b')))
                break;
            // Width cells take number keys; every other typed key is dropped.
            sgGanttShowcolKeyPress(typed[0]);
            return true;
        }
        break;
    case QEvent::FocusOut:
        if (watched == ColumnsPage.mmoGanttShowName)
            mmoGanttShowNameExit();
        break;
    case QEvent::MouseMove:
    case QEvent::Enter:
        if (auto *shape = qobject_cast<TLcShape *>(watched); shape && IsBarStyleShape(*shape))
            CriganttbsshpMouseMove(*shape);
        break;
    case QEvent::Leave:
        if (auto *shape = qobject_cast<TLcShape *>(watched); shape && IsBarStyleShape(*shape))
            CriganttbsshpMouseLeave(*shape);
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

bool Tpertsetfm::IsBarStyleShape(const TLcShape &shape) const
{
    if (&shape == GanttPage.actual.fill)
        return true;
    return std::any_of(GanttPage.bars.begin(), GanttPage.bars.end(),
        [&shape](const TGanttBarControls &bar) { return bar.fill == &shape; });
}
