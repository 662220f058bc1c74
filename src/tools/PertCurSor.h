#pragma once

// The program's cursor set: one instance, made at start and never destroyed. The
// tools set the screen cursor through it; for now it only stands for that instance.
class TPertCurSor
{
public:
    TPertCurSor() = default;
    TPertCurSor(const TPertCurSor &) = delete;
    TPertCurSor &operator=(const TPertCurSor &) = delete;
};
