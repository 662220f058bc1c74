#pragma once

#include "model/Scale.h"
#include "platform/Http.h"
