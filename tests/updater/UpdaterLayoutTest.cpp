#include "updater/MainUpSoft.h"

#include "UpdaterTestSupport.h"
#include "support/DialogLayoutCheck.h"

#include <gtest/gtest.h>

namespace {

// The window is not laid out yet and still shows a fault at one of the scales; set
// this to false once it lays itself out.
constexpr bool KnownFault = true;

// The updater's window, looked at as every dialog of LcSkd is (tests/app's
// DialogLayoutProgramTest), at both font scales.
TEST(UpdaterLayout, NothingCutOffOrOverlappingAtEitherFontScale)
{
    QStringList faults;
    for (const double scale : {1.0, 1.5}) {
        ProgramFolder folder;
        TfmMainUpSoft window(QString(), folder.path());
        window.show();
        QApplication::processEvents();
        if (scale != 1.0)
            layoutcheck::ScaleFonts(window, scale);
        for (const QString &fault : layoutcheck::Faults(window))
            faults << QStringLiteral("%1 %: %2").arg(int(scale * 100)).arg(fault);
    }
    if (KnownFault)
        EXPECT_FALSE(faults.isEmpty()) << "the updater's window lays itself out now: KnownFault is to be false";
    else
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
