/*
 * Swaps itself in as the message-box sink and puts the previous one back at the end, so nested
 * recorders must end in reverse order.
 */
#include "support/NotifyRecorder.h"

NotifyRecorder::NotifyRecorder()
{
    m_previous = notify::setSink([this](const notify::Message &message) {
        m_messages.push_back(message);
        if (m_answers.empty())
            return notify::defaultAnswer(message);
        const notify::Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

NotifyRecorder::~NotifyRecorder()
{
    notify::setSink(std::move(m_previous));
}
