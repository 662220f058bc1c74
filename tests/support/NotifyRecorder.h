#pragma once

#include "platform/Notify.h"

#include <deque>
#include <vector>

// Installs itself as the message-box sink for its lifetime: records every message
// and answers with the queued answers, then with each box's default answer.
class NotifyRecorder
{
public:
    NotifyRecorder();
    ~NotifyRecorder();
    NotifyRecorder(const NotifyRecorder &) = delete;
    NotifyRecorder &operator=(const NotifyRecorder &) = delete;

    void answerWith(notify::Answer answer) { m_answers.push_back(answer); }

    const std::vector<notify::Message> &messages() const { return m_messages; }
    bool empty() const { return m_messages.empty(); }
    const notify::Message &last() const { return m_messages.back(); }

private:
    notify::Sink m_previous;
    std::deque<notify::Answer> m_answers;
    std::vector<notify::Message> m_messages;
};
