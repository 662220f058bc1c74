#pragma once

class TPertDrawMode;
class Tpertgra;
struct TIntRect;

// The horizontal places of the nodes in the logic network view: the nodes keep
// their rows and follow the order of the network instead of their dates. The
// document holds one by value; it is neither stored nor copied.
class Tlogicpert
{
public:
    Tlogicpert() = default;

    void SetDocument(Tpertgra *document) { m_document = document; }
    Tpertgra *GetDocument() const { return m_document; }
    // Least distance from a node to the end node of each of its works, in days at
    // the default scale.
    double GetDaySpacing() const { return m_daySpacing; }

    // Places the nodes, then computes the geometry of every work. A document without
    // nodes is left as it is.
    void Layout(double topOrigin);
    // Nothing without a document. With `shown` (screen pixels), only what meets it.
    void Draw(const TPertDrawMode &mode, const TIntRect *shown = nullptr) const;

private:
    Tpertgra *m_document = nullptr; // not owned
    double m_daySpacing = 10.0;
};
