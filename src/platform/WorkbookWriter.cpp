/*
 * Builds an xlsx workbook of one sheet in a temporary file next to the target and renames it over
 * the target once it is complete. write() guards the target and owns the temporary, writeBook()
 * owns the library's book, and writeCells() fills the sheet with formats from a Formats cache tied
 * to that book. Library error codes go through check(), which raises Error with the path the
 * caller gave, not the temporary's name.
 */
#include "platform/WorkbookWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <filesystem>
#include <memory>

namespace workbook {

namespace {

QString cannotWriteText(const QString &path)
{
    return QStringLiteral("不能写入文件：") + path;
}

struct WorkbookCloser
{
    // Runs only when an exception unwinds writeBook, since the normal path releases the book
    // first. The result is dropped because an Error is already on its way.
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
        // Formats are compared by value, so ten ranges that are all centred with fill 3 share one
        // object.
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
        // Checked before the subtractions below because the library's indexes are unsigned and 0 -
        // 1 would wrap. The cap on rowCount keeps the sum for lastRow within 32 bits.
        if (range.row < 1 || range.firstColumn < 1 || range.lastColumn < range.firstColumn || range.rowCount < 1
            || range.rowCount > LXW_ROW_MAX)
            throw Error(cannotWriteText(path));
        const auto row = lxw_row_t(range.row - 1);
        // Both ends are inclusive: row 3 with rowCount 2 gives row 2 and lastRow 3.
        const auto lastRow = row + lxw_row_t(range.rowCount - 1);
        const auto first = lxw_col_t(range.firstColumn - 1);
        const auto last = lxw_col_t(range.lastColumn - 1);
        const QByteArray text = range.text.toUtf8();
        lxw_format *format = formats.of(range.format);
        // The spreadsheet refuses a merge of a single cell: it is the plain cell.
        if (first == last && row == lastRow)
            check(text.isEmpty() ? worksheet_write_blank(sheet, row, first, format)
                                 : worksheet_write_string(sheet, row, first, text.constData(), format),
                path);
        else
            check(worksheet_merge_range(sheet, row, first, lastRow, last, text.constData(), format), path);
    }
}

// The whole workbook into `file`; messages name the path the user chose.
void writeBook(const QString &file, const Sheet &content, const QString &path)
{
    const QByteArray name = QFile::encodeName(file);
    std::unique_ptr<lxw_workbook, WorkbookCloser> book(workbook_new(name.constData()));
    if (!book)
        throw Error(cannotWriteText(path));
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), nullptr);
    if (!sheet)
        throw Error(cannotWriteText(path));
    Formats formats(book.get());
    writeCells(sheet, formats, content, path);
    // The book is released first because workbook_close frees it even when it fails; a second
    // close from the owner would touch freed memory. The file is put together in this call, so a
    // full disk shows up here.
    check(workbook_close(book.release()), path);
}

} // namespace

unsigned paletteColour(int index)
{
    // The first eight entries of the standard palette (indexes 1 to 8).
    static constexpr unsigned colours[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF,
        0x00FFFF};
    // Index 3 reads colours[2], 0xFF0000; indexes 0 and 9 both give 0.
    return index >= 1 && index <= 8 ? colours[index - 1] : 0;
}

void write(const QString &path, const Sheet &content)
{
    const QFileInfo target(path);
    // A file the user made read-only, or a folder of that name, is not replaced.
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // A rename needs write access to the folder, not to the file, so without this test a read-only
    // file would be replaced. The permission bits are tested as well because isWritable can be
    // true for a privileged user whatever the bits say.
    if (target.exists() && (!target.isFile() || !target.isWritable() || !(target.permissions() & anyWrite)))
        throw Error(cannotWriteText(path));
    // The new workbook is made beside the old one and takes its place only when
    // complete, so a failure on the way leaves the old file as it was.
    QTemporaryFile temporary(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        throw Error(cannotWriteText(path));
    // The library opens the file by name. The temporary object lives on to the end of the
    // function, so a throw below still removes the unfinished file.
    temporary.close();
    const QString written = temporary.fileName();
    writeBook(written, content, path);
    // The rename brings in a new file, so the old one's permissions are carried over. A temporary
    // file starts readable by its owner alone; a new workbook gets read for all and write for the
    // owner.
    const QFile::Permissions permissions = target.exists() ? target.permissions()
        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup
            | QFile::ReadOther;
    QFile::setPermissions(written, permissions);
    std::error_code error;
    // Unlike QFile::rename, this one replaces an existing target.
    std::filesystem::rename(QFile::encodeName(written).toStdString(), QFile::encodeName(path).toStdString(), error);
    if (error)
        throw Error(cannotWriteText(path) + QStringLiteral(" (") + QString::fromStdString(error.message())
            + QLatin1Char(')'));
}

} // namespace workbook
