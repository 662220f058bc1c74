/*
 * Types into the dialog's number boxes key by key and compares what each box then holds. A
 * keystroke that would break the box's range or format is dropped without a message, while later
 * keys are still tried.
 */
#include "dialogs/settings/Pertsetfm.h"

#include "network/Pertgra.h"
#include "platform/Dpi.h"
#include "support/NotifyRecorder.h"
#include "support/ScopedSettingsFolder.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What a box holds after the planner empties it and types `typed`.
QString Typed(Tpertsetfm &form, const char *name, const QString &typed)
{
    auto *box = form.findChild<QLineEdit *>(QLatin1String(name));
    EXPECT_NE(box, nullptr) << name;
    if (!box)
        return {};
    // Real key events are needed here, since setText would put the text in without the check made
    // on typing.
    box->clear();
    QTest::keyClicks(box, typed);
    return box->text();
}

} // namespace

// The number boxes hold their ranges while they are typed into, not only on OK.
TEST(PertsetNumberBoxes, ATypedNumberStaysWithinTheBoxsRange)
{
    dpi::ScopedScreenDpi screen {96};
    ScopedSettingsFolder settingsFolder;
    NotifyRecorder messages;
    Tpertgra document;
    Tpertsetfm form(nullptr, QLatin1Char('n'), &document);
    // For 1500.5 the second zero is refused, but the point and the 5 still fit, which leaves
    // 150.5.
    const struct
    {
        const char *box;
        const char16_t *typed;
        const char16_t *held;
    } cases[] = {
        {"scalenamewidthedit", u"12345", u"123"},
        {"printbilixedit", u"2000", u"200"},
        {"printbiliyedit", u"-5", u"5"},
        {"resnuminvedit", u"250", u"25"},
        {"resheightedit", u"1500.5", u"150.5"},
        {"resheightedit", u"12.345", u"12.34"},
        {"editexplainwidth", u"99999", u"999"},
        {"editexplainwidth", u"1500", u"1500"},
        {"edtTuliwidth", u"-150", u"150"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Typed(form, c.box, QString::fromUtf16(c.typed)), QString::fromUtf16(c.held)) << c.box;
    EXPECT_TRUE(messages.empty());
}
