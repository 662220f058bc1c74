#pragma once

#include "platform/ExceptionBox.h"

// Runs one step of a dialog's handler; what it raises goes to the application's
// exception box and the dialog stays as it is. False when the step raised.
template <typename Step> bool RunReportedStep(Step step)
{
    try {
        step();
        return true;
    } catch (...) {
        ShowApplicationException(std::current_exception());
        return false;
    }
}
