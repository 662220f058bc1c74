#pragma once

// Resolution of the screen, in pixels per inch, one value for both axes. It comes
// from the primary screen unless a value was set, which tests do (96) so that
// every conversion gives the same numbers on every machine.
namespace dpi {

int screenPixelsPerInch();
// 0 (or less) goes back to asking the screen.
void setScreenPixelsPerInch(int pixelsPerInch);

// Sets the screen resolution for its lifetime and restores the previous setting.
class ScopedScreenDpi
{
public:
    explicit ScopedScreenDpi(int pixelsPerInch);
    ~ScopedScreenDpi();
    ScopedScreenDpi(const ScopedScreenDpi &) = delete;
    ScopedScreenDpi &operator=(const ScopedScreenDpi &) = delete;

private:
    int m_previous;
};

} // namespace dpi
