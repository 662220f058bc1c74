#pragma once

#include "foundation/PertDrawMode.h"
#include "platform/LcCanvas.h"

// What the page frame asks of one layer of the drawing cache to draw into its
// tiles: each tile's drawing context and its rectangle in world pixels. The cache
// implements it.
class TTileLayer
{
public:
    virtual ~TTileLayer() = default;

    virtual int GetTileCount() const = 0;
    virtual TPertDrawMode GetTileDrawMode(int index) const = 0;
    // Left and top from the tile's position, right and bottom from position plus size, truncated.
    virtual TIntRect GetTileRect(int index) const = 0;

protected:
    TTileLayer() = default;
    TTileLayer(const TTileLayer &) = default;
    TTileLayer &operator=(const TTileLayer &) = default;
};
