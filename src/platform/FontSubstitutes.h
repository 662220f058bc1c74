#pragma once

// Maps the Windows font family names that project files and settings carry
// ("宋体", "SimSun", "黑体", ...) to the CJK fonts installed here, so that text is
// measured the same way on every machine. Called once at start, after the
// application object exists.
void installFontSubstitutes();
