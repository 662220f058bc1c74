#pragma once

#include "network/EdgeGanttRows.h"

class Tpertgra;

// What the row build of the works asks of its document, answered by the document
// and its Gantt chart.
class TPertgraGanttRowServices : public TGanttRowServices
{
public:
    explicit TPertgraGanttRowServices(const Tpertgra &document)
        : m_document(document)
    { }

    const Tgantt &GetGantt() const override;
    void SetCellStyle(const Tedge &work, const TGanttShowData &column, int level, TGanttCell &cell) const override;
    // The works in the display date range whose kind is named, by order number, numbered 1 to n.
    std::vector<Tedge *> CollectOrderedWorks(Tpertgra &plan, const std::vector<QString> &kindTexts) const override;

private:
    const Tpertgra &m_document;
};
