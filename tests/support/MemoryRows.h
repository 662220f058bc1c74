#pragma once

#include "platform/Tables.h"

// Rows held in memory in place of a database table.
class MemoryRows : public tables::DataSet
{
public:
    explicit MemoryRows(tables::TableData data)
        : m_data(std::move(data))
    { }

protected:
    tables::TableData read() override { return m_data; }

private:
    tables::TableData m_data;
};
