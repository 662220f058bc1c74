/*
 * Checks how a work duration travels between a number of days and the controls that edit it. A
 * duration is split into whole days, held as text in an edit, and a clock time, held in a picker;
 * the calendar's hours per day and time unit decide how the two parts are weighed and shown. The
 * tests run the conversion functions against small in-memory controls and then look at the text,
 * time, visibility and width left behind. Names of time units and the limit on the picker's hour
 * are covered as well.
 */
#include "model/UnitWords.h"

#include "model/PrjCalendar.h"
#include "platform/DateTimePicker.h"
#include "platform/TextHolder.h"
#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Keeps the text in memory, so a test can read back what a conversion function wrote into the
// edit.
class FakeEdit : public TTextHolder
{
public:
    explicit FakeEdit(const QString &text)
        : m_text(text)
    { }
    QString Text() const override { return m_text; }
    void SetText(const QString &text) override { m_text = text; }

private:
    QString m_text;
};

// Starts 500 wide, which lets a test tell an untouched container from one that was resized.
class FakeContainer : public TContainerControl
{
public:
    int Width() const override { return width; }
    void SetWidth(int value) override { width = value; }
    int width = 500;
};

// Turns a clock time into a fraction of a day by counting milliseconds: clock(6, 0) is 21,600,000
// / 86,400,000 = 0.25.
double clock(int hour, int minute, int second = 0, int millisecond = 0)
{
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / 86400000.0;
}

TPrjCalendar calendarOf(int hoursPerDay, int timeUnit)
{
    TPrjCalendar calendar;
    calendar.SetHoursPerDay(hoursPerDay);
    calendar.SetTimeUnit(timeUnit);
    return calendar;
}

TEST(UnitWords, WordsAndChoices)
{
    EXPECT_EQ(GetTimeUnitNames(), QStringList({"日", "时", "分", "秒"}));
    // A word outside the four names, such as 小时, falls back to 2, the unit of 日.
    const std::pair<const char *, int> names[] = {{"日", 2}, {"时", 3}, {"分", 4}, {"秒", 5}, {"小时", 2}, {"", 2}};
    for (const auto &[name, unit] : names)
        EXPECT_EQ(TimeUnitFromName(QString::fromUtf8(name)), unit) << name;
    // The numbers 6, 1 and -1 have no word of their own and come back as 日.
    const std::pair<int, const char *> words[] = {{2, "日"}, {3, "时"}, {5, "秒"}, {6, "日"}, {1, "日"}, {-1, "日"}};
    for (const auto &[unit, word] : words)
        EXPECT_EQ(TimeUnitName(unit), QString::fromUtf8(word)) << unit;
    EXPECT_EQ(GetHoursPerDayChoices(), (std::vector<std::int32_t> {24, 12, 8}));
}

// The result is the whole days from the edit plus the picker's clock time divided by the working
// hours. With 8 hours a day, 4:00 is 4 / 8 = 0.5. An hour beyond the working day is dropped but
// its minutes still count, so 2 days and 9:30 give 2 + 30 / 480 = 2.0625.
TEST(UnitWords, ReadDurationControls)
{
    struct Case
    {
        const char *name;
        std::optional<QString> text; // none: no edit
        double time;
        int hoursPerDay;
        int timeUnit;
        double expected;
        QString textAfter;
    };
    // An empty edit counts as 0 and is rewritten to show that 0, while grouping commas are
    // accepted and left in place. Half a second is ignored for unit 5 but counted for unit 6.
    const Case cases[] = {
        {"commas", QStringLiteral("1,200"), 0.0, 24, 2, 1200.0, QStringLiteral("1,200")},
        {"empty edit", QString(), 0.0, 24, 2, 0.0, QStringLiteral("0")},
        {"four hours of eight", QStringLiteral("0"), clock(4, 0), 8, 3, 0.5, QStringLiteral("0")},
        {"hour beyond the working day", QStringLiteral("2"), clock(9, 30), 8, 4, 2.0 + 30.0 / 480.0,
            QStringLiteral("2")},
        {"no edit", std::nullopt, clock(6, 0), 24, 3, 0.25, QString()},
        {"milliseconds dropped", std::nullopt, clock(1, 0, 0, 500), 24, 5, 1.0 / 24.0, QString()},
        {"milliseconds kept", std::nullopt, clock(1, 0, 0, 500), 24, 6, 1.0 / 24.0 + 0.5 / 86400.0, QString()},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        FakeEdit edit(t.text.value_or(QString()));
        TPlainDateTimePicker picker;
        // The picker carries a full date, and its day 45000 must not leak into the duration.
        picker.SetDateTime(45000.0 + t.time);
        const std::optional<double> days
            = ReadDurationControls(t.text ? &edit : nullptr, picker, calendarOf(t.hoursPerDay, t.timeUnit));
        ASSERT_TRUE(days.has_value());
        EXPECT_NEAR(*days, t.expected, 1e-9);
        if (t.text) {
            EXPECT_EQ(edit.Text(), t.textAfter);
        }
    }
}

// A refused text yields no value and one warning, and stays in the edit as it was typed.
// 99999999999 is made of digits alone but exceeds a 32-bit integer.
TEST(UnitWords, ReadDurationControlsWarnsOfTextThatIsNoWholeNumber)
{
    for (const char *text : {"12a", "99999999999", "1.5"}) {
        SCOPED_TRACE(text);
        // Each text gets a fresh recorder, so the count of one message covers this call alone.
        NotifyRecorder recorder;
        FakeEdit edit(QString::fromUtf8(text));
        TPlainDateTimePicker picker;
        std::optional<double> days;
        EXPECT_NO_THROW(days = ReadDurationControls(&edit, picker, calendarOf(24, 2)));
        EXPECT_FALSE(days.has_value());
        ASSERT_EQ(recorder.messages().size(), 1u);
        EXPECT_EQ(recorder.last().text, QStringLiteral("请输入数字！"));
        EXPECT_EQ(recorder.last().icon, notify::Icon::Warning);
        EXPECT_EQ(edit.Text(), QString::fromUtf8(text));
    }
}

// With 24 working hours, 3.5 days become the text 3 and the time 12:00. For unit 2 the picker is
// hidden and the container shrinks to the picker's left edge at 120, yet the picker still receives
// the time.
TEST(UnitWords, ShowDurationControls)
{
    struct Case
    {
        const char *name;
        int timeUnit;
        double duration;
        const char *text;
        double time;
        bool pickerVisible;
        int containerWidth;
    };
    const Case cases[] = {
        {"days hide the picker", 2, 3.5, "3", clock(12, 0), false, 120},
        {"hours show it", 3, 3.5, "3", clock(12, 0), true, 500},
        {"under a day", 4, 0.25, "0", clock(6, 0), true, 500},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        const TPrjCalendar calendar = calendarOf(24, t.timeUnit);
        FakeEdit edit(QStringLiteral("x"));
        TPlainDateTimePicker picker;
        // Starting hidden means that a visible picker afterwards was switched on by the call.
        picker.SetVisible(false);
        picker.SetLeft(120);
        FakeContainer container;
        ShowDurationControls(&edit, picker, container, t.duration, calendar);
        EXPECT_EQ(edit.Text(), QString::fromUtf8(t.text));
        EXPECT_NEAR(picker.Time(), t.time, 1e-9);
        EXPECT_EQ(picker.Visible(), t.pickerVisible);
        EXPECT_EQ(picker.Format(), calendar.GetTimeFormat());
        EXPECT_EQ(container.width, t.containerWidth);
    }
    // Without an edit only the picker shows the duration.
    TPlainDateTimePicker picker;
    FakeContainer container;
    ShowDurationControls(nullptr, picker, container, 1.5, calendarOf(24, 3));
    EXPECT_NEAR(picker.Time(), clock(12, 0), 1e-9);
}

TEST(UnitWords, ClampTimeToWorkdayKeepsMinutesAndSeconds)
{
    // With 8 working hours the hour may run from 0 to 7, so 8:00 already becomes 0:00 while
    // 7:59:59 stays. The date part is kept too.
    const TPrjCalendar calendar = calendarOf(8, 5);
    const std::pair<double, double> cases[] = {
        {clock(9, 30, 15), clock(0, 30, 15)},
        {clock(8, 0), clock(0, 0)},
        {clock(7, 59, 59), clock(7, 59, 59)},
    };
    for (const auto &[before, after] : cases) {
        TPlainDateTimePicker picker;
        picker.SetDateTime(45000.0 + before);
        ClampTimeToWorkday(picker, calendar);
        EXPECT_NEAR(picker.DateTime(), 45000.0 + after, 1e-9);
    }
}

} // namespace
