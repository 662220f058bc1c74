/*
 * Writes and reads the spreadsheet link. Both methods must keep the same order, because the four
 * texts carry no names in the file and are told apart by their position alone.
 */
#include "dialogs/resource/ExcelImport.h"

#include "foundation/LcFile.h"

#include <vector>

void TExcelImport::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(0);
    keyColumn.SaveToFile(out);
    targetColumn.SaveToFile(out);
    TLcFile::WriteStringList(std::vector<QString> {workbookPath, sheetName, keySheetColumn, importSheetColumn}, out);
}

void TExcelImport::LoadFromFile(ByteReader &in)
{
    in.readInt32();
    keyColumn.LoadFromFile(in);
    targetColumn.LoadFromFile(in);
    std::vector<QString> texts(4);
    TLcFile::ReadStringList(texts, in);
    workbookPath = texts[0];
    sheetName = texts[1];
    keySheetColumn = texts[2];
    importSheetColumn = texts[3];
}
