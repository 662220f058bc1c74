/*
 * Tests two settings dialogs against a sample project: one divides its values between the settings
 * file and the document, the other stores time parameter display options in the document. A test
 * sets widgets by name, presses OK or Cancel, and reads back both the stored values and the
 * document's modified flag. That flag should be set when OK changes a document value, but not when
 * OK changes nothing there or the dialog is cancelled.
 */
#include "dialogs/settings/FmSystemSet.h"
#include "dialogs/settings/FmTimedataDrawSet.h"

#include "foundation/PertInifile.h"
#include "foundation/widgets/LcColorBox.h"
#include "model/WorkTimeData.h"
#include "network/Pertgra.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"
#include "support/ScopedSettingsFolder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// The sample project over a settings file of its own.
class DisplaySwitchDialogs : public ::testing::Test
{
protected:
    DisplaySwitchDialogs() { LoadSampleProject(document); }

    template <class Widget> static Widget *child(const QWidget &form, const char *name)
    {
        // findChild searches nested children too, so widgets inside group boxes are found from the
        // form itself.
        Widget *widget = form.findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void click(const QWidget &form, const char *name) { child<QPushButton>(form, name)->click(); }
    static QCheckBox *box(const QWidget &form, const char *name) { return child<QCheckBox>(form, name); }

    // Declared first, so the settings folder is in place before the document is built and loaded,
    // and outlives it.
    ScopedSettingsFolder settingsFolder;
    NotifyRecorder messages;
    Tpertgra document;
};

TEST_F(DisplaySwitchDialogs, SystemSettingsStoreTheSwitchesAndMarkOnlyDocumentChanges)
{
    const struct
    {
        const char *dotText;
        int storedDots;
        bool changeDocument;
    } cases[] = {{"", 1, false}, {"3", 3, true}, {"7", 7, false}};
    // An empty dot interval is stored as 1. The 7 case changes the settings file alone and so must
    // leave the document unmodified.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dotText);
        // Both switches start opposite to what the form will store, so the reads after OK cannot
        // pass on values left by the previous case.
        TPertInifile::WriteShowTopScale(true);
        TPertInifile::WriteShowScrEmf(false);
        // Cleared for each case, because the one before may have marked the document.
        document.SetModified(false);
        // A copy, not a reference, so it still holds the old values after OK and can be used to
        // restore them.
        const TPertgraSet before = document.GetPertgraSet();
        TfmSystemSet form(nullptr, &document);
        EXPECT_TRUE(box(form, "chkShowTopScale")->isChecked());
        EXPECT_EQ(box(form, "chkShowprtcl")->isChecked(), before.GetShowPrintColors());
        EXPECT_EQ(child<TLcColorBox>(form, "clboxGanttBack")->Selected(), before.GetBackColor());
        box(form, "chkShowTopScale")->setChecked(false);
        box(form, "chkScrEmf")->setChecked(true);
        child<QLineEdit>(form, "edtDotInv")->setText(QLatin1String(c.dotText));
        if (c.changeDocument) {
            box(form, "chkShowprtcl")->setChecked(!before.GetShowPrintColors());
            child<TLcColorBox>(form, "clboxGanttBack")->SetSelected(0x00336699);
        }
        click(form, "btnOk");
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_FALSE(TPertInifile::ReadShowTopScale());
        EXPECT_TRUE(TPertInifile::ReadShowScrEmf());
        EXPECT_EQ(TPertInifile::ReadDotInv(), c.storedDots);
        EXPECT_EQ(document.IsModified(), c.changeDocument);
        const TPertgraSet &after = document.PertgraSetRef();
        // The inequality works as an exclusive or: with a change the expected value is the
        // opposite of before, without one it is before itself.
        EXPECT_EQ(after.GetShowPrintColors(), c.changeDocument != before.GetShowPrintColors());
        EXPECT_EQ(after.GetBackColor(), c.changeDocument ? 0x00336699 : before.GetBackColor());
        // Puts the sample's settings back, so the next case compares against an unchanged start.
        if (c.changeDocument)
            document.SetPertgraSet(before);
    }
}

TEST_F(DisplaySwitchDialogs, SystemSettingsCancelTouchesNeitherFileNorDocument)
{
    // Written before the form is built, which reads it into the edit field; 4 must also survive
    // the 9 typed later.
    TPertInifile::WriteDotInv(4);
    const TPertgraSet before = document.GetPertgraSet();
    TfmSystemSet form(nullptr, &document);
    EXPECT_EQ(child<QLineEdit>(form, "edtDotInv")->text(), QStringLiteral("4"));
    box(form, "chkShowTopScale")->setChecked(false);
    box(form, "chkShowprtcl")->setChecked(!before.GetShowPrintColors());
    child<QLineEdit>(form, "edtDotInv")->setText(QStringLiteral("9"));
    click(form, "btnCancel");
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // This test does not write the switch, so true is what a fresh settings folder yields, despite
    // the box unticked above.
    EXPECT_TRUE(TPertInifile::ReadShowTopScale());
    EXPECT_EQ(TPertInifile::ReadDotInv(), 4);
    EXPECT_TRUE(document.PertgraSetRef().IsEqual(before));
    EXPECT_EQ(document.PertgraSetRef().GetShowPrintColors(), before.GetShowPrintColors());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(DisplaySwitchDialogs, TimeParametersKeepTheirTicksWhileGreyedOutAndStoreThemAsShown)
{
    // Turned on first, so that the later click switches it off and greys out the group.
    document.SetTimeParameterSwitch(1);
    TfmTimedataDrawSet form(nullptr, &document);
    QCheckBox *shown = box(form, "blshowchk");
    EXPECT_TRUE(shown->isChecked());
    box(form, "ESchk")->setChecked(true);
    box(form, "EFchk")->setChecked(false);
    box(form, "TFchk")->setChecked(true);
    box(form, "Connectlinechk")->setChecked(true);
    box(form, "NotCriticalshowchk")->setChecked(false);
    box(form, "chkPrjdayshow")->setChecked(true);
    // Clicked after the ticks are set, to show that greying out the group does not clear them.
    shown->click();
    EXPECT_FALSE(child<QGroupBox>(form, "grpshowmode")->isEnabled());
    EXPECT_FALSE(box(form, "ESchk")->isEnabled());
    EXPECT_TRUE(box(form, "ESchk")->isChecked());
    // The node time group does not depend on this switch and stays usable.
    EXPECT_TRUE(child<QGroupBox>(form, "rgNodedtm")->isEnabled());
    click(form, "btnok");
    // The main switch is stored as off, while the single flags below keep the greyed-out ticks,
    // ready for when it is turned on again.
    EXPECT_EQ(document.GetTimeParameterSwitch(), 0);
    const TTimeDataShowMode mode = document.GetTimeDataShowMode();
    const std::array<bool, 6> flags = mode.GetParameterFlags();
    EXPECT_TRUE(flags[0]);
    EXPECT_FALSE(flags[1]);
    EXPECT_TRUE(flags[4]);
    // Each starts opposite to the expected result, so the checks fail if GetLineOptions leaves
    // them unset.
    bool line = false, nonCritical = true;
    mode.GetLineOptions(line, nonCritical);
    EXPECT_TRUE(line);
    EXPECT_FALSE(nonCritical);
    EXPECT_EQ(mode.flags[TTimeDataShowMode::ProjectDayNumbers], 1);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(DisplaySwitchDialogs, TimeParametersStoreTheDatePartsAndTheNodeTimeMode)
{
    // All cases use one document, and monthDayOnly flips from case to case, so each OK has to
    // replace the year setting stored by the last.
    const struct
    {
        bool monthDayOnly;
        int nodeMode;
    } cases[] = {{true, 0}, {false, 1}, {true, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nodeMode);
        TfmTimedataDrawSet form(nullptr, &document);
        box(form, "chkShowdate")->setChecked(c.monthDayOnly);
        // The mode is the index of the radio button within its group, so the third button stores
        // 2.
        child<QGroupBox>(form, "rgNodedtm")->findChildren<QRadioButton *>()[c.nodeMode]->setChecked(true);
        click(form, "btnok");
        bool year = false, month = false, day = false;
        document.GetTimeDataShowMode().GetDateParts(year, month, day);
        // Ticking the box drops the year; month and day are kept either way.
        EXPECT_EQ(year, !c.monthDayOnly);
        EXPECT_TRUE(month);
        EXPECT_TRUE(day);
        EXPECT_EQ(document.GetPertgraSet().NodeDateMode, c.nodeMode);
    }
}

TEST_F(DisplaySwitchDialogs, TimeParametersUnchangedOrCancelledLeaveTheDocumentUnmodified)
{
    // Taken before either form opens, so the final comparison covers both the unchanged OK and the
    // cancel.
    const TTimeDataShowMode before = document.GetTimeDataShowMode();
    {
        TfmTimedataDrawSet form(nullptr, &document);
        click(form, "btnok");
        // Pressing OK is not a change in itself: with the values as loaded, the flag stays clear.
        EXPECT_FALSE(document.IsModified());
    }
    TfmTimedataDrawSet form(nullptr, &document);
    box(form, "ESchk")->toggle();
    box(form, "blshowchk")->click();
    click(form, "btncancel");
    EXPECT_TRUE(document.GetTimeDataShowMode().IsEqual(before));
    EXPECT_FALSE(document.IsModified());
}

} // namespace
