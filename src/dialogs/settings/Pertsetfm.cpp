/*
 * Builds the tabbed settings dialog and carries settings between one document and its eight pages.
 * Construction makes the pages and tabs, picks the opening tab, then runs the named load steps; OK
 * runs the checks and, if they pass, the named store steps. Both sequences go through RunSteps and
 * RunStep, which tell the optional trace. A null document is allowed: loading and storing are then
 * skipped.
 */
#include "dialogs/settings/Pertsetfm.h"

#include "dialogs/NumberRange.h"
#include "dialogs/settings/PertSetfmCtr.h"
#include "foundation/LcNumbers.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcColorBox.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QCheckBox>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Indexed by Page, like PageCaptions and m_pages, so a new or moved tab has to change in all of
// them together.
constexpr std::array<const char *, Tpertsetfm::PageCount> PageNames {
    "perttab", "hdttab", "tabganttcontent", "Timetab", "XielvgraTab", "restab", "tuzhutab", "printtab"};

// The captions sit in a function-local static, so the strings are built on the first call and not
// while the program starts.
const std::array<QString, Tpertsetfm::PageCount> &PageCaptions()
{
    static const std::array<QString, Tpertsetfm::PageCount> captions {QStringLiteral(" 网络图属性"),
        QStringLiteral("横道图属性"), QStringLiteral("横道图列设置"), QStringLiteral("时间与标尺"),
        QStringLiteral("斜率图设置"), QStringLiteral("绘制资源图"), QStringLiteral("图注说明"),
        QStringLiteral("打印设置")};
    return captions;
}

} // namespace

// The null letter matches no case in ChoosePage and the null document makes FormCreate return
// early, so the form opens on the first tab with nothing loaded.
Tpertsetfm::Tpertsetfm(QWidget *owner)
    : Tpertsetfm(owner, QChar(), nullptr)
{ }

// Members are initialised in the order the header declares them, not in the order of this list:
// NetworkPage has to precede TimePage, which takes it, and the controller has to precede the Gantt
// and explanation pages. m_trace comes after the pages, so the step runner handed to ExplainPage
// must not be called from that page's constructor.
Tpertsetfm::Tpertsetfm(QWidget *owner, QChar page, Tpertgra *document, TStepTrace trace)
    : QDialog(owner)
    , m_document(document)
    , pertsetpage(new QTabWidget(this))
    , m_controller(std::make_unique<TPertSetfmCtr>())
    , NetworkPage(*new TPertsetPertPage(*this))
    , TimePage(*new TPertsetTimePage(document, NetworkPage))
    , ResPage(*new TPertsetResPage(document))
    , GanttPage(*new TPertsetGanttPage(this, *m_controller, document))
    , ColumnsPage(*new TPertsetColumnsPage(document))
    , ExplainPage(*new TPertsetExplainPage(*m_controller, document,
          [this](const QString &name, const std::function<void()> &step) { RunStep(name, step); }))
    , m_trace(std::move(trace))
{
    // BuildControls has to run first: ChoosePage needs the tabs in place, and FormCreate goes
    // through SlopePage and PrintPage, which are null until then.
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
    // Runs before the base class deletes the child pages, so a page's destructor must not use the
    // controller. After this Controller() has nothing to return; a second call does no harm.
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
    // These two pages are made here and not in the initialiser list, and the page and box lists
    // below dereference them.
    SlopePage = new TPertsetSlopePage(this);
    PrintPage = new TPertsetPrintPage(m_document);
    // The position in this array is the Page value: the name, the caption and the tab index are
    // all looked up by it.
    m_pages = {&NetworkPage, &GanttPage, &ColumnsPage, &TimePage, SlopePage, &ResPage, &ExplainPage, PrintPage};
    for (int i = 0; i < PageCount; ++i)
        m_pages[size_t(i)]->setObjectName(QLatin1String(PageNames[size_t(i)]));
    // The number boxes the check on OK reads, in its order.
    const TPertsetPertPage &network = NetworkPage;
    // Some boxes, such as topintervaledit, stand both here and in the whole-number list: the first
    // catches an empty box, the second one with the wrong text.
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
        ExplainPage.editexplainleft,
        ExplainPage.editexplainright,
        ExplainPage.editexplainwidth,
        ExplainPage.editexplainheight,
    };
    // The explanation block's place and size, and the print margins and offsets, are
    // stored as whole numbers: any other text is refused on OK, so that storing cannot
    // stop half way.
    m_wholeNumberBoxes = {
        network.vertex_r_xedit,
        network.vertex_r_yedit,
        PrintPage->printbilixedit,
        PrintPage->printbiliyedit,
        network.scalenamewidthedit,
        ExplainPage.editexplainleft,
        ExplainPage.editexplainright,
        ExplainPage.editexplainwidth,
        ExplainPage.editexplainheight,
        PrintPage->topintervaledit,
        PrintPage->leftintervaledit,
        PrintPage->ganttleftintervaledit,
        PrintPage->gantttopintervaledit,
        PrintPage->edtPrtleftinv,
        PrintPage->edtPrttopinv,
        PrintPage->edtPrtrightinv,
        PrintPage->edtPrtbotinv,
    };
    // These four stand in neither list above, so the number test is the one check the form itself
    // makes on them.
    m_numberBoxes = {
        ExplainPage.edtTuliwidth, ExplainPage.edtTuliheight, ExplainPage.edtTitlebarwidth1, ExplainPage.edtTitlebarwidth};
    // The Gantt and column pages join the focus chain last, so that Tab reaches OK and
    // Cancel after the other pages' controls and, on these two, where it always has.
    for (const int i : {perttab, Timetab, XielvgraTab, restab, tuzhutab, printtab, hdttab, tabganttcontent}) {
        // The tab widget shows the first page it takes: a page's layout waits for the
        // form to be shown, so that nothing is laid out at a size the page never has.
        QWidget *sheet = m_pages[size_t(i)];
        QLayout *rows = sheet->layout();
        if (rows)
            rows->setEnabled(false);
        // insertTab appends when the index is past the end, which makes this odd order come out
        // right: 0, 3, 4, 5, 6, 7 go in one after another, then 1 and 2 are inserted at their own
        // places, giving 0 to 7.
        pertsetpage->insertTab(i, sheet, PageCaptions()[size_t(i)]);
        if (rows)
            rows->setEnabled(true);
    }

    const TOkCancelButtons buttons = LayOutWithOkCancel(this, pertsetpage, "okbtn", "cancalbtn");
    okbtn = buttons.ok;
    cancalbtn = buttons.cancel;
    // Tab on the Gantt page goes from its two gap boxes to OK and Cancel, then on to the page's other controls.
    setTabOrder(GanttPage.ganttrightframeedit, okbtn);
    // Has to follow the call above: setTabOrder places its second widget right after its first, so
    // Cancel lands behind OK where OK now stands.
    setTabOrder(okbtn, cancalbtn);
    LinkColorSchemes();
    // Has to wait until the pages and buttons are children of the form, since controls added later
    // get no filter.
    InstallFormFilters();
    // The pages take the room their rows need at the program's fonts, never less than the form's designed size.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(694, 480)));
    // A size hint of 650 by 520, for example, makes the minimum 694 by 520, and the form opens at
    // exactly that size.
    resize(minimumSize());
    connect(okbtn, &QPushButton::clicked, this, &Tpertsetfm::okbtnClick);
    connect(cancalbtn, &QPushButton::clicked, this, &Tpertsetfm::cancalbtnClick);
}

// The two pages reach each other through callbacks set here, in both directions. setChecked emits
// toggled only on a change, so a scheme echoed back to a button that already shows it raises no
// new signal. Loading runs after this, with the links already in place.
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
    // The search covers all descendants, so it finds a page's box once the tab widget has taken
    // the page. An unknown name gives null.
    return findChild<QLineEdit *>(QLatin1String(name));
}

// The view mode sets a default and a known letter then overrides it. In the slope chart view 'h'
// opens the Gantt tab, while 'z' or a null letter leaves the slope tab. The letters are
// case-sensitive.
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
    // Calling an empty std::function would throw, and the trace is optional. As the name is told
    // first, the last name heard is the step that was running if one throws.
    if (m_trace)
        m_trace(name);
    step();
}

void Tpertsetfm::FormCreate()
{
    if (!m_document)
        return;
    Tpertgra &document = *m_document;
    // The lambdas hold the local document by reference, which is fine because RunSteps finishes
    // them before this method returns. The first step covers three pages under one name, so a
    // trace hears it once.
    RunSteps({
        {"LoadNetworkPage",
            [&] {
                NetworkPage.Load(document);
                GanttPage.LoadTitle(document);
                ColumnsPage.Load(document);
            }},
        {"LoadNetworkDrawOptions", [&] { NetworkPage.LoadDrawOptions(document); }},
        {"LoadGanttPaging", [&] { GanttPage.Load(document); }},
        {"LoadPageSettings", [&] { PrintPage->Load(document); }},
        {"LoadTimeSettings", [&] { TimePage.Load(document); }},
        {"LoadResourceChartSettings", [&] { ResPage.Load(document); }},
        {"LoadExplanationBlock", [&] { ExplainPage.Load(document); }},
        {"LoadSlopeChartSettings", [&] { SlopePage->Load(document); }},
        {"LoadShowTopScale", [&] { TimePage.LoadShowTopScale(); }},
    });
}

// Runs the steps strictly as listed; an exception from one skips the rest.
void Tpertsetfm::RunSteps(std::initializer_list<TStep> steps)
{
    for (const auto &[name, step] : steps)
        RunStep(QLatin1String(name), step);
}

bool Tpertsetfm::HasInvalidInput()
{
    // Once set, bad is not replaced, so the order of the passes decides which box is told. If
    // topintervaledit is empty and vertex_r_xedit holds letters, the empty box wins because the
    // required boxes are tested first.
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
    // Preset to the text for the three box lists; the page checks get to see it only while no bad
    // box has been found.
    QString message = QStringLiteral("请输入一个数字");
    const auto checkPages = [&bad, &message](std::initializer_list<const TPertsetPage *> pages) {
        for (const TPertsetPage *page : pages)
            if (!bad)
                bad = page->Check(message);
    };
    // The pages' ranges, the first broken one told; the time and column pages keep none.
    checkPages({&NetworkPage, &ResPage, &GanttPage, &ExplainPage, SlopePage, PrintPage, &TimePage, &ColumnsPage});
    if (!bad)
        return false;
    FocusNumberBox(bad);
    notify::showMessage(message);
    return true;
}

// All checks come before the first store, so refused input leaves the document as it was and the
// dialog open.
void Tpertsetfm::okbtnClick()
{
    if (HasInvalidInput())
        return;
    if (!m_document) {
        done(QDialog::Accepted);
        return;
    }
    Tpertgra &document = *m_document;
    // This order is not the load order: here Gantt paging precedes the network draw options and
    // the page settings follow the resource chart. Keep the two sequences apart when adding a
    // step.
    RunSteps({
        {"StoreNetworkPage", [&] { NetworkPage.Store(document); }},
        {"StoreGanttTitleAndColumns",
            [&] {
                GanttPage.StoreTitle(document);
                ColumnsPage.Store(document);
            }},
        {"StoreGanttPaging", [&] { GanttPage.Store(document); }},
        {"StoreNetworkDrawOptions", [&] { NetworkPage.StoreDrawOptions(document); }},
        {"StoreTimeSettings", [&] { TimePage.Store(document); }},
        {"StoreResourceChartSettings", [&] { ResPage.Store(document); }},
        {"StorePageSettings", [&] { PrintPage->Store(document); }},
        {"StoreExplanationBlock", [&] { ExplainPage.Store(document); }},
        {"StoreSlopeChartSettings", [&] { SlopePage->Store(document); }},
        {"StoreShowTopScale", [&] { TimePage.StoreShowTopScale(); }},
    });
    // Set on every accepted OK with a document, whether or not a value differs from before.
    m_document->SetModified(true);
    done(QDialog::Accepted);
}

void Tpertsetfm::cancalbtnClick()
{
    reject();
}

// Qt asks the filter installed last first, so the form comes before filters the pages set up while
// being built. Widgets in a window of their own, such as a popup, are left out and keep their
// wheel.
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

// Returning true ends the event here, so lists and tables on the pages do not scroll by the wheel
// either.
bool Tpertsetfm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel)
        return FormMouseWheel();
    return QDialog::eventFilter(watched, event);
}
