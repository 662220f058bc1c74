#include "app/PertbakListCtr.h"

#include "app/ProgramFolders.h"
#include "dialogs/settings/FmProgress.h"
#include "foundation/LcSystem.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "platform/Bytes.h"

#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QThread>

#include <mutex>

namespace {

constexpr int RingSize = 15;
constexpr unsigned long PollMilliseconds = 500;

} // namespace

QString AutoSaveFileName()
{
    const QString folder = QDir(programWriteFolder()).filePath(QStringLiteral("自动保存文件")) + QLatin1Char('/');
    return NextBackupFileName(folder, QStringLiteral("pertbaktmp"), QStringLiteral(".prt"), RingSize);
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
    for (; m_position > 0 && !m_snapshots.empty(); --m_position)
        m_snapshots.pop_front();
    if (m_snapshots.size() >= std::size_t(MaxSnapshots))
        m_snapshots.pop_back();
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
    m_worker.reset();
    m_worker = std::make_unique<TBakPertThread>(false, *this);
    return true;
}

void TPertbakListCtr::SaveNewest()
{
    // A failed write is not reported; the next auto-save takes the next name.
    try {
        if (!m_snapshots.empty())
            m_writer(*m_snapshots.front());
    } catch (...) {
    }
    m_busy = false;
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
