#include "app/PertbakListCtr.h"

#include "dialogs/settings/FmProgress.h"
#include "foundation/LcSystem.h"
#include "foundation/ProgramFolders.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "platform/Bytes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QThread>

#include <mutex>

namespace {

constexpr int RingSize = 15;
constexpr unsigned long PollMilliseconds = 500;
// From this many nodes on, a dropped step is freed on the disposer's thread; a
// smaller one is freed at once, faster than the hand-over and the two threads
// sharing the allocator while the next copy is made.
constexpr std::size_t LargeStepNodes = 20000;

void Drop(std::unique_ptr<Tpertgra> step, TDocumentDisposer &disposer)
{
    if (step && step->GetVertices().size() >= LargeStepNodes)
        disposer.Dispose(std::move(step));
}

} // namespace

QString AutoSaveFolder()
{
    return QDir(programWriteFolder()).filePath(QStringLiteral("自动保存文件"));
}

bool IsInAutoSaveFolder(const QString &path)
{
    const QFileInfo folder(AutoSaveFolder());
    const QFileInfo file(path);
    const QString canonical = folder.canonicalFilePath();
    const QString parent = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (!canonical.isEmpty() && !parent.isEmpty())
        return parent == canonical;
    return QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(folder.absoluteFilePath());
}

QString AutoSaveFileName()
{
    return NextBackupFileName(AutoSaveFolder() + QLatin1Char('/'), QStringLiteral("pertbaktmp"), QStringLiteral(".prt"), RingSize);
}

bool WriteAutoSaveFile(const Tpertgra &snapshot)
{
    const QByteArray bytes = WriteProjectFile(snapshot);
    // The windows share the ring: a name is chosen and taken by one writer at a time.
    static std::mutex ring;
    const std::lock_guard<std::mutex> lock(ring);
    return bytes::saveFile(AutoSaveFileName(), bytes);
}

// ---- the worker ----

TBakPertThread::TBakPertThread(bool startSuspended, TPertbakListCtr &history)
    : m_history(history)
    , m_thread([this] { Execute(); })
{
    if (!startSuspended)
        Start();
}

void TBakPertThread::Start()
{
    m_thread.Start(QThread::IdlePriority);
}

void TBakPertThread::Wait()
{
    m_thread.Wait();
}

void TBakPertThread::Execute()
{
    m_history.SaveNewest();
}

// ---- the history ----

TPertbakListCtr::TPertbakListCtr()
    : m_writer(&WriteAutoSaveFile)
    , m_pause([] { QThread::msleep(PollMilliseconds); })
    , m_clock([] { return std::chrono::steady_clock::now(); })
{ }

TPertbakListCtr::~TPertbakListCtr()
{
    // The worker reads the newest snapshot until it ends.
    m_worker.reset();
}

bool TPertbakListCtr::Push(Tpertgra &document)
{
    if (m_busy)
        return false;
    // The comparison and the copy read the geometry a running layout pass writes.
    document.WaitForGeometryPass();
    if (!m_snapshots.empty() && !document.IsModified()) {
        if (document.IsEqual(m_snapshots.front().get()))
            return false;
        document.SetModified(true);
    }
    // The snapshots redo would have reached go first, so that a change after undos
    // keeps the step it was made from; the oldest goes only when still full.
    // A large step dropped is freed off the window thread: freeing it takes about as
    // long as making a copy.
    for (; m_position > 0 && !m_snapshots.empty(); --m_position) {
        Drop(std::move(m_snapshots.front()), m_dropped);
        m_snapshots.pop_front();
    }
    if (m_snapshots.size() >= std::size_t(MaxSnapshots)) {
        Drop(std::move(m_snapshots.back()), m_dropped);
        m_snapshots.pop_back();
    }
    m_snapshots.push_front(Tpertgra::Clone(document));
    m_position = 0;
    return true;
}

std::unique_ptr<Tpertgra> TPertbakListCtr::StepBack()
{
    const int count = GetCount();
    if (m_position >= count || count <= 1)
        return nullptr;
    if (m_position < count - 1)
        ++m_position;
    return Tpertgra::Clone(*m_snapshots[std::size_t(m_position)]);
}

std::unique_ptr<Tpertgra> TPertbakListCtr::StepForward()
{
    const int count = GetCount();
    if (count <= 1 || m_position < 0)
        return nullptr;
    if (m_position > 0)
        --m_position;
    return Tpertgra::Clone(*m_snapshots[std::size_t(m_position)]);
}

const Tpertgra *TPertbakListCtr::GetSnapshot(int index) const
{
    return index >= 0 && index < GetCount() ? m_snapshots[std::size_t(index)].get() : nullptr;
}

bool TPertbakListCtr::StartAutoSave()
{
    if (m_snapshots.empty() || m_busy)
        return false;
    // Raised here, before the worker runs, so that no recording slips in between
    // and deletes the snapshot it is about to write.
    m_busy = true;
    m_writing = m_position;
    m_worker.reset();
    m_worker = std::make_unique<TBakPertThread>(false, *this);
    return true;
}

void TPertbakListCtr::SaveNewest()
{
    // The window tells a failure; the next auto-save takes the next name.
    bool written = false;
    try {
        if (const Tpertgra *snapshot = GetSnapshot(m_writing))
            written = m_writer(*snapshot);
    } catch (...) {
    }
    m_writeResult = written ? 1 : 2;
    m_busy = false;
}

bool TPertbakListCtr::AutoSaveIfDue()
{
    if (!m_unwritten || m_busy || m_snapshots.empty())
        return false;
    const auto now = m_clock();
    if (m_lastAutoSave && now - *m_lastAutoSave < AutoSavePeriod)
        return false;
    if (!StartAutoSave())
        return false;
    m_lastAutoSave = now;
    m_unwritten = false;
    return true;
}

std::optional<bool> TPertbakListCtr::TakeWriteResult()
{
    const int result = m_writeResult.exchange(0);
    if (result == 0)
        return std::nullopt;
    return result == 1;
}

bool TPertbakListCtr::Record(Tpertgra &document)
{
    const int before = m_position;
    if (!Push(document))
        return false;
    // The snapshots newer than the position went, the oldest may have gone and the
    // new one came in front: the saved one moved by one less than the position was.
    if (m_savedIndex >= 0) {
        const int moved = m_savedIndex - before + 1;
        m_savedIndex = m_savedIndex >= before && moved < GetCount() ? moved : -1;
    }
    return true;
}

void TPertbakListCtr::MarkSaved(Tpertgra &document)
{
    // The comparison reads the geometry a running layout pass writes.
    document.WaitForGeometryPass();
    // The snapshot at the position is what the file holds, unless the document holds
    // a change that none has: then no step of the history leads back to the file.
    const Tpertgra *recorded = GetSnapshot(m_position);
    m_savedIndex = !m_unrecorded && recorded && document.IsEqual(recorded) ? m_position : -1;
}

bool TPertbakListCtr::IsSaved() const
{
    return m_savedIndex >= 0 && m_savedIndex == m_position;
}

void TPertbakListCtr::FollowFile(const QString &path, bool openedFromFile)
{
    // The worker reads a snapshot while it writes.
    WaitUntilIdle();
    for (const std::unique_ptr<Tpertgra> &snapshot : m_snapshots) {
        snapshot->SetFileName(path);
        snapshot->SetOpenedFromFile(openedFromFile);
    }
}

void TPertbakListCtr::WaitUntilIdle()
{
    if (m_busy) {
        TfmProgress progress(nullptr);
        progress.setWindowTitle(QStringLiteral("关闭中..."));
        QProgressBar *bar = progress.Bar();
        while (m_busy) {
            progress.show();
            progress.StepBy(1);
            if (bar->value() >= bar->maximum())
                bar->setValue(0);
            progress.repaint();
            // Lets the window appear; the user's input waits until the window has closed.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            m_pause();
        }
    }
    m_worker.reset();
}
