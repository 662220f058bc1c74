#pragma once

#include "foundation/PertPosition.h"

#include <vector>

class Tedge;
class Tpertgra;
class Tvertex;
class Tworkdata;

// The insertion of a copy of a network that the flow construction of a document
// calls. The document answers it (TPertgraInsertServices); tests use a fake to record
// the calls.
class TNetworkInsertServices
{
public:
    virtual ~TNetworkInsertServices() = default;

    // Copies of the source's works from `node` on, dated from `startDate`, at y (screen
    // pixels); relayouts and renumbers them and returns the inserted works.
    virtual std::vector<Tedge *> InsertNetwork(
        Tpertgra &document, double startDate, Tvertex *node, double y, const Tpertgra &source) = 0;
};

// The insertion as the document itself does it (Tpertgra::InsertNetwork).
class TPertgraInsertServices : public TNetworkInsertServices
{
public:
    std::vector<Tedge *> InsertNetwork(
        Tpertgra &document, double startDate, Tvertex *node, double y, const Tpertgra &source) override;
};
