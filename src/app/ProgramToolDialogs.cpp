#include "app/ProgramToolDialogs.h"

TProgramToolDialogs &TProgramToolDialogs::Instance()
{
    static TProgramToolDialogs dialogs;
    return dialogs;
}
