/*
 * Checks how message boxes are answered when no user is there. A box goes from notify::show to the
 * installed sink; NotifyRecorder is such a sink for as long as it lives, keeping each message and
 * answering from a queue. With the queue empty, or with no sink at all, the box's default button
 * decides.
 */
#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

TEST(Notify, RecorderAnswersInOrderAndRecordsTheBox)
{
    NotifyRecorder recorder;
    recorder.answerWith(notify::Answer::No);
    recorder.answerWith(notify::Answer::Cancel);

    EXPECT_EQ(notify::show("是否保存a.prt?", "退出", notify::Icon::Question, notify::Buttons::YesNoCancel),
              notify::Answer::No);
    EXPECT_EQ(notify::show("second", "提示", notify::Icon::Question, notify::Buttons::YesNoCancel),
              notify::Answer::Cancel);
    // Once the queue is empty each box gives its first button.
    EXPECT_EQ(notify::show("third", "提示", notify::Icon::Question, notify::Buttons::YesNo), notify::Answer::Yes);

    // The size is asserted, not just expected, because the lines below index into the messages.
    ASSERT_EQ(recorder.messages().size(), 3u);
    EXPECT_EQ(recorder.messages()[0].text, QStringLiteral("是否保存a.prt?"));
    EXPECT_EQ(recorder.messages()[0].caption, QStringLiteral("退出"));
    EXPECT_EQ(recorder.messages()[0].icon, notify::Icon::Question);
    EXPECT_EQ(recorder.messages()[0].buttons, notify::Buttons::YesNoCancel);
}

TEST(Notify, RecorderRestoresThePreviousSink)
{
    int outerCalls = 0;
    // The sink counts through a reference to a local variable, so the previous sink has to be put
    // back before the test ends.
    notify::Sink previous = notify::setSink([&](const notify::Message &) {
        ++outerCalls;
        return notify::Answer::Ok;
    });
    {
        NotifyRecorder inner;
        notify::show("x", "y");
        EXPECT_EQ(inner.messages().size(), 1u);
    }
    notify::show("x", "y");
    // A count of one shows two things: the box shown inside the scope stopped at the inner
    // recorder, and the one after it reached this sink again.
    EXPECT_EQ(outerCalls, 1);
    notify::setSink(std::move(previous));
}

TEST(Notify, ABoxWithADefaultButtonGivesItWhenNobodyAnswers)
{
    // The default is No although Yes is the first button, so the answer tells the two rules apart.
    const notify::Message question {QStringLiteral("q"), QStringLiteral("提示"), notify::Icon::Information,
        notify::Buttons::YesNo, true, notify::Answer::No};
    EXPECT_EQ(notify::defaultAnswer(question), notify::Answer::No);
    {
        NotifyRecorder recorder;
        EXPECT_EQ(notify::show(question), notify::Answer::No);
        ASSERT_EQ(recorder.messages().size(), 1u);
        EXPECT_TRUE(recorder.last().topmost);
        EXPECT_EQ(recorder.last().defaultButton, notify::Answer::No);
    }
    // Without any sink the default button answers too.
    const notify::Sink previous = notify::setSink({});
    EXPECT_EQ(notify::show(question), notify::Answer::No);
    notify::setSink(previous);
}
