#pragma once

#include "foundation/PertPosition.h"

#include <vector>

class Tedge;
class Tpertgra;
class Tvertex;
class Tworkdata;

// The insertion of a copy of a network that the flow construction of a document
// calls. The document's editing package implements it; tests use a fake.
class TNetworkInsertServices
{
public:
    virtual ~TNetworkInsertServices() = default;

    // Copies of the source's works from `node` on, dated from `startDate`, at y (screen
    // pixels); relayouts and renumbers them and returns the inserted works.
    virtual std::vector<Tedge *> InsertNetwork(
        Tpertgra &document, double startDate, Tvertex *node, double y, const Tpertgra &source) = 0;
};
