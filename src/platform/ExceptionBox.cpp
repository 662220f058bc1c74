#include "platform/ExceptionBox.h"

#include "platform/Notify.h"
#include "platform/PlatformError.h"
#include "platform/ProgramTitle.h"

#include <QString>

void ShowApplicationException(std::exception_ptr error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const PlatformError &platformError) {
        text = platformError.text();
    } catch (const std::exception &other) {
        text = QString::fromUtf8(other.what());
    } catch (...) {
        // Anything else is shown as a platform error without a message.
    }
    try {
        notify::show(text, programTitle(), notify::Icon::Error, notify::Buttons::Ok);
    } catch (...) {
        // The box itself failed: nothing more can be shown.
    }
}
