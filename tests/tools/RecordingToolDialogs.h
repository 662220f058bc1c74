#pragma once

#include "tools/ToolDialogs.h"

#include <functional>
#include <vector>

// Tool dialogs that record what each tool hands them and give the answer set for
// them; a work dialog may also act before it answers, as the real one does on OK.
class RecordingToolDialogs : public TToolDialogs
{
public:
    TWorkDialogResult EditWorkProperties(const TWorkDialogRequest &request) override
    {
        workRequests.push_back(request);
        if (onWorkOk && answer == notify::Answer::Ok)
            onWorkOk(request);
        return {answer, nullptr};
    }

    notify::Answer EnterCustomResource(const TResourceInputRequest &request) override
    {
        resourceRequests.push_back(request);
        return answer;
    }

    notify::Answer answer = notify::Answer::Cancel;
    std::function<void(const TWorkDialogRequest &)> onWorkOk;
    std::vector<TWorkDialogRequest> workRequests;
    std::vector<TResourceInputRequest> resourceRequests;
};
