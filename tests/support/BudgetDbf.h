#pragma once

#include "platform/CodePage.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <shapefil.h>

#include <vector>

// One row of a cost-estimate dBase table: a bill item ("类别" digits) or a resource
// line of the item above it.
struct TBudgetDbfRow
{
    QString kind;
    QString number;
    QString name;
    QString unit;
    double price = 0.0;
    double quantity = 0.0;
};

// The storage form of the names: every GBK byte complemented.
inline QByteArray ComplementedGbk(const QString &text)
{
    QByteArray bytes = codepage::fromUnicode(text);
    for (char &c : bytes)
        c = char(~static_cast<unsigned char>(c));
    return bytes;
}

// Writes the table with the six columns of the cost-estimate program, leaving out
// the column named `without` when given; false when the file cannot be written.
inline bool WriteBudgetDbf(const QString &path, const std::vector<TBudgetDbfRow> &rows, const QString &without = {})
{
    DBFHandle dbf = DBFCreate(QFile::encodeName(path).constData());
    if (!dbf)
        return false;
    const QString columns[] = {QStringLiteral("类别"), QStringLiteral("编号"), QStringLiteral("名称"),
        QStringLiteral("单位"), QStringLiteral("单价"), QStringLiteral("数量")};
    std::vector<int> fields;
    for (int c = 0; c < 6; ++c) {
        if (columns[c] == without) {
            fields.push_back(-1);
            continue;
        }
        const QByteArray name = codepage::fromUnicode(columns[c]);
        const bool number = c >= 4;
        fields.push_back(DBFAddField(dbf, name.constData(), number ? FTDouble : FTString, number ? 14 : 40, number ? 3 : 0));
    }
    int r = 0;
    for (const TBudgetDbfRow &row : rows) {
        const QByteArray texts[] = {codepage::fromUnicode(row.kind), codepage::fromUnicode(row.number),
            ComplementedGbk(row.name), codepage::fromUnicode(row.unit)};
        for (int c = 0; c < 4; ++c)
            if (fields[size_t(c)] >= 0)
                DBFWriteStringAttribute(dbf, r, fields[size_t(c)], texts[c].constData());
        if (fields[4] >= 0)
            DBFWriteDoubleAttribute(dbf, r, fields[4], row.price);
        if (fields[5] >= 0)
            DBFWriteDoubleAttribute(dbf, r, fields[5], row.quantity);
        ++r;
    }
    DBFClose(dbf);
    return true;
}
