#pragma once

#include "tools/Ruler.h"
