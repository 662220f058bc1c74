#pragma once

#include "foundation/PertPosition.h"

#include <cstdint>

class Tedge;
class Tpertgra;
class Tvertex;
class Tworkdata;

// The editing operations of a project document that the node times, the segments and
// the sub-plans call on a document (the holding one or a sub-plan). The document
// answers them (TPertgraEditServices); tests use a fake to record the calls.
class TNetworkEditServices
{
public:
    virtual ~TNetworkEditServices() = default;

    // For a work that continues a segment: the work whose next segment it is; none
    // when the flag is clear or no such work is found.
    virtual Tedge *FindPrecedingSegment(const Tpertgra &document, const Tedge &work) const = 0;
    // Every work's expanded flag, through the sub-plans.
    virtual void SetAllWorksExpanded(Tpertgra &document, std::int32_t flag) = 0;
    // Two new nodes at the record's start and finish days on the row at the point and a
    // new work between them.
    virtual Tedge *AddWorkAtPoint(Tpertgra &document, const TPosition2D &point, const Tworkdata &record) = 0;
    // A new node at the work's finish on its row becomes its end node, and a new work
    // with a copy of the record runs from it to the old end node, taking over the old
    // next segment; none (and `failed` set) when the document refuses.
    virtual Tedge *InsertWorkAfter(Tpertgra &document, Tedge *work, const Tworkdata &record, bool &failed) = 0;
    // A copy of the work (start day 0) and of its following segments, with their
    // sub-plans, linked to the document's parent work; none for no work.
    virtual Tedge *CopyWorkWithSegments(Tpertgra &document, const Tedge *work) = 0;
    virtual void DeleteWork(Tpertgra &document, Tedge *work) = 0;
    // The node time for a node without incoming works; else the largest finish of the
    // works ending at the node other than `skipped` and the auxiliary works, from 0.0;
    // never negative.
    virtual double GetLatestNonAuxFinish(const Tpertgra &document, const Tvertex &node, const Tedge *skipped) const = 0;
    // Flag 0: new order numbers for every work in the default order, through the sub-plans.
    virtual void RenumberWorks(Tpertgra &document, int flag) = 0;
};

// The editing operations as the document itself does them.
class TPertgraEditServices : public TNetworkEditServices
{
public:
    Tedge *FindPrecedingSegment(const Tpertgra &document, const Tedge &work) const override;
    void SetAllWorksExpanded(Tpertgra &document, std::int32_t flag) override;
    Tedge *AddWorkAtPoint(Tpertgra &document, const TPosition2D &point, const Tworkdata &record) override;
    Tedge *InsertWorkAfter(Tpertgra &document, Tedge *work, const Tworkdata &record, bool &failed) override;
    Tedge *CopyWorkWithSegments(Tpertgra &document, const Tedge *work) override;
    void DeleteWork(Tpertgra &document, Tedge *work) override;
    double GetLatestNonAuxFinish(const Tpertgra &document, const Tvertex &node, const Tedge *skipped) const override;
    void RenumberWorks(Tpertgra &document, int flag) override;
};
