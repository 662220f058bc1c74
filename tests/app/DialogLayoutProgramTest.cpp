/*
 * Opens each dialog in a table on the sample project and looks for cut-off or overlapping controls
 * at normal and at one and a half times the font size. Each table entry pairs a name with a
 * function that builds the dialog from the open project. The parameterized test runs once per
 * entry and calls FaultsOf for both scales, and each call starts with a new main window. All
 * faults of a dialog are gathered before the test fails, so one run shows the complete list.
 * Setting LC_DIALOG_SHOTS also saves pictures.
 */
#include "annotate/BiaoZhu.h"
#include "app/AboutBoxfm.h"
#include "app/FmSoftUpdate.h"
#include "app/Pertfm.h"
#include "app/Previewfm.h"
#include "dialogs/resource/FmActualYield.h"
#include "dialogs/resource/FmExceRelated.h"
#include "dialogs/resource/FmImExcel.h"
#include "dialogs/resource/FmResLibEdit.h"
#include "dialogs/resource/FmResUseinf.h"
#include "dialogs/resource/RenewPlanfm.h"
#include "dialogs/resource/Resyongliangfm.h"
#include "dialogs/resource/Vanguardlinesetfm.h"
#include "dialogs/resource/WorkReseditfm.h"
#include "dialogs/resource/Zresourcefm.h"
#include "dialogs/settings/Brushstylefm.h"
#include "dialogs/settings/FmDrawStyleSet.h"
#include "dialogs/settings/FmDtpSet.h"
#include "dialogs/settings/FmEditTilanGrid.h"
#include "dialogs/settings/FmGanttRow.h"
#include "dialogs/settings/FmGanttStyleSet.h"
#include "dialogs/settings/FmPrjtitleSet.h"
#include "dialogs/settings/FmProgress.h"
#include "dialogs/settings/FmProjectlineSet.h"
#include "dialogs/settings/FmScalebiliset.h"
#include "dialogs/settings/FmSystemSet.h"
#include "dialogs/settings/FmTimedataDrawSet.h"
#include "dialogs/settings/FmTimeset.h"
#include "dialogs/settings/FontSetfm.h"
#include "dialogs/settings/Pertsetfm.h"
#include "dialogs/settings/SetBiaoZhufm.h"
#include "dialogs/settings/SetDateRangefm.h"
#include "dialogs/settings/Tulieditfm.h"
#include "dialogs/work/Fenduanfm.h"
#include "dialogs/work/Fenzushuomingfm.h"
#include "dialogs/work/FmCreatePertInf.h"
#include "dialogs/work/FmCusworkinf.h"
#include "dialogs/work/FmDurCal.h"
#include "dialogs/work/FmFindedge.h"
#include "dialogs/work/FmImport.h"
#include "dialogs/work/FmNewOrder.h"
#include "dialogs/work/FmPrioritySet.h"
#include "dialogs/work/Fmdelete.h"
#include "dialogs/work/Fmworkname.h"
#include "dialogs/work/Liushuisetfm.h"
#include "dialogs/work/Paixufm.h"
#include "dialogs/work/Timedicfm.h"
#include "dialogs/work/Workfenzufm.h"
#include "dialogs/work/Worktablefm.h"
#include "dialogs/work/WorktablefmCtr.h"
#include "network/Edge.h"
#include "network/NetworkInsertServices.h"
#include "network/Pertgra.h"
#include "support/DialogLayoutCheck.h"
#include "support/SampleMainWindow.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

namespace {

// What a dialog is opened on: the sample project in the program's main window.
struct TOpenOn
{
    // All members are references into a main window owned by FaultsOf, so a dialog built from them
    // must be gone before that window is.
    TSampleMainWindow &program;
    Tpertfm &window;
    Tpertgra &document;
    TPertHeader &header;
    Tedge &work;
};

// An opened dialog with what it works on and must outlive it.
struct TOpened
{
    // Declared before the dialog and therefore destroyed after it. A shared_ptr<void> still runs
    // the destructor of the type it was made with, so one field can hold a controller, a service
    // object or a plain number.
    std::shared_ptr<void> keep;
    std::unique_ptr<QWidget> dialog;
};

// For dialogs that need nothing beyond the open project, so keep stays null. The arguments are
// forwarded, which means that references such as the document reach the constructor as references
// and are not copied.
template <class Dialog, class... Args> TOpened Open(Args &&...args)
{
    return {nullptr, std::make_unique<Dialog>(std::forward<Args>(args)...)};
}

struct TDialogCase
{
    // The name the program opens the dialog by (notify::runModal).
    const char *name;
    // Called once for each font scale, so it must build a new dialog each time and keep nothing
    // between calls.
    std::function<TOpened(TOpenOn &)> open;
};

// A new dialog gets an entry here and is then tested without further code. Names must be unique
// because they become the test names, so a dialog opened in two ways carries a suffix, as in
// Tpertsetfm:c and Tpertsetfm:n. Entries whose dialog works on an object that the project does not
// own create that object themselves and return it in keep.
const TDialogCase Dialogs[] = {
    // The dialogs about works.
    {"Tworktablefm",
        [](TOpenOn &on) {
            // The dialog receives only a raw pointer to the controller, so the controller is made
            // first and returned along with it.
            auto controller = std::make_shared<TWorktablefmCtr>(
                7, &on.header, &on.document, &on.work, nullptr, TPosition2D(), TPosition2D(), TPosition2D());
            auto dialog = std::make_unique<Tworktablefm>(controller.get());
            // Called by hand, before FaultsOf makes the dialog visible and measures it.
            dialog->FormShow();
            return TOpened {controller, std::move(dialog)};
        }},
    {"TfmFindedge", [](TOpenOn &on) { return Open<TfmFindedge>(nullptr, &on.window); }},
    {"TDeletefm", [](TOpenOn &on) { return Open<TDeletefm>(&on.document, &on.work); }},
    {"Tworkfenzufm", [](TOpenOn &on) { return Open<Tworkfenzufm>(nullptr, &on.document); }},
    {"TfmImport",
        [](TOpenOn &on) { return Open<TfmImport>(nullptr, on.document.GetCalendar(), on.work.GetStartDay()); }},
    {"Tliushuisetfm",
        [](TOpenOn &on) {
            // Passed to the dialog by reference, so it has to live on after this function returns.
            auto inserts = std::make_shared<TPertgraInsertServices>();
            auto dialog = std::make_unique<Tliushuisetfm>(nullptr, &on.document, *inserts);
            return TOpened {inserts, std::move(dialog)};
        }},
    {"Tfenduanfm",
        [](TOpenOn &on) { return Open<Tfenduanfm>(nullptr, on.work.GetStartDay() + 1, &on.work, &on.document); }},
    {"Tpaixufm", [](TOpenOn &on) { return Open<Tpaixufm>(&on.header); }},
    {"TfmCreatePertInf", [](TOpenOn &on) { return Open<TfmCreatePertInf>(nullptr, &on.document); }},
    {"Ttimedicfm", [](TOpenOn &on) { return Open<Ttimedicfm>(nullptr, &on.work, &on.document); }},
    {"TfmDurCal", [](TOpenOn &on) { return Open<TfmDurCal>(nullptr, &on.work, &on.header); }},
    {"Tfenzushuomingfm", [](TOpenOn &on) { return Open<Tfenzushuomingfm>(&on.document, 'a', TPosition2D(100, 100)); }},
    {"Tfmworkname", [](TOpenOn &) { return Open<Tfmworkname>(nullptr); }},
    {"TfmPrioritySet", [](TOpenOn &on) { return Open<TfmPrioritySet>(nullptr, &on.header); }},
    {"TfmCusworkinf", [](TOpenOn &on) { return Open<TfmCusworkinf>(nullptr, &on.document); }},
    {"TfmNewOrder", [](TOpenOn &on) { return Open<TfmNewOrder>(nullptr, &on.document); }},
    // The settings dialogs.
    {"Tpertsetfm:c", [](TOpenOn &on) { return Open<Tpertsetfm>(nullptr, QLatin1Char('c'), &on.document); }},
    {"Tpertsetfm:n", [](TOpenOn &on) { return Open<Tpertsetfm>(nullptr, QLatin1Char('n'), &on.document); }},
    {"TfmDtpSet", [](TOpenOn &) { return Open<TfmDtpSet>(nullptr, std::uint16_t(8), 1, 1.0); }},
    {"Tfmscalebiliset", [](TOpenOn &on) { return Open<Tfmscalebiliset>(nullptr, &on.window, &on.document); }},
    {"TFontSetfm", [](TOpenOn &) { return Open<TFontSetfm>(nullptr); }},
    {"TfmProgress", [](TOpenOn &) { return Open<TfmProgress>(nullptr); }},
    {"TfmSystemSet", [](TOpenOn &on) { return Open<TfmSystemSet>(nullptr, &on.document); }},
    {"Tbrushstylefm",
        [](TOpenOn &) {
            // The dialog is given the address of this number. A local variable would be gone as
            // soon as the function returned, hence the shared one.
            auto style = std::make_shared<std::int32_t>(0);
            auto dialog = std::make_unique<Tbrushstylefm>(style.get());
            return TOpened {style, std::move(dialog)};
        }},
    {"Tfmtimeset", [](TOpenOn &on) { return Open<Tfmtimeset>(nullptr, &on.document); }},
    {"TfmSetDateRange", [](TOpenOn &on) { return Open<TfmSetDateRange>(nullptr, &on.header); }},
    {"TfmPrjtitleSet", [](TOpenOn &) { return Open<TfmPrjtitleSet>(nullptr); }},
    {"TfmDrawStyleSet", [](TOpenOn &) { return Open<TfmDrawStyleSet>(nullptr); }},
    {"TfmGanttStyleSet", [](TOpenOn &) { return Open<TfmGanttStyleSet>(nullptr); }},
    {"TfmSetBiaoZhu",
        [](TOpenOn &) {
            // As with the brush style, the dialog holds a bare pointer and the annotation is kept
            // alive beside it.
            auto annotation = std::make_shared<TBiaoZhu>();
            auto dialog = std::make_unique<TfmSetBiaoZhu>(annotation.get());
            return TOpened {annotation, std::move(dialog)};
        }},
    {"TfmEditTilanGrid", [](TOpenOn &) { return Open<TfmEditTilanGrid>(nullptr); }},
    {"TfmTuliedit", [](TOpenOn &) { return Open<TfmTuliedit>(nullptr); }},
    {"TfmTimedataDrawSet", [](TOpenOn &on) { return Open<TfmTimedataDrawSet>(nullptr, &on.document); }},
    {"TfmProjectlineSet", [](TOpenOn &on) { return Open<TfmProjectlineSet>(nullptr, &on.header); }},
    {"TfmGanttRow", [](TOpenOn &on) { return Open<TfmGanttRow>(nullptr, &on.work, &on.document); }},
    // Resources, budget and imports.
    {"TfmExceRelated", [](TOpenOn &on) { return Open<TfmExceRelated>(nullptr, on.document); }},
    {"TfmResUseinf", [](TOpenOn &on) { return Open<TfmResUseinf>(nullptr, &on.header); }},
    {"TfmResLibEdit", [](TOpenOn &on) { return Open<TfmResLibEdit>(nullptr, &on.header); }},
    {"Tvanguardlinesetfm", [](TOpenOn &on) { return Open<Tvanguardlinesetfm>(nullptr, &on.header); }},
    {"Tresyongliangfm", [](TOpenOn &on) { return Open<Tresyongliangfm>(&on.document); }},
    {"TRenewPlanfm", [](TOpenOn &on) { return Open<TRenewPlanfm>(nullptr, &on.header); }},
    {"TfmActualYield", [](TOpenOn &on) { return Open<TfmActualYield>(nullptr, &on.header); }},
    {"TWorkReseditfm", [](TOpenOn &on) { return Open<TWorkReseditfm>(nullptr, &on.header); }},
    {"Tzresourcefm", [](TOpenOn &on) { return Open<Tzresourcefm>(nullptr, 0, 0, 0, 0, &on.document); }},
    {"TfmImExcel", [](TOpenOn &on) { return Open<TfmImExcel>(nullptr, &on.document, &on.header); }},
    // The windows of the program itself.
    {"TAboutBoxfm", [](TOpenOn &) { return Open<TAboutBoxfm>(nullptr); }},
    {"Tpreviewfm", [](TOpenOn &on) { return Open<Tpreviewfm>(on.program.Window(), on.document); }},
    {"TfmSoftUpdate",
        [](TOpenOn &) {
            return Open<TfmSoftUpdate>(nullptr, QString(), QStringLiteral("LcSkd.zip"), QStringLiteral("LcSkdUp.zip"));
        }},
};

// The faults of the dialog opened on the sample project at the font scale. With
// LC_DIALOG_SHOTS naming a folder, each dialog's picture is saved there and its faults
// are printed, to look at while laying a dialog out.
QStringList FaultsOf(const TDialogCase &dialogCase, double scale)
{
    // The first local and so the last to be destroyed: the dialog and the works it refers to are
    // released while the project still exists. A new window for each call also keeps changes made
    // by one dialog away from the next.
    TSampleMainWindow program;
    Tpertfm *window = program.Window().GetActiveProjectWindow();
    // Reported as a fault instead of an assertion, because this function returns a value. The
    // caller then fails with this text under the dialog's name.
    if (!window)
        return {QStringLiteral("the sample project did not open")};
    std::vector<Tedge *> works;
    window->GetDocument()->CollectEdges(works);
    // Must precede the call of front() below, which is undefined on an empty vector.
    if (works.empty())
        return {QStringLiteral("the sample project has no works")};
    // The first work stands in for the one a user would have selected.
    TOpenOn on {program, *window, *window->GetDocument(), *window->GetHeader(), *works.front()};
    TOpened opened = dialogCase.open(on);
    QWidget &dialog = *opened.dialog;
    dialog.show();
    // Lets the pending show and layout events run, so that the controls have their real sizes
    // before fonts are scaled or faults are sought.
    QApplication::processEvents();
    // The fonts are scaled only after the dialog has been shown, so the check covers a dialog that
    // has to adapt to larger text. At 1.0 it is left exactly as it opened.
    if (scale != 1.0)
        layoutcheck::ScaleFonts(dialog, scale);
    // Taken before the pictures, since saving them switches tab pages and could change what is
    // measured.
    QStringList faults = layoutcheck::Faults(dialog);
    // An unset variable and an empty one are treated alike here: no pictures are saved.
    if (const QByteArray folder = qgetenv("LC_DIALOG_SHOTS"); !folder.isEmpty()) {
        // The first arg call fills the folder and the name, the second the scale in percent.
        // TfmDtpSet at 1.5 gives TfmDtpSet_150 in that folder, because int(1.5 * 100) is 150.
        const QString stem = QStringLiteral("%1/%2_%3")
                                 .arg(QString::fromLocal8Bit(folder), QString::fromLatin1(dialogCase.name))
                                 .arg(int(scale * 100));
        dialog.grab().save(stem + QStringLiteral(".png"));
        // Every further page of the first tab host too.
        if (auto *tabs = dialog.findChild<QTabWidget *>()) {
            // The page shown at first is already in the main picture, so the loop leaves it out
            // and the host returns to it at the end.
            const int shown = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page)
                if (page != shown && tabs->isTabVisible(page)) {
                    // The page number in the file name is the tab's index counted from 0, so the
                    // second tab is saved as _page1. Events are processed after the switch so that
                    // the new page is laid out before it is grabbed.
                    tabs->setCurrentIndex(page);
                    QApplication::processEvents();
                    dialog.grab().save(stem + QStringLiteral("_page%1.png").arg(page));
                }
            tabs->setCurrentIndex(shown);
        }
    }
    dialog.hide();
    return faults;
}

// The parameter is copied into the test, which is harmless for the name because it points to a
// string literal.
class DialogLayoutTest : public ::testing::TestWithParam<TDialogCase>
{
};

TEST_P(DialogLayoutTest, NothingCutOffOrOverlappingAtEitherFontScale)
{
    const QString name = QString::fromLatin1(GetParam().name);
    QStringList faults;
    // The scale is put in front of each fault, for example "150 %: " and then the text, so a
    // failure tells at which size it occurs. The percent sign after the blank is not followed by a
    // digit, so arg leaves it alone.
    for (const double scale : {1.0, 1.5})
        for (const QString &fault : FaultsOf(GetParam(), scale))
            faults << QStringLiteral("%1 %: %2").arg(int(scale * 100)).arg(fault);
    // Prints the list even when it is empty, which shows that the dialog was reached. Here the
    // variable only has to be set, whatever its value.
    if (qEnvironmentVariableIsSet("LC_DIALOG_SHOTS"))
        std::cerr << name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString() << "\n";
    EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
}

// Names each test after its dialog, so that a single one can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(
    EveryDialog, DialogLayoutTest, ::testing::ValuesIn(Dialogs), [](const ::testing::TestParamInfo<TDialogCase> &info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores, so Tpertsetfm:c becomes
        // Tpertsetfm_c. Two table names that differ only in a colon and an underscore would
        // collide.
        for (char &c : name)
            if (c == ':')
                c = '_';
        return name;
    });

} // namespace
