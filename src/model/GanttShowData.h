#pragma once

#include "platform/Bytes.h"

#include <QString>

#include <vector>

class TRecSource;

// One column of a work table (kind and index say which work attribute it shows),
// or one of a work's own table cells (the text lines hold the value).
//
// Column kinds: 0 to 31 work attributes, -1 a custom information field (the index is
// its number), -2/-3 total and daily usage of a material, -4/-5 the same for a
// resource counted over time (the index is the resource's number).
class TGanttShowData
{
public:
    TGanttShowData() = default;
    TGanttShowData(int index, int kind);

    void SetKind(int value) { kind = value; }
    int GetKind() const { return kind; }

    void SetText(const QString &text);
    // The lines joined without separator.
    QString GetText() const;
    void SetTextLines(const std::vector<QString> &lines);

    void SetHeader(const std::vector<QString> &lines, double widthMm, int align, bool isShown);
    void GetHeader(std::vector<QString> &lines, double &widthMm, int &align) const;

    bool IsEqual(const TGanttShowData &other) const;
    bool IsSameColumn(const TGanttShowData &other) const { return IsColumn(other.kind, other.index); }
    bool IsColumn(int columnKind, int columnIndex) const { return kind == columnKind && index == columnIndex; }
    bool IsResourceColumn() const { return kind >= -5 && kind <= -2; }
    // The first line of a resource usage column; empty for every other column.
    QString GetResourceName() const;
    // Gives a resource usage column the daily or total form that fits the resource;
    // true when the kind changed.
    bool AdjustResourceKind(const TRecSource &resource);

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    int kind = 0;
    int index = 0;
    std::vector<QString> textLines;
    int reserved = 0;
    double width = 0.0; // millimetres
    int alignment = 0; // 0 left, 1 centred, 2 right
    bool shown = true;
    bool mergeSame = false;
    bool fixed = false;
};

// The identity of a column, as a table cell remembers its column.
// A column kind as a type of its own: TGanttShowData takes (index, kind) and the
// identity (kind, index), so the kind must be named where an identity is made.
struct TColumnKind
{
    explicit constexpr TColumnKind(int code)
        : value(code)
    { }
    int value;
};

class TGanttColIden
{
public:
    TGanttColIden() = default;
    TGanttColIden(TColumnKind columnKind, int columnIndex)
        : kind(columnKind.value)
        , index(columnIndex)
    { }
    // Implicit: the list lookups take a column where they want its identity.
    TGanttColIden(const TGanttShowData &column)
        : kind(column.kind)
        , index(column.index)
    { }

    int kind = 0;
    int index = 0;
};

// The default title of a column; empty for kind 27, unknown kinds and the
// custom identity -1/-1 that names no column.
QString GetColumnKindTitle(int index, int kind);
