#pragma once

#include "tools/PertCommand.h"

class TBiaoZhu;
class TPertPicture;

// Hover tool over an annotation: a drag moves it (its anchor follows), a drag from
// its bottom-right grip resizes it, a double click opens its properties dialog.
class CMoveBiaoZhu : public CPertCommand
{
public:
    CMoveBiaoZhu();
    ~CMoveBiaoZhu() override;

    std::int32_t GetId() override { return TToolId::Annotation; }
    void Reset() override;
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;

    // Changed when the dialog of the annotation under the end point was closed with
    // OK; unchanged when there is none or the dialog was cancelled.
    TToolResult EditAnnotationAtPoint(Tpertgra &document);

    bool IsOnCorner() const { return corner; }

protected:
    // The gesture on one kind of object; `held` is the tool's pointer for that kind.
    using TObjectLookup = TBiaoZhu *(*)(const Tpertgra &document, const TPosition2D &point);
    void Press(const Tpertgra *document, std::int32_t state, TObjectLookup lookup, TBiaoZhu *&held);
    void Move(const Tpertgra *document, std::int32_t state, const TPosition2D &point, const TPertDrawMode &mode,
        TObjectLookup lookup, const TBiaoZhu *held);
    TToolResult Release(Tpertgra *document, std::int32_t state, TBiaoZhu *&held);
    void EndGesture()
    {
        Reset();
        idle = true;
    }

    bool corner = false;

private:
    void Hover(const Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode, TObjectLookup lookup);
    // The frame of the box as the drag would leave it, for the pointer at `to`.
    void DrawDragFrame(const TBiaoZhu &held, const TPosition2D &to, const TPertDrawMode &mode) const;

    TBiaoZhu *annotation = nullptr;
    static inline TRepaintWatch repaintWatch;
};

// The same for a placed picture; its double click edits an annotation only.
class CMovePicture : public CMoveBiaoZhu
{
public:
    CMovePicture();

    std::int32_t GetId() override { return TToolId::Picture; }
    void Reset() override;
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;

private:
    // The picture under the press; a TPertPicture, held by its annotation part.
    TBiaoZhu *picture = nullptr;
};
