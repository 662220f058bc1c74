#include "platform/Http.h"
#include "updater/Fetch.h"
