/*
 * Drives the settings dialog through its buttons, boxes and controller, and checks what reaches
 * the document. The fixture keeps one document for a whole test and builds a new dialog on each
 * open(). The dialog reports its load and store steps by name to a callback, which records them in
 * steps and passes them on to onStep. Loading runs while the dialog is built, so a test interested
 * in storing empties steps after open(). Dialogs that open on top are answered by a handler queued
 * before the call that opens them.
 */
#include "dialogs/settings/Pertsetfm.h"

#include "dialogs/settings/FmEditTilanGrid.h"
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/Tulieditfm.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "network/Pertgra.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"
#include "render/Pertgrid.h"
#include "support/AnswerModal.h"
#include "support/NotifyRecorder.h"
#include "support/SampleTilanGrid.h"
#include "support/ScopedSettingsFolder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Members are destroyed in reverse order, so form goes first, while the document and the
// callback's targets, steps and onStep, still exist. The 96 dpi screen stands first so that it is
// in force before the document is built.
class Pertsetfm : public ::testing::Test
{
protected:
    // Has to empty steps before the constructor runs: loading is logged from inside it, and
    // clearing afterwards would lose those steps. The assignment destroys the previous dialog, so
    // a reference taken earlier from Controller() is dead once this returns.
    void open(QChar page = QLatin1Char('n'))
    {
        steps.clear();
        form = std::make_unique<Tpertsetfm>(nullptr, page, &document, [this](const QString &step) {
            steps << step;
            if (onStep)
                onStep(step);
        });
    }
    QString currentPage() const
    {
        const QTabWidget *pages = form->PageControl();
        return pages->tabText(pages->currentIndex());
    }
    QLineEdit *box(const char *name) const
    {
        auto *edit = form->findChild<QLineEdit *>(QLatin1String(name));
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }
    void click(const char *name) const
    {
        QTest::mouseClick(form->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    }

    dpi::ScopedScreenDpi screen {96};
    ScopedSettingsFolder settingsFolder;
    NotifyRecorder messages;
    Tpertgra document;
    QStringList steps;
    std::function<void(const QString &)> onStep;
    std::unique_ptr<Tpertsetfm> form;
};

const QStringList LoadOrder {"LoadNetworkPage", "LoadNetworkDrawOptions", "LoadGanttPaging", "LoadPageSettings",
    "LoadTimeSettings", "LoadResourceChartSettings", "LoadExplanationBlock", "LoadExplainPage",
    "LoadSlopeChartSettings", "LoadShowTopScale"};

} // namespace

TEST_F(Pertsetfm, OpensOnThePageOfTheLetterAndTheView)
{
    struct Case
    {
        char letter;
        int viewMode;
        const char16_t *page;
    };
    // With 'n' the view mode picks the page: 0 the bar chart, 6 the slope chart, 3 the resource
    // chart, 1 and 2 the network. 't' opens the same page in modes 0, 6 and 1. The blank at the
    // front of the network caption belongs to the tab text and is compared too.
    const Case cases[] = {
        {'n', 0, u"横道图属性"},
        {'n', 6, u"斜率图设置"},
        {'n', 3, u"绘制资源图"},
        {'n', 1, u" 网络图属性"},
        {'n', 2, u" 网络图属性"},
        {'t', 0, u"时间与标尺"},
        {'t', 6, u"时间与标尺"},
        {'t', 1, u"时间与标尺"},
        {'c', 1, u"横道图列设置"},
        {'h', 1, u"横道图属性"},
        {'p', 0, u"打印设置"},
        {'r', 1, u"绘制资源图"},
        {'w', 0, u" 网络图属性"},
        {'x', 1, u"斜率图设置"},
    };
    for (const Case &c : cases) {
        document.SetViewMode(ViewModeFromFile(c.viewMode));
        open(QLatin1Char(c.letter));
        EXPECT_EQ(currentPage(), QString::fromUtf16(c.page)) << c.letter << " " << c.viewMode;
    }
    // Two view modes times 26 letters open 52 dialogs, including letters that have no row in the
    // table above.
    for (const int viewMode : {0, 1})
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            document.SetViewMode(ViewModeFromFile(viewMode));
            open(QLatin1Char(letter));
            ASSERT_NE(currentPage(), QStringLiteral("图注说明")) << letter;
        }
    EXPECT_EQ(form->windowTitle(), QStringLiteral("属性设置"));
    EXPECT_EQ(form->size(), QSize(694, 480));
    EXPECT_EQ(form->PageControl()->count(), 8);
}

TEST_F(Pertsetfm, LoadsAndStoresEveryPageInItsOrder)
{
    open();
    EXPECT_EQ(steps, LoadOrder);
    steps.clear();
    click("cancalbtn");
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_FALSE(document.IsModified());

    open();
    steps.clear();
    click("okbtn");
    // Storing has an order of its own: page settings load fourth but are stored seventh, and the
    // explanation page is stored twice, once for each frame, after its block.
    EXPECT_EQ(steps,
        (QStringList {"StoreNetworkPage", "StoreGanttTitleAndColumns", "StoreGanttPaging", "StoreNetworkDrawOptions",
            "StoreTimeSettings", "StoreResourceChartSettings", "StorePageSettings", "StoreExplanationBlock",
            "StoreExplainPage network", "StoreExplainPage gantt", "StoreSlopeChartSettings", "StoreShowTopScale"}));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(messages.empty());
}

TEST_F(Pertsetfm, ABoxWithoutANumberRefusesOkAndTakesTheFocus)
{
    struct Case
    {
        std::vector<std::pair<const char *, const char *>> texts;
        const char *focused;
    };
    // Rows with several bad boxes fix the order of checking: of three blank boxes the first one
    // listed gets the focus. The other texts show what is refused besides a blank: trailing
    // letters as in 1a, a sign as in -5, a fraction as in 2.5.
    const Case cases[] = {
        {{{"arrayfenzuwidthedit", ""}, {"editexplainheight", ""}, {"vertex_r_xedit", ""}}, "arrayfenzuwidthedit"},
        {{{"ganttrightframeedit", ""}, {"editexplainwidth", ""}}, "ganttrightframeedit"},
        {{{"vertex_r_xedit", "1a"}}, "vertex_r_xedit"},
        {{{"printbiliyedit", "-5"}, {"scalenamewidthedit", ""}}, "printbiliyedit"},
        {{{"scalenamewidthedit", "2.5"}}, "scalenamewidthedit"},
    };
    for (const Case &c : cases) {
        open();
        form->show();
        // The dialog has to be on screen for isVisible() below to mean anything; one that was
        // never shown would report false whether OK was refused or not.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        for (const auto &[name, text] : c.texts)
            box(name)->setText(QLatin1String(text));
        steps.clear();
        // messages collects over all rows, so each row compares with the count before its own
        // click: exactly one more, even where three boxes are bad.
        const size_t before = messages.messages().size();
        click("okbtn");
        ASSERT_EQ(messages.messages().size(), before + 1) << c.focused;
        EXPECT_EQ(messages.last().text, QStringLiteral("请输入一个数字"));
        EXPECT_EQ(messages.last().icon, notify::Icon::None);
        EXPECT_EQ(form->focusWidget(), box(c.focused));
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(steps.isEmpty());
        EXPECT_FALSE(document.IsModified());
        form->close();
    }
    // An empty title memo is no number box.
    open();
    form->findChild<QPlainTextEdit *>(QStringLiteral("projectnameedit"))->clear();
    click("okbtn");
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(Pertsetfm, TheExplanationBlockGoesIntoBothFramesNetworkFirst)
{
    document.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    open();
    TPertSetfmCtr &controller = form->Controller();
    controller.Explain.Width = 222;
    controller.Explain.TilanGrid = fourByFour();
    controller.Explain.Tuli.ShowDummy = !controller.Explain.Tuli.ShowDummy;
    ASSERT_FALSE(document.GetNetworkGrid()->GetExplain() == controller.Explain);
    // Set after open(), so the load steps don't reach it. At the network step the block is already
    // in the network frame but not yet in the gantt frame. The lambda refers to this test's locals
    // and must not be called once the test has returned.
    onStep = [&](const QString &step) {
        if (step == QStringLiteral("StoreExplainPage network")) {
            EXPECT_TRUE(document.GetNetworkGrid()->GetExplain() == controller.Explain);
            EXPECT_FALSE(document.GetGanttGrid()->GetExplain() == controller.Explain);
        }
        if (step == QStringLiteral("StoreExplainPage gantt"))
            EXPECT_TRUE(document.GetGanttGrid()->GetExplain() == controller.Explain);
    };
    // The page's own fields overwrite the copied block.
    box("editexplainwidth")->setText(QStringLiteral("333"));
    // Called directly, without OK and its number check. The block says 222 and the box 333: both
    // frames end at 333, while the title grid comes through from the block. steps still begins
    // with the load steps, hence the look at its last two entries.
    controller.StoreExplanationBlock(*form, document);
    EXPECT_EQ(steps.mid(steps.size() - 2),
        (QStringList {"StoreExplainPage network", "StoreExplainPage gantt"}));
    EXPECT_EQ(document.GetNetworkGrid()->GetExplain().Width, 333);
    EXPECT_EQ(document.GetGanttGrid()->GetExplain().Width, 333);
    EXPECT_TRUE(document.GetGanttGrid()->GetExplain().TilanGrid == fourByFour());
}

TEST_F(Pertsetfm, TheTitleGridTakesTheTitleFontInBlackAndTheEditedGridOnOk)
{
    open();
    TPertSetfmCtr &controller = form->Controller();
    controller.Explain.TitleFont.SetFont(QStringLiteral("黑体"), 14, 0x0000FF);
    controller.Explain.TilanGrid = fourByFour();
    AnswerNextModal([](QWidget *modal) {
        auto *editor = dynamic_cast<TfmEditTilanGrid *>(modal);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->findChild<QPushButton *>(QStringLiteral("btnFont"))->isHidden());
        editor->TilanGrid.AddRow(9.0);
        QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    controller.EditTitleGrid();
    // The grid has its font although the editor was cancelled: name and size follow TitleFont, but
    // the colour 0x0000FF has become black. The count of 4 shows that the added row stayed in the
    // editor's own grid.
    const TPlatformFont *font = controller.Explain.TilanGrid.GetFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name(), QStringLiteral("黑体"));
    EXPECT_EQ(font->size(), 14);
    EXPECT_EQ(font->color(), 0x000000);
    EXPECT_EQ(controller.Explain.TilanGrid.GetRowCount(), 4);

    AnswerNextModal([](QWidget *modal) {
        auto *editor = dynamic_cast<TfmEditTilanGrid *>(modal);
        ASSERT_NE(editor, nullptr);
        QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("btnAddRow")), Qt::LeftButton);
        QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    controller.EditTitleGrid();
    EXPECT_EQ(controller.Explain.TilanGrid.GetRowCount(), 5);
}

TEST_F(Pertsetfm, ThePreviewSizesItsBoxAndDrawsTheGridInAWhiteFrame)
{
    open();
    TPertSetfmCtr &controller = form->Controller();
    controller.Explain.TitleFont.SetFont(QStringLiteral("宋体"), 9, 0x00FFFF);
    controller.Explain.TilanGrid = fourByFour();
    controller.Explain.TilanGrid.FindCell(0, 0)->Lines = QStringList {QStringLiteral("甲")};
    TRecordingCanvas canvas(96, 96);
    QWidget paintBox;
    controller.PaintTitleGridPreview(canvas, paintBox);

    // p is one pixel in millimetres at 96 dpi, about 0.26. The frame ends at the grid's size plus
    // one pixel plus the 2 mm margin, and the box adds 2 mm more: a grid 40 mm wide would give W
    // of about 42.26 and a box of about 44.26 mm.
    const double p = 25.4 / 96;
    const double W = controller.Explain.TilanGrid.GetWidth(p) + p + 2;
    const double H = controller.Explain.TilanGrid.GetHeight(p) + p + 2;
    const auto px = [](double mm) { return int(MmToScreenPixels(mm)); };
    EXPECT_EQ(paintBox.size(), QSize(px(W + 2), px(H + 2)));
    const std::vector<TCanvasRecord> frames = canvas.recordsOf(QStringLiteral("rectangle"));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].args, (std::vector<int> {px(2), px(2), px(W), px(H)}));
    EXPECT_EQ(frames[0].brush.color, 0xFFFFFF);
    EXPECT_EQ(frames[0].brush.style, 0);
    EXPECT_EQ(frames[0].pen, (TCanvasPen {0x000000, 1, 0}));
    const std::vector<TCanvasRecord> texts = canvas.recordsOf(QStringLiteral("textRect"));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, QStringLiteral("甲"));
    EXPECT_EQ(texts[0].font.name(), QStringLiteral("宋体"));
    EXPECT_EQ(texts[0].textColor, 0x000000);
    EXPECT_GE(texts[0].args[0], px(2));
    EXPECT_GE(texts[0].args[1], px(2));
}

TEST_F(Pertsetfm, TheLegendEditorOpensOnTheViewsPageAndOkCopiesTheLegendBack)
{
    struct Case
    {
        int viewMode;
        const char16_t *page;
        bool confirm;
    };
    const Case cases[] = {
        {0, u"条形图图例", true},
        {6, u"条形图图例", false},
        {1, u"网络图图例", true},
        {5, u"网络图图例", false},
    };
    for (const Case &c : cases) {
        document.SetViewMode(ViewModeFromFile(c.viewMode));
        open();
        TPertSetfmCtr &controller = form->Controller();
        // Each row flips whatever value was loaded: from true, OK must give false and Cancel must
        // leave true. A fixed value could equal the old one and hide a copy that never took place.
        const bool before = controller.Explain.Tuli.ShowCritical;
        AnswerNextModal([&](QWidget *modal) {
            auto *editor = dynamic_cast<TfmTuliedit *>(modal);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->pageTuliedit->tabText(editor->pageTuliedit->currentIndex()), QString::fromUtf16(c.page));
            editor->findChild<QCheckBox *>(QStringLiteral("chkCritical"))->setChecked(!before);
            QTest::mouseClick(editor->findChild<QPushButton *>(QLatin1String(c.confirm ? "btnOk" : "btnCancel")),
                Qt::LeftButton);
        });
        controller.EditLegends(document);
        EXPECT_EQ(controller.Explain.Tuli.ShowCritical, c.confirm ? !before : before) << c.viewMode;
    }
}
