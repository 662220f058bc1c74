#pragma once

#include "tools/PertCommand.h"

#include <QImage>
#include <QString>

#include <optional>

// Places a new annotation in the rectangle dragged from its top-left to its
// bottom-right corner, after its properties dialog was closed with OK.
class CCreateBiaozhu : public CPertCommand
{
public:
    std::int32_t GetId() override { return TToolId::NewAnnotation; }
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;

protected:
    // The release of a rectangle at least 5 device pixels wide and high, dragged
    // rightwards and downwards; it also ends the gesture.
    bool EndRectangle(std::int32_t state, const TPertDrawMode &mode);
    void EndGesture()
    {
        clickCount = NoPress;
        idle = true;
    }

private:
    static inline TRepaintWatch repaintWatch;
};

// Places a picture chosen from a file, stretched into the dragged rectangle.
class CCreatePertpic : public CCreateBiaozhu
{
public:
    std::int32_t GetId() override { return TToolId::NewPicture; }
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;

    // The picture file the user picks, as a bitmap of its own pixel size, and the
    // extension it is kept under; none when the dialog was cancelled. A file that
    // cannot be read as a picture, or would decode larger than the reader allows,
    // throws a PlatformError.
    static std::optional<QImage> ChoosePicture(QString &extension);
};
