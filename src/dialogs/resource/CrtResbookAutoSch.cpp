/*
 * Creates a material box beside a host control and keeps it there. Both creating methods first
 * build the box, then hand it to SetBox, and last attach a TBoxBesideHost, an event filter that is
 * a child of the box and is deleted with it.
 */
#include "dialogs/resource/CrtResbookAutoSch.h"

#include <QEvent>
#include <QPointer>

#include <functional>

namespace {

// Places the box again beside its host whenever the host or the end control moves or
// changes size, and as high as its font needs when that changes; it lives as long as
// the box.
class TBoxBesideHost : public QObject
{
public:
    TBoxBesideHost(TWordbookAutoSch *box, QWidget *host, QWidget *end, std::function<double()> totalWidth)
        : QObject(box)
        , m_box(box)
        , m_host(host)
        , m_end(end)
        , m_totalWidth(std::move(totalWidth))
    {
        box->installEventFilter(this);
        host->installEventFilter(this);
        if (end)
            end->installEventFilter(this);
    }

    void Place() const
    {
        if (!m_host)
            return;
        // The height is set before PlaceAt is called, while the width stays as it is until then.
        m_box->resize(m_box->width(), m_box->sizeHint().height());
        m_box->PlaceAt(m_host->x() + m_host->width() + 4, m_host->y() - 4, m_totalWidth());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The box's own moves and resizes do not count, so Place does not set itself off again.
        const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        if (((watched == m_host || watched == m_end) && moved)
            || (watched == m_box && event->type() == QEvent::FontChange))
            Place();
        return QObject::eventFilter(watched, event);
    }

private:
    TWordbookAutoSch *m_box;
    QPointer<QWidget> m_host;
    QPointer<QWidget> m_end;
    std::function<double()> m_totalWidth;
};

} // namespace

void TCrtResbookAutoSch::CreateBeside(QWidget *owner, QWidget *host, double totalWidth)
{
    TWordbookAutoSch *box = CreateMaterialBoxBeside(owner, host, totalWidth);
    SetBox(box);
    new TBoxBesideHost(box, host, nullptr, [totalWidth] { return totalWidth; });
}

void TCrtResbookAutoSch::CreateBetween(QWidget *owner, QWidget *host, QWidget *end)
{
    // The 8 pixels are a gap of 4 on either side. With the host at 100, 200 wide, and the end at
    // 500, the width is 192: the box runs from 304 to 496.
    const auto width = [host, end] { return double(end->x() - host->x() - host->width() - 8); };
    TWordbookAutoSch *box = CreateMaterialBoxBeside(owner, host, width());
    SetBox(box);
    (new TBoxBesideHost(box, host, end, width))->Place();
}
