/*
 * Lists the sheets of a workbook and reads one sheet whole, through freexl when the path ends in
 * .xls and through libzip and an XML reader otherwise. Both ways collect cells in a SheetCells,
 * whose topmost filled row becomes the column names and whose lower rows become the records. For
 * .xlsx the workbook part and its relationships lead to the sheet's part, and cells refer by index
 * to shared strings and styles, which are therefore loaded first. Each call opens the file anew
 * and keeps nothing afterwards. Sheet names carry a trailing "$" towards the caller.
 */
#include "platform/TableReaders.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <algorithm>
#include <map>
#include <memory>

namespace tables::readers {

namespace {

// The sheet limits of the .xlsx format; the last column is XFD. References and counted positions
// are both held to them.
constexpr int MaxSheetColumns = 16384;
constexpr int MaxSheetRows = 1048576;

bool isOldWorkbook(const QString &path)
{
    // Only the extension decides, not the content. A path ending in .xlsx does not match, as its
    // last four characters differ.
    return path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive);
}

QString withDollar(const QString &sheet)
{
    return sheet + QLatin1Char('$');
}

// Cells of one sheet as they are met, row by row; turned into a table at the end.
struct SheetCells
{
    // Ordered, so that the first and last entries give the extent. An inner map is never empty,
    // because put() creates it together with a value; toTable() relies on this.
    std::map<int, std::map<int, QVariant>> rows;
    qint64 count = 0;
    // Starting values beyond both ends, so that the first cell sets both columns.
    int firstColumn = MaxSheetColumns;
    int lastColumn = -1;

    void put(int row, int column, QVariant value, const QString &path)
    {
        // Empty cells are dropped before they count, so they neither widen the table nor create a
        // row.
        if (!value.isValid())
            return;
        if (++count > MaxCells)
            throw Error(QStringLiteral("表格数据过多：") + path);
        firstColumn = std::min(firstColumn, column);
        lastColumn = std::max(lastColumn, column);
        // A cell met twice keeps its later value, though both count towards the limit.
        rows[row][column] = std::move(value);
    }

    // The first row holds the column names; the rows below, gaps included, are the records.
    TableData toTable(const QString &path) const
    {
        TableData data;
        if (rows.empty())
            return data;
        // With cells in B3, D3 and C5 the width is 3 and the names come from row 3. There are two
        // records: row 4 is an empty gap, and row 5 has two values, ending at column C.
        const int width = lastColumn - firstColumn + 1;
        const int firstRow = rows.begin()->first;
        const int lastRow = rows.rbegin()->first;
        // put() limits only the filled cells. Two cells far apart pass it and still span a huge
        // table, so the extent is checked before anything is sized by it.
        checkCellCount(qint64(lastRow - firstRow) + 1, width, path);
        // A record ends at its last cell, a gap row is empty.
        auto rowAt = [&](const std::map<int, QVariant> &cells) {
            std::vector<QVariant> row(size_t(cells.rbegin()->first - firstColumn + 1));
            for (const auto &[column, value] : cells)
                row[size_t(column - firstColumn)] = value;
            return row;
        };
        std::vector<QVariant> header = rowAt(rows.begin()->second);
        // The name row may end before the widest record; it is filled up with null values so that
        // each column gets a header value.
        header.resize(size_t(width));
        data.columns = columnNamesFromHeader(header);
        data.rows.resize(size_t(lastRow - firstRow));
        // The row after the header is record 0, hence the extra 1 taken off. Rows not met here
        // stay empty.
        for (auto it = std::next(rows.begin()); it != rows.end(); ++it)
            data.rows[size_t(it->first - firstRow - 1)] = rowAt(it->second);
        return data;
    }
};

// ---- .xls ----

struct XlsCloser
{
    void operator()(const void *handle) const { freexl_close(handle); }
};
using XlsHandle = std::unique_ptr<const void, XlsCloser>;

XlsHandle openXls(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    const void *raw = nullptr;
    const int result = freexl_open(encoded.constData(), &raw);
    // Takes over the handle before the result is looked at, so that whatever a failed open left
    // behind is closed too.
    XlsHandle handle(raw);
    if (result != FREEXL_OK || !handle)
        throw Error(cannotOpenText(path));
    // Protection is asked for separately because the open itself may succeed on such a workbook.
    // The source's password is not used here.
    unsigned int protection = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK
        && protection == FREEXL_BIFF_OBFUSCATED)
        throw Error(QStringLiteral("工作簿受密码保护，无法读取：") + path);
    return handle;
}

QStringList xlsSheetNames(const void *handle)
{
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return {};
    QStringList names;
    // The library takes the index as an unsigned short; the second bound keeps the cast from
    // wrapping round to sheet 0.
    for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle, (unsigned short)i, &name) == FREEXL_OK && name)
            names << QString::fromUtf8(name);
    }
    return names;
}

QVariant xlsValue(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return qlonglong(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // freexl hands dates and times over as text, so they are parsed back into a date value.
        return dateValueFromText(QString::fromUtf8(cell.value.text_value));
    default:
        // An invalid value, which SheetCells::put() ignores, stands for an empty or unknown cell.
        return {};
    }
}

TableData readXlsSheet(const QString &path, int index)
{
    // The handle that listed the names is already closed, so the workbook is opened again and the
    // sheet selected by its index.
    XlsHandle handle = openXls(path);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle.get(), (unsigned short)index) != FREEXL_OK
        || freexl_worksheet_dimensions(handle.get(), &rows, &columns) != FREEXL_OK)
        throw Error(damagedText(path));
    // The library's dimensions may be counts or last indexes: ask one beyond and
    // take a cell outside the sheet as empty.
    checkCellCount(qint64(rows) + 1, qint64(columns) + 1, path);
    SheetCells cells;
    // Both bounds are inclusive, matching the extra row and column in the check above. The
    // counters are wider than the column type, so the inner loop also ends at 65535.
    for (unsigned int r = 0; r <= rows; ++r)
        for (unsigned int c = 0; c <= columns; ++c) {
            FreeXL_CellValue cell;
            const int result = freexl_get_cell_value(handle.get(), r, (unsigned short)c, &cell);
            // Outside the sheet, as expected for the one row and column asked for beyond it. Other
            // failures mean a damaged file.
            if (result == FREEXL_ILLEGAL_CELL_ROW_COL)
                continue;
            if (result != FREEXL_OK)
                throw Error(damagedText(path));
            cells.put(int(r), int(c), xlsValue(cell), path);
        }
    return cells.toTable(path);
}

// ---- .xlsx ----

struct ZipCloser
{
    // Closes the archive without writing anything back, which suits one opened read-only.
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;
struct ZipFileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

const QString RelationshipNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

ZipHandle openXlsx(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    int error = 0;
    ZipHandle archive(zip_open(encoded.constData(), ZIP_RDONLY, &error));
    if (!archive)
        throw Error(cannotOpenText(path));
    return archive;
}

// An absent part gives a null array; a part too large to be a table is refused.
QByteArray readPart(zip_t *archive, const QString &name, const QString &path)
{
    const QByteArray entry = name.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, entry.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return {};
    // Tested on the size the archive states, before the buffer is allocated.
    if (stat.size > zip_uint64_t(MaxPartBytes))
        throw Error(QStringLiteral("表格数据过多：") + path);
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen(archive, entry.constData(), 0));
    if (!file)
        throw Error(damagedText(path));
    QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
    zip_int64_t done = 0;
    // One call may give fewer bytes than asked for, so reading goes on until the stated size is
    // reached. Ending early or failing counts as damage.
    while (done < zip_int64_t(stat.size)) {
        const zip_int64_t got = zip_fread(file.get(), data.data() + done, stat.size - zip_uint64_t(done));
        if (got <= 0)
            throw Error(damagedText(path));
        done += got;
    }
    return data;
}

struct SheetEntry
{
    QString name;
    // The path inside the package; empty when the sheet's id has no relationship, in which case
    // the sheet is still listed.
    QString part;
};

// The sheets in workbook order with the package part each lives in.
std::vector<SheetEntry> xlsxSheets(zip_t *archive, const QString &path)
{
    const QByteArray workbook = readPart(archive, QStringLiteral("xl/workbook.xml"), path);
    if (workbook.isNull())
        throw Error(damagedText(path));

    QHash<QString, QString> targets;
    QXmlStreamReader rels(readPart(archive, QStringLiteral("xl/_rels/workbook.xml.rels"), path));
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == QLatin1String("Relationship")) {
            const auto attributes = rels.attributes();
            QString target = attributes.value(QLatin1String("Target")).toString();
            // Targets are relative to the xl folder unless they begin with a slash.
            // "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both become
            // "xl/worksheets/sheet1.xml", and cleanPath resolves any ".." so that the result can
            // match an archive entry.
            target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
            targets.insert(attributes.value(QLatin1String("Id")).toString(), QDir::cleanPath(target));
        }
    }

    std::vector<SheetEntry> sheets;
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
            const auto attributes = xml.attributes();
            // Looked up by namespace because the prefix before "id" is the writing program's
            // choice.
            const QString id = attributes.value(RelationshipNs, QLatin1String("id")).toString();
            sheets.push_back({attributes.value(QLatin1String("name")).toString(), targets.value(id)});
        }
    }
    if (xml.hasError())
        throw Error(damagedText(path));
    return sheets;
}

// The text of a shared or inline string item: its runs joined, phonetic hints left out.
QString readStringItem(QXmlStreamReader &xml)
{
    QString text;
    // Counts the item itself, whose start tag the caller has already read. At zero the reader
    // stands on the item's end tag, and the caller's loop can go on from there.
    int depth = 1;
    bool phonetic = false;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("t") && !phonetic) {
                // A formatted text is split into runs, each with its own "t" element: "ab" and
                // "cd" give "abcd". Depth stays unchanged, as both tags are consumed.
                text += xml.readElementText(); // consumes the end tag
                continue;
            }
            ++depth;
            if (xml.name() == QLatin1String("rPh"))
                phonetic = true;
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == QLatin1String("rPh"))
                phonetic = false;
        }
    }
    return text;
}

// A workbook whose cells are all numbers or inline strings has no shared strings.
QStringList sharedStrings(zip_t *archive, const QString &path)
{
    QStringList strings;
    const QByteArray part = readPart(archive, QStringLiteral("xl/sharedStrings.xml"), path);
    if (part.isNull())
        return strings;
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            if (strings.size() >= MaxCells)
                throw Error(QStringLiteral("表格数据过多：") + path);
            // Cells refer to strings by position, so an empty item is kept as well; leaving it out
            // would shift those after it.
            strings << readStringItem(xml);
        }
    }
    if (xml.hasError())
        throw Error(damagedText(path));
    return strings;
}

// Whether a number format shows a date or a time: a letter of a date or time
// field outside quoted text, escapes, fills and bracketed colours, conditions and
// locales (an elapsed time such as [h] counts). Only the first section is looked at.
bool isDateFormatCode(QStringView code)
{
    // "yyyy-mm-dd" is a date at its first letter. "General" has none of the letters, and in "0.00
    // "days"" they are inside quotes, so both are numbers. An unclosed quote or bracket ends the
    // search with false.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            if (close < 0)
                return false;
            i = close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // Passes over the character that belongs to this sign: the "d" in "0\d" is shown as it
            // stands.
            ++i;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            if (close < 0)
                return false;
            const QStringView inside = code.mid(i + 1, close - i - 1);
            const auto timeLetter = [](QChar x) { return QStringView(u"hHmMsS").contains(x); };
            // "[h]" is an elapsed time, while "[Red]" is a colour and is skipped. Empty brackets
            // need their own test, since all_of is true for an empty range.
            if (!inside.isEmpty() && std::all_of(inside.begin(), inside.end(), timeLetter))
                return true;
            i = close;
        } else if (c == u';') {
            return false;
        } else if (QStringView(u"yYmMdDhHsS").contains(c)) {
            return true;
        }
    }
    return false;
}

// The built-in formats that show dates or times, the East Asian ones included.
bool isBuiltInDateFormat(int id)
{
    // Built-in formats are known by id alone and need no format code in the file.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// What a cell's style index says of its number: the cell formats that show a
// date, and the workbook's date base.
struct XlsxDates
{
    // One entry for each cell format in file order; a cell's "s" attribute is the index.
    std::vector<bool> dateStyles;
    bool base1904 = false;

    bool isDate(const QString &style) const
    {
        bool ok = false;
        // A cell without a style uses format 0. An unreadable or out-of-range index means not a
        // date, so the number stays a plain number.
        const int index = style.isEmpty() ? 0 : style.toInt(&ok);
        return (style.isEmpty() || ok) && index >= 0 && size_t(index) < dateStyles.size() && dateStyles[size_t(index)];
    }
};

XlsxDates xlsxDates(zip_t *archive, const QString &path)
{
    XlsxDates dates;
    QXmlStreamReader workbook(readPart(archive, QStringLiteral("xl/workbook.xml"), path));
    while (!workbook.atEnd()) {
        workbook.readNext();
        if (workbook.isStartElement() && workbook.name() == QLatin1String("workbookPr")) {
            const QStringView base = workbook.attributes().value(QLatin1String("date1904"));
            dates.base1904 = base == QLatin1String("1") || base == QLatin1String("true");
            break;
        }
    }

    const QByteArray part = readPart(archive, QStringLiteral("xl/styles.xml"), path);
    // Without styles no cell can be told to be a date, and serial numbers come out as numbers.
    if (part.isNull())
        return dates;
    QHash<int, bool> customFormats;
    // "xf" elements also occur in the list of named styles, which cells do not index. Counting
    // those would shift the entries of dateStyles.
    bool inCellFormats = false;
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inCellFormats = false;
        if (!xml.isStartElement())
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            customFormats.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                isDateFormatCode(attributes.value(QLatin1String("formatCode"))));
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellFormats = true;
        } else if (inCellFormats && xml.name() == QLatin1String("xf")) {
            if (qint64(dates.dateStyles.size()) >= MaxCells)
                throw Error(QStringLiteral("表格数据过多：") + path);
            const int id = attributes.value(QLatin1String("numFmtId")).toInt();
            // A format code given in the file wins over the built-in meaning of the same id. One
            // pass is enough because the number formats come before the cell formats in the styles
            // part.
            dates.dateStyles.push_back(customFormats.value(id, isBuiltInDateFormat(id)));
        }
    }
    if (xml.hasError())
        throw Error(damagedText(path));
    return dates;
}

// "B12" as zero-based column 1 and row 11; false for anything else.
bool parseReference(QStringView reference, int &row, int &column)
{
    int i = 0;
    int c = 0;
    while (i < reference.size() && reference[i].isUpper() && reference[i].unicode() < 128) {
        // Letters are digits from 1 to 26 with no zero: "Z" is 26 and "AA" is 1 * 26 + 1 = 27,
        // which becomes column 26 counted from zero. Testing the limit inside the loop keeps a
        // long run of letters from overflowing.
        c = c * 26 + (reference[i].unicode() - 'A' + 1);
        if (c > MaxSheetColumns)
            return false;
        ++i;
    }
    // Both letters and digits are needed: "12" stops at the first test, "B" at the second.
    if (i == 0 || i == reference.size())
        return false;
    bool ok = false;
    const int r = reference.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > MaxSheetRows)
        return false;
    // Written only on success, so after a failure the caller's values are unchanged.
    row = r - 1;
    column = c - 1;
    return true;
}

QVariant xlsxValue(const QString &type, const QString &text, const QStringList &strings, bool dateStyle,
    bool base1904)
{
    // Comes before the test for empty text, so an empty string here stays a text value, while
    // other types with no text give an empty cell.
    if (type == QLatin1String("inlineStr") || type == QLatin1String("str"))
        return text;
    if (text.isEmpty() || type == QLatin1String("e"))
        return {};
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = text.toInt(&ok);
        // An index outside the shared strings gives an empty cell rather than an error.
        return ok && index >= 0 && index < strings.size() ? QVariant(strings[index]) : QVariant();
    }
    if (type == QLatin1String("b"))
        return text != QLatin1String("0");
    // The first 19 characters of an ISO date-time reach to the seconds; fractions and zone are cut
    // off, and the "T" becomes a space for the parser.
    if (type == QLatin1String("d"))
        return dateValueFromText(text.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')));
    bool ok = false;
    const double number = text.toDouble(&ok);
    // A cell meant as a number that does not parse keeps its text, so its content is not lost.
    if (!ok)
        return text;
    return dateStyle ? dateValueFromSerial(number, base1904) : QVariant(number);
}

TableData readXlsxSheet(zip_t *archive, const QString &part, const QString &path)
{
    const QStringList strings = sharedStrings(archive, path);
    const XlsxDates dates = xlsxDates(archive, path);
    const QByteArray sheet = readPart(archive, part, path);
    if (sheet.isNull())
        throw Error(damagedText(path));

    SheetCells cells;
    QXmlStreamReader xml(sheet);
    // The position last met. Rows and cells may leave out their reference and then follow on from
    // it: after C5 comes D5.
    int row = -1;
    int column = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            // A missing or impossible number means the next row; from the starting -1 that is row
            // 0.
            row = ok && r >= 1 && r <= MaxSheetRows ? r - 1 : row + 1;
            column = -1;
        } else if (xml.name() == QLatin1String("c")) {
            const auto attributes = xml.attributes();
            const QString type = attributes.value(QLatin1String("t")).toString();
            const bool dateStyle = dates.isDate(attributes.value(QLatin1String("s")).toString());
            int r = row;
            int c = column + 1;
            if (attributes.hasAttribute(QLatin1String("r"))
                && !parseReference(attributes.value(QLatin1String("r")), r, c))
                throw Error(damagedText(path));
            // The row is still -1 when a cell comes before any row element. The upper limits catch
            // positions that were counted on rather than parsed.
            if (r < 0 || c >= MaxSheetColumns || r >= MaxSheetRows)
                throw Error(damagedText(path));
            row = r;
            column = c;
            QString text;
            int depth = 1;
            // Reads up to the cell's own end tag. Only "v" and "is" supply text; other children,
            // such as a formula, just raise the depth and their content is passed over.
            while (depth > 0 && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    if (xml.name() == QLatin1String("v"))
                        text = xml.readElementText();
                    else if (xml.name() == QLatin1String("is"))
                        text = readStringItem(xml);
                    else
                        ++depth;
                } else if (xml.isEndElement()) {
                    --depth;
                }
            }
            cells.put(r, c, xlsxValue(type, text, strings, dateStyle, dates.base1904), path);
        }
    }
    // The loop also ends on malformed or cut-off XML, so without this test half a sheet would be
    // returned as if it were whole.
    if (xml.hasError())
        throw Error(damagedText(path));
    return cells.toTable(path);
}

} // namespace

QStringList listWorkbookSheets(const Source &source)
{
    QStringList names;
    if (isOldWorkbook(source.path)) {
        // The temporary handle is closed before the loop body runs; the names are copies and
        // outlive it.
        for (const QString &name : xlsSheetNames(openXls(source.path).get()))
            names << withDollar(name);
        return names;
    }
    ZipHandle archive = openXlsx(source.path);
    for (const SheetEntry &sheet : xlsxSheets(archive.get(), source.path))
        names << withDollar(sheet.name);
    return names;
}

TableData readWorkbookSheet(const Source &source, const QString &name)
{
    if (isOldWorkbook(source.path)) {
        const QStringList names = xlsSheetNames(openXls(source.path).get());
        // The name must match in full, with its "$" and in the same case. On equal names the first
        // sheet is read.
        for (int i = 0; i < names.size(); ++i)
            if (withDollar(names[i]) == name)
                return readXlsSheet(source.path, i);
        throw Error(damagedText(source.path));
    }
    ZipHandle archive = openXlsx(source.path);
    for (const SheetEntry &sheet : xlsxSheets(archive.get(), source.path))
        if (withDollar(sheet.name) == name)
            return readXlsxSheet(archive.get(), sheet.part, source.path);
    // A name that matches no sheet raises the same error as a damaged file.
    throw Error(damagedText(source.path));
}

} // namespace tables::readers
