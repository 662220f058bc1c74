#pragma once

#include "foundation/PertPosition.h"
#include "foundation/Rectdb.h"
#include "platform/LcCanvas.h"

#include <cstdint>

// The drawing context of every paint routine, mouse tool and colour query: which
// output kind, which canvas (not owned), the view's zoom and the clip rectangle in
// millimetres. A value, copied freely to change the kind for a nested drawing.
//
// Output kinds: 0 screen, 1 selection highlight, 3 drag feedback (XOR), 6 screen
// in print colours, 7 picture export, 8 print preview, 9 printer.
class TPertDrawMode
{
public:
    TPertDrawMode() { Reset(); }

    // Kind 0, no canvas, zoom 100 by 100; the clip rectangle stays.
    void Reset();
    void Set(TLcCanvas *canvas, std::int32_t kind, double zoomX, double zoomY);

    // The canvas's resolution over the screen's, per axis and their mean; 1.0 without a canvas.
    double DpiRatioX() const;
    double DpiRatioY() const;
    double DpiRatio() const;
    // A length in screen pixels (a pen width) on the canvas.
    double ScaleByDpi(double length) const;

    double MmToDeviceX(double mm) const;
    double MmToDeviceY(double mm) const;
    double ScreenToDeviceX(double px) const;
    double ScreenToDeviceY(double px) const;
    void ScreenToDevice(double &x, double &y) const;
    void DeviceToMm(double &x, double &y) const;
    TPosition2D MmToDevicePoint(const TPosition2D &point) const;
    TPosition2D DeviceToMmPoint(const TPosition2D &point) const;
    TPosition2D ScreenToDevicePoint(const TPosition2D &point) const;

    // Zoom only; the resolution is the conversions' business.
    void ApplyZoom(double &x, double &y) const;
    // Each zoom taken as at least 0.00001, so it never divides by zero.
    void RemoveZoom(double &x, double &y) const;

    // Kinds drawn in print colours on white: 6, 7, 8 and 9.
    static bool IsOffScreenKind(std::int32_t kind);
    bool IsOffScreenOutput() const { return IsOffScreenKind(kind); }
    // Kinds 7, 8 and 9.
    bool IsPageOutput() const;

    // Device pixels in, stored as millimetres corner by corner, not normalised.
    void SetClipRect(int left, int top, int right, int bottom);
    // The clip rectangle in screen pixels, each side truncated.
    TIntRect GetClipRectScreen() const;

    std::int32_t kind = 0;
    TLcCanvas *canvas = nullptr;
    double zoomX = 100.0;
    double zoomY = 100.0;
    TRectdb clipRect;
};
