#include "platform/TableReaderProcess.h"

#include "platform/Sanitizers.h"
#include "platform/TableReaders.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace tables::readers {

namespace {

// The answer on the pipe: these four bytes, the payload's length, the payload.
constexpr char Magic[] = "LCTR";
constexpr qsizetype MagicSize = 4;
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;

enum class Answer : quint8 { Names = 1, Table = 2, Failure = 3 };

// The reader's own limits. The address-space limit would stop a sanitizer's shadow
// memory from being mapped, so a sanitized build bounds single allocations through
// the sanitizer's options instead (the reader's main).
constexpr rlim_t CpuSeconds = 2;
constexpr rlim_t AddressSpaceBytes = rlim_t(1) << 30;
#if defined(LC_ADDRESS_SANITIZER) || defined(LC_THREAD_SANITIZER)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

const QString ListTask = QStringLiteral("list");
const QString ReadTask = QStringLiteral("read");

QString kindArgument(Kind kind)
{
    return kind == Kind::AccessDatabase ? QStringLiteral("access") : QStringLiteral("workbook");
}

QString tooMuchText(const QString &path)
{
    return QStringLiteral("表格数据过多：") + path;
}

// ---- the answer's cells ----

// Every field of a table travels: a field added to TableData is written by
// tableAnswer and read by tableFrom too.
static_assert(sizeof(TableData) == sizeof(QStringList) + sizeof(std::vector<std::vector<QVariant>>));

// A cell travels with its type; a value of a type the stream cannot write fails the
// answer rather than arriving as another value. Dates are the readers' own type and
// travel as their day count behind a mark of their own.
enum class CellKind : quint8 { Plain, Date };

void writeCell(QDataStream &out, const QVariant &cell)
{
    if (double days = 0.0; isDateValue(cell, days))
        out << quint8(CellKind::Date) << days;
    else
        out << quint8(CellKind::Plain) << cell;
}

QVariant readCell(QDataStream &in)
{
    quint8 kind = 0;
    in >> kind;
    if (kind == quint8(CellKind::Date)) {
        double days = 0.0;
        in >> days;
        return dateValue(days);
    }
    if (kind != quint8(CellKind::Plain)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return {};
    }
    QVariant cell;
    in >> cell;
    return cell;
}

QByteArray framed(const QByteArray &payload)
{
    QByteArray answer(Magic, MagicSize);
    QDataStream out(&answer, QIODevice::Append);
    out << quint64(payload.size());
    return answer + payload;
}

// An answer of the kind, its payload written by `write`.
template <class Write> QByteArray answerOf(Answer kind, Write write)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << quint8(kind);
    write(out);
    if (out.status() != QDataStream::Ok)
        throw std::runtime_error("the answer could not be written");
    return framed(payload);
}

QByteArray failureAnswer(const QString &text)
{
    return answerOf(Answer::Failure, [&](QDataStream &out) { out << text; });
}

QByteArray namesAnswer(const QStringList &names)
{
    return answerOf(Answer::Names, [&](QDataStream &out) { out << names; });
}

QByteArray tableAnswer(const TableData &data)
{
    return answerOf(Answer::Table, [&](QDataStream &out) {
        out << data.columns << quint64(data.rows.size());
        for (const auto &row : data.rows) {
            out << quint32(row.size());
            for (const QVariant &cell : row)
                writeCell(out, cell);
        }
    });
}

// The payload of a whole answer; an answer cut short or with bytes after it is damaged.
QByteArray payloadOf(const QByteArray &answer, const QString &path)
{
    if (answer.size() < MagicSize + 8 || !answer.startsWith(QByteArray(Magic, MagicSize)))
        throw Error(damagedText(path));
    QDataStream in(answer.mid(MagicSize, 8));
    quint64 size = 0;
    in >> size;
    if (size != quint64(answer.size() - MagicSize - 8))
        throw Error(damagedText(path));
    return answer.mid(MagicSize + 8);
}

// The payload read to its end; anything else is the damaged-file message.
void checkReadWhole(const QDataStream &in, const QString &path)
{
    if (in.status() != QDataStream::Ok || !in.atEnd())
        throw Error(damagedText(path));
}

QDataStream &openAnswer(QDataStream &in, Answer wanted, const QString &path)
{
    in.setVersion(StreamVersion);
    quint8 answer = 0;
    in >> answer;
    if (answer == quint8(Answer::Failure)) {
        QString text;
        in >> text;
        checkReadWhole(in, path);
        throw Error(text);
    }
    if (answer != quint8(wanted))
        throw Error(damagedText(path));
    return in;
}

QStringList namesFrom(const QByteArray &answer, const QString &path)
{
    const QByteArray payload = payloadOf(answer, path);
    QDataStream in(payload);
    QStringList names;
    openAnswer(in, Answer::Names, path) >> names;
    checkReadWhole(in, path);
    return names;
}

TableData tableFrom(const QByteArray &answer, const QString &path)
{
    const QByteArray payload = payloadOf(answer, path);
    QDataStream in(payload);
    TableData data;
    quint64 rowCount = 0;
    openAnswer(in, Answer::Table, path) >> data.columns >> rowCount;
    // Counts are trusted no further than the cells they bring.
    qint64 cells = 0;
    for (quint64 r = 0; r < rowCount && in.status() == QDataStream::Ok; ++r) {
        quint32 cellCount = 0;
        in >> cellCount;
        cells += cellCount;
        if (cellCount > quint32(data.columns.size()) || cells > MaxCells)
            throw Error(damagedText(path));
        std::vector<QVariant> row;
        for (quint32 c = 0; c < cellCount && in.status() == QDataStream::Ok; ++c)
            row.push_back(readCell(in));
        data.rows.push_back(std::move(row));
    }
    checkReadWhole(in, path);
    return data;
}

// ---- the program's side ----

// Beside the running program; a build's test and benchmark programs lie in folders
// beside its bin/, which holds the reader.
QString readerProgram()
{
    const QDir folder(QCoreApplication::applicationDirPath());
    const QString beside = folder.filePath(QLatin1String(ReaderProgramName));
    const QString inBuild
        = QDir::cleanPath(folder.filePath(QStringLiteral("../bin/") + QLatin1String(ReaderProgramName)));
    return !QFileInfo(beside).isExecutable() && QFileInfo(inBuild).isExecutable() ? inBuild : beside;
}

// The reader's whole answer, in time and within bounds; a reader that crashed, was
// stopped by a limit or ran out of time gives the damaged-file message.
QByteArray runReader(const QStringList &arguments, const QString &path)
{
    QProcess child;
    child.setProgram(readerProgram());
    child.setArguments(arguments);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardInputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    child.start(QIODevice::ReadOnly);
    if (!child.waitForStarted(ReaderTimeLimitMs))
        throw Error(QStringLiteral("无法启动表格读取程序：") + child.program());
    const auto stop = [&child] {
        child.kill();
        child.waitForFinished(-1);
    };

    QByteArray answer;
    while (child.state() != QProcess::NotRunning) {
        const qint64 left = ReaderTimeLimitMs - clock.elapsed();
        if (left <= 0) {
            stop();
            throw Error(damagedText(path));
        }
        if (!child.waitForReadyRead(int(left)) && child.state() != QProcess::NotRunning)
            child.waitForFinished(int(std::max<qint64>(1, ReaderTimeLimitMs - clock.elapsed())));
        answer += child.readAllStandardOutput();
        if (answer.size() > MaxPartBytes) {
            stop();
            throw Error(tooMuchText(path));
        }
    }
    answer += child.readAllStandardOutput();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || answer.size() > MaxPartBytes)
        throw Error(damagedText(path));
    return answer;
}

// ---- the reader's side ----

void setLimits()
{
    const rlimit noCore {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit cpu {CpuSeconds, CpuSeconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    // A reader left waiting, by a library or by a program that went away, ends itself
    // soon after the program has given up on it.
    alarm(unsigned(ReaderTimeLimitMs / 1000 + 2));
    if (!Sanitized) {
        const rlimit memory {AddressSpaceBytes, AddressSpaceBytes};
        setrlimit(RLIMIT_AS, &memory);
    }
}

void misbehaveWhenAsked()
{
    const QByteArray fault = qgetenv(ReaderFaultVariable);
    if (fault == "crash") {
        std::raise(SIGSEGV);
    } else if (fault == "hang") {
        for (;;)
            pause();
    } else if (fault == "allocate") {
        std::vector<std::unique_ptr<char[]>> blocks;
        volatile char sink = 0;
        for (size_t size = size_t(1) << 20;; size *= 2) {
            blocks.emplace_back(new char[size]);
            blocks.back()[0] = char(blocks.size());
            sink = blocks.back()[0];
        }
        (void)sink;
    }
}

QByteArray answerRequest(int argc, char **argv)
{
    if (argc < 4)
        return failureAnswer(QStringLiteral("表格读取程序的参数不对"));
    const QString task = QString::fromLatin1(argv[1]);
    const Source source {
        QString::fromLatin1(argv[2]) == kindArgument(Kind::AccessDatabase) ? Kind::AccessDatabase : Kind::Workbook,
        QFile::decodeName(argv[3]), {}};
    try {
        misbehaveWhenAsked();
        if (task == ListTask)
            return namesAnswer(
                source.kind == Kind::AccessDatabase ? listAccessTables(source) : listWorkbookSheets(source));
        if (task == ReadTask && argc >= 5) {
            const QString name = QFile::decodeName(argv[4]);
            return tableAnswer(
                source.kind == Kind::AccessDatabase ? readAccessTable(source, name) : readWorkbookSheet(source, name));
        }
        return failureAnswer(QStringLiteral("表格读取程序的参数不对"));
    } catch (const Error &error) {
        return failureAnswer(error.text());
    } catch (...) {
        return failureAnswer(damagedText(source.path));
    }
}

} // namespace

bool readsInChild(const Source &source)
{
    return source.kind == Kind::AccessDatabase
        || (source.kind == Kind::Workbook && source.path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive));
}

QStringList listTablesInChild(const Source &source)
{
    const QStringList arguments {ListTask, kindArgument(source.kind), source.path};
    return namesFrom(runReader(arguments, source.path), source.path);
}

TableData readTableInChild(const Source &source, const QString &name)
{
    const QStringList arguments {ReadTask, kindArgument(source.kind), source.path, name};
    return tableFrom(runReader(arguments, source.path), source.path);
}

void serveReaderRequest(int argc, char **argv)
{
    // The answer gets standard output to itself: whatever the libraries print goes
    // to standard error.
    const int answerOut = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    setLimits();
    const QByteArray answer = answerRequest(argc, argv);
    qsizetype written = 0;
    while (answerOut >= 0 && written < answer.size()) {
        const ssize_t done = write(answerOut, answer.constData() + written, size_t(answer.size() - written));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            _exit(1);
        written += done;
    }
    // Nothing is torn down: the answer is out, and a library's state may be damaged.
    _exit(answerOut >= 0 ? 0 : 1);
}

} // namespace tables::readers
