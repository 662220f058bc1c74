#include "dialogs/settings/Pertsetfm.h"

#include "dialogs/settings/NumberRangeValidator.h"
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/PertsetExplainPage.h"
#include "dialogs/settings/PertsetPageControls.h"
#include "foundation/LcNumbers.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/LcShape.h"
#include "foundation/widgets/StringGridView.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "render/Pertgrid.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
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
    : Tpertsetfm(owner, QChar(), nullptr)
{ }

Tpertsetfm::Tpertsetfm(QWidget *owner, QChar page, Tpertgra *document, TStepTrace trace)
    : QDialog(owner)
    , m_document(document)
    , pertsetpage(new QTabWidget(this))
    , m_controller(std::make_unique<TPertSetfmCtr>())
    , NetworkPage(*new TPertsetPertPage(*this))
    , TimePage(*new TPertsetTimePage(document, NetworkPage))
    , ResPage(*new TPertsetResPage(document))
    , GanttPage(*new TPertsetGanttPage(this, *m_controller, document))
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

    pertsetpage->setObjectName(QStringLiteral("pertsetpage"));
    // Every page's caption shows: the form grows to the tabs' width.
    pertsetpage->tabBar()->setUsesScrollButtons(false);
    for (int i = 0; i < PageCount; ++i) {
        if (i == perttab)
            m_pages[size_t(i)] = &NetworkPage;
        else if (i == hdttab)
            m_pages[size_t(i)] = &GanttPage;
        else if (i == Timetab)
            m_pages[size_t(i)] = &TimePage;
        else if (i == XielvgraTab)
            m_pages[size_t(i)] = SlopePage = new TPertsetSlopePage(this);
        else if (i == restab)
            m_pages[size_t(i)] = &ResPage;
        else if (i == printtab)
            m_pages[size_t(i)] = PrintPage = new TPertsetPrintPage(m_document);
        else
            m_pages[size_t(i)] = new QWidget;
        QWidget *sheet = m_pages[size_t(i)];
        sheet->setObjectName(QLatin1String(PageNames[size_t(i)]));
    }
    // The number boxes the check on OK reads, in its order.
    const TPertsetPertPage &network = NetworkPage;
    m_requiredBoxes = {
        network.arrayfenzuwidthedit,
        network.pencriticaledit,
        network.pengeneraledit,
        network.pentimedicedit,
        network.penfuzhuedit,
        network.penguaqiedit,
        network.topframeedit,
        network.bottomframeedit,
        network.rightframeedit,
        network.nametoscaleinvedit,
        PrintPage->topintervaledit,
        PrintPage->leftintervaledit,
        GanttPage.ganttnametoscaleinvedit,
        PrintPage->ganttleftintervaledit,
        PrintPage->gantttopintervaledit,
        GanttPage.ganttrightframeedit,
        AddNumberBox(tuzhutab, "editexplainleft", QStringLiteral("左边距"), QStringLiteral("20")),
        AddNumberBox(tuzhutab, "editexplainright", QStringLiteral("右边距"), QStringLiteral("20")),
        AddNumberBox(tuzhutab, "editexplainwidth", QStringLiteral("宽"), QStringLiteral("300")),
        AddNumberBox(tuzhutab, "editexplainheight", QStringLiteral("高"), QStringLiteral("150")),
    };
    m_wholeNumberBoxes = {
        network.vertex_r_xedit,
        network.vertex_r_yedit,
        PrintPage->printbilixedit,
        PrintPage->printbiliyedit,
        network.scalenamewidthedit,
    };
    BuildExplainPage();
    // The Gantt and column pages join the focus chain last, so that Tab reaches OK and
    // Cancel after the other pages' controls and, on these two, where it always has.
    for (const int i : {perttab, Timetab, XielvgraTab, restab, tuzhutab, printtab, hdttab, tabganttcontent}) {
        // The tab widget shows the first page it takes: a page's layout waits for the
        // form to be shown, so that nothing is laid out at a size the page never has.
        QWidget *sheet = m_pages[size_t(i)];
        QLayout *rows = sheet->layout();
        if (rows)
            rows->setEnabled(false);
        pertsetpage->insertTab(i, sheet, PageCaptions()[size_t(i)]);
        if (rows)
            rows->setEnabled(true);
    }

    const TOkCancelButtons buttons = LayOutWithOkCancel(this, pertsetpage, "okbtn", "cancalbtn");
    okbtn = buttons.ok;
    cancalbtn = buttons.cancel;
    // Tab on the Gantt page goes from its two gap boxes to OK and Cancel, then on to the page's other controls.
    setTabOrder(GanttPage.ganttrightframeedit, okbtn);
    setTabOrder(okbtn, cancalbtn);
    LinkColorSchemes();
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
    return AddCaptionedBox(m_pages[size_t(page)], name, caption, designed);
}

void Tpertsetfm::LinkColorSchemes()
{
    NetworkPage.OnSchemeShown = [this](bool print) { GanttPage.chkShowprtcl->setChecked(print); };
    NetworkPage.OnBackColorShown = [this](std::int32_t color) { GanttPage.clboxGanttBack->SetSelected(color); };
    // Checking a radio button runs its own switch.
    GanttPage.OnSchemeChosen = [this](bool print) { (print ? NetworkPage.printrdb : NetworkPage.displayrdb)->setChecked(true); };
    GanttPage.OnBackColorChosen = [this](std::int32_t color) { NetworkPage.clboxPertback->SetSelected(color); };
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
    if (!m_document)
        return;
    Tpertgra &document = *m_document;
    RunSteps({
        {"LoadNetworkPage",
            [&] {
                NetworkPage.Load(document);
                GanttPage.LoadTitle(document);
                LoadGanttColumns();
            }},
        {"LoadNetworkDrawOptions", [&] { NetworkPage.LoadDrawOptions(document); }},
        {"LoadGanttPaging", [&] { GanttPage.Load(document); }},
        {"LoadPageSettings", [&] { m_controller->LoadPageSettings(*this, document); }},
        {"LoadTimeSettings", [&] { TimePage.Load(document); }},
        {"LoadResourceChartSettings", [&] { ResPage.Load(document); }},
        {"LoadExplanationBlock", [&] { m_controller->LoadExplanationBlock(*this, document); }},
        {"LoadSlopeChartSettings", [&] { m_controller->LoadSlopeChartSettings(*this, document); }},
        {"LoadShowTopScale", [&] { TimePage.LoadShowTopScale(); }},
    });
}

void Tpertsetfm::RunSteps(std::initializer_list<TStep> steps)
{
    for (const auto &[name, step] : steps)
        RunStep(QLatin1String(name), step);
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
    const auto checkPages = [&bad, &message](std::initializer_list<const TPertsetPage *> pages) {
        for (const TPertsetPage *page : pages)
            if (!bad)
                bad = page->Check(message);
    };
    // The ranges in the pages' order: the network, resource and Gantt pages' own, the
    // ones the form keeps for the explanation page, then the slope and print pages' own.
    checkPages({&NetworkPage, &ResPage, &GanttPage});
    if (const TNumberRange *range = bad ? nullptr : FirstBrokenRange(m_numberRanges)) {
        bad = range->box;
        message = range->Message();
    }
    checkPages({SlopePage, PrintPage});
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
    Tpertgra &document = *m_document;
    RunSteps({
        {"StoreNetworkPage", [&] { NetworkPage.Store(document); }},
        {"StoreGanttTitleAndColumns", [&] { StoreGanttTitleAndColumns(); }},
        {"StoreGanttPaging", [&] { GanttPage.Store(document); }},
        {"StoreNetworkDrawOptions", [&] { NetworkPage.StoreDrawOptions(document); }},
        {"StoreTimeSettings", [&] { TimePage.Store(document); }},
        {"StoreResourceChartSettings", [&] { ResPage.Store(document); }},
        {"StorePageSettings", [&] { m_controller->StorePageSettings(*this, document); }},
        {"StoreExplanationBlock", [&] { m_controller->StoreExplanationBlock(*this, document); }},
        {"StoreSlopeChartSettings", [&] { m_controller->StoreSlopeChartSettings(*this, document); }},
        {"StoreShowTopScale", [&] { TimePage.StoreShowTopScale(); }},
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
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}
