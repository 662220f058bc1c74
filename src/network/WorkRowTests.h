#pragma once

#include <vector>

class Tedge;
class Tpertgra;
class Tvertex;

// The tests of one work against the rows of the time-scaled views, which the row
// layout of the document asks. The works' own package answers them in full; the
// plain tests here take a work's extent as the span between its nodes and know no
// crossings, which is what the row layout needs until then.
class TWorkRowTests
{
public:
    virtual ~TWorkRowTests() = default;

    // The work lies on the row and its extent meets [x1, x2] (screen pixels) by the
    // overlap mode: 0 closed, 1 open at x1, 2 open at x2, 3 open at both ends.
    virtual bool OccupiesRowRange(
        const Tedge &work, double x1, double x2, int row, const Tpertgra &document, int mode) const = 0;
    virtual bool OccupiesRect(const Tedge &work, double x1, double topRow, double x2, double bottomRow,
        const Tpertgra &document, int mode) const = 0;
    // Another work's extent takes the row within this work's span.
    virtual bool IsSpanOccupiedOnRow(const Tedge &work, int row, const Tpertgra &document) const = 0;
    virtual bool HasNodeInSpanOnRow(const Tedge &work, int row, const Tpertgra &document) const = 0;
    virtual bool HasNodeAtEndsOnRow(const Tedge &work, int row, const Tpertgra &document) const = 0;
    virtual bool IsCrossedOnRow(
        const Tedge &work, int row, const std::vector<Tvertex *> &bySequence, const Tpertgra &document) const = 0;
    virtual bool CanStartNodeTakeRow(const Tedge &work, int row, const Tpertgra &document) const = 0;
    virtual bool CanEndNodeTakeRow(const Tedge &work, int row, const Tpertgra &document) const = 0;
    virtual bool PullStartNodeToRow(Tedge &work, const Tpertgra &document) const = 0;
    virtual bool PullEndNodeToRow(Tedge &work, const Tpertgra &document) const = 0;
};

class TPlainWorkRowTests : public TWorkRowTests
{
public:
    bool OccupiesRowRange(
        const Tedge &work, double x1, double x2, int row, const Tpertgra &document, int mode) const override;
    bool OccupiesRect(const Tedge &work, double x1, double topRow, double x2, double bottomRow,
        const Tpertgra &document, int mode) const override;
    bool IsSpanOccupiedOnRow(const Tedge &work, int row, const Tpertgra &document) const override;
    bool HasNodeInSpanOnRow(const Tedge &work, int row, const Tpertgra &document) const override;
    bool HasNodeAtEndsOnRow(const Tedge &work, int row, const Tpertgra &document) const override;
    bool IsCrossedOnRow(
        const Tedge &work, int row, const std::vector<Tvertex *> &bySequence, const Tpertgra &document) const override;
    bool CanStartNodeTakeRow(const Tedge &work, int row, const Tpertgra &document) const override;
    bool CanEndNodeTakeRow(const Tedge &work, int row, const Tpertgra &document) const override;
    bool PullStartNodeToRow(Tedge &work, const Tpertgra &document) const override;
    bool PullEndNodeToRow(Tedge &work, const Tpertgra &document) const override;
};
