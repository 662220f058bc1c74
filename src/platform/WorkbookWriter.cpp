#include "platform/WorkbookWriter.h"

#include <QFile>

#include <xlsxwriter.h>

#include <memory>

namespace workbook {

namespace {

QString cannotWriteText(const QString &path)
{
    return QStringLiteral("不能写入文件：") + path;
}

struct WorkbookCloser
{
    void operator()(lxw_workbook *book) const { workbook_close(book); }
};

// One format object per distinct format: the library keeps them until the book closes.
class Formats
{
public:
    explicit Formats(lxw_workbook *book)
        : m_book(book)
    { }

    lxw_format *of(const Format &format)
    {
        if (format == Format())
            return nullptr;
        for (const auto &[known, made] : m_made)
            if (known == format)
                return made;
        lxw_format *made = workbook_add_format(m_book);
        if (format.centred) {
            format_set_align(made, LXW_ALIGN_CENTER);
            format_set_align(made, LXW_ALIGN_VERTICAL_CENTER);
        }
        if (format.fillColourIndex > 0) {
            format_set_pattern(made, LXW_PATTERN_SOLID);
            format_set_bg_color(made, paletteColour(format.fillColourIndex));
        }
        if (format.bottomBorder)
            format_set_bottom(made, LXW_BORDER_THIN);
        m_made.emplace_back(format, made);
        return made;
    }

private:
    lxw_workbook *m_book;
    std::vector<std::pair<Format, lxw_format *>> m_made;
};

void check(lxw_error result, const QString &path)
{
    if (result != LXW_NO_ERROR)
        throw Error(cannotWriteText(path) + QStringLiteral(" (") + QString::fromUtf8(lxw_strerror(result))
            + QLatin1Char(')'));
}

void writeCells(lxw_worksheet *sheet, Formats &formats, const Sheet &content, const QString &path)
{
    for (const auto &[column, width] : content.columnWidths)
        check(worksheet_set_column(sheet, lxw_col_t(column - 1), lxw_col_t(column - 1), width, nullptr), path);
    for (const auto &[row, height] : content.rowHeights)
        check(worksheet_set_row(sheet, lxw_row_t(row - 1), height, nullptr), path);
    for (const Range &range : content.ranges) {
        if (range.row < 1 || range.firstColumn < 1 || range.lastColumn < range.firstColumn)
            throw Error(cannotWriteText(path));
        const auto row = lxw_row_t(range.row - 1);
        const auto first = lxw_col_t(range.firstColumn - 1);
        const auto last = lxw_col_t(range.lastColumn - 1);
        const QByteArray text = range.text.toUtf8();
        lxw_format *format = formats.of(range.format);
        // The spreadsheet refuses a merge of a single cell: it is the plain cell.
        if (first == last)
            check(text.isEmpty() ? worksheet_write_blank(sheet, row, first, format)
                                 : worksheet_write_string(sheet, row, first, text.constData(), format),
                path);
        else
            check(worksheet_merge_range(sheet, row, first, row, last, text.constData(), format), path);
    }
}

} // namespace

unsigned paletteColour(int index)
{
    // The first eight entries of the standard palette (indexes 1 to 8).
    static constexpr unsigned colours[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF,
        0x00FFFF};
    return index >= 1 && index <= 8 ? colours[index - 1] : 0;
}

void write(const QString &path, const Sheet &content)
{
    const QByteArray name = QFile::encodeName(path);
    std::unique_ptr<lxw_workbook, WorkbookCloser> book(workbook_new(name.constData()));
    if (!book)
        throw Error(cannotWriteText(path));
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), nullptr);
    if (!sheet)
        throw Error(cannotWriteText(path));
    Formats formats(book.get());
    try {
        writeCells(sheet, formats, content, path);
    } catch (const Error &) {
        book.reset();
        QFile::remove(path);
        throw;
    }
    const lxw_error closed = workbook_close(book.release());
    if (closed != LXW_NO_ERROR) {
        QFile::remove(path);
        check(closed, path);
    }
}

} // namespace workbook
