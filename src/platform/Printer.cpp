/*
 * Holds the process's current printer, either one working through Qt or a replacement such as the
 * fake, which answers from plain fields and draws on an image. Callers reach it through current(),
 * change the paper between lockDeviceMode and unlockDeviceMode, and draw with painter(), which
 * starts the document on demand. endDocument closes that document, and a later painter() starts
 * another. Failures arrive as Error exceptions, except that a painter that cannot begin is
 * reported as null.
 */
#include "platform/Printer.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace printer {

QPageSize::PageSizeId pageSizeFromPaperCode(int code)
{
    return QPageSize::id(code);
}

int paperCodeFromPageSize(QPageSize::PageSizeId id)
{
    return QPageSize::windowsId(id);
}

namespace {

// The system's printer through Qt. Qt keeps no device mode of its own, so the
// page settings are copied out when locked and applied again when unlocked.
class QtPrinter : public Printer
{
public:
    // The program measures margins and pages from the paper's edge.
    QtPrinter() { m_printer.setFullPage(true); }

    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }

    int deviceCaps(Cap cap) override
    {
        checkValid();
        // In full-page mode, set by the constructor, Qt's paint rectangle is the whole sheet, so
        // both physical offsets come out as 0.
        const QRect paint = m_printer.pageLayout().paintRectPixels(m_printer.resolution());
        switch (cap) {
        case Cap::LogPixelsX:
            return m_printer.logicalDpiX();
        case Cap::LogPixelsY:
            return m_printer.logicalDpiY();
        case Cap::PhysicalOffsetX:
            return paint.left();
        case Cap::PhysicalOffsetY:
            return paint.top();
        case Cap::HorzSizeMm:
            return m_printer.widthMM();
        case Cap::VertSizeMm:
            return m_printer.heightMM();
        }
        return 0;
    }

    Orientation orientation() override
    {
        return m_printer.pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait;
    }

    void setOrientation(Orientation orientation) override
    {
        if (!m_printer.setPageOrientation(orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait))
            throw Error(QStringLiteral("打印机不能设置纸张方向"));
    }

    DeviceMode *lockDeviceMode() override
    {
        checkValid();
        const QPageSize size = m_printer.pageLayout().pageSize();
        // Cleared so that unlocking applies nothing unless the caller sets PaperSizeField after
        // changing the paper code. The pointer returned leads into this object and is refilled by
        // the next lock.
        m_mode.fields = 0;
        m_mode.paperSize = std::int16_t(size.windowsId());
        m_mode.formName = size.key();
        return &m_mode;
    }

    void unlockDeviceMode() override
    {
        if (m_mode.fields & PaperSizeField) {
            const QPageSize::PageSizeId id = pageSizeFromPaperCode(m_mode.paperSize);
            // A code Qt does not know maps to Custom, and the printer then keeps its present page
            // size.
            if (id != QPageSize::Custom)
                m_printer.setPageSize(QPageSize(id));
        }
        // Without this a second unlock would apply the same change again.
        m_mode.fields = 0;
    }

    QPaintDevice *device() override { return &m_printer; }

    QPainter *painter() override
    {
        // The first call begins the print document; later calls return the same painter, with its
        // state, until endDocument.
        if (!m_painter.isActive() && !m_painter.begin(&m_printer))
            return nullptr;
        return &m_painter;
    }

    void endDocument() override
    {
        if (m_painter.isActive())
            m_painter.end();
    }

    QPrinter *qtPrinter() override { return &m_printer; }

private:
    void checkValid() const
    {
        if (!m_printer.isValid())
            throw Error(QStringLiteral("所选打印机无效"));
    }

    QPrinter m_printer {QPrinter::HighResolution};
    // Declared after the printer so that it is destroyed first: a painter must end while its
    // device still exists.
    QPainter m_painter;
    DeviceMode m_mode;
};

std::unique_ptr<Printer> &currentPrinter()
{
    static std::unique_ptr<Printer> printer;
    return printer;
}

PageSetupRunner &pageSetupRunner()
{
    static PageSetupRunner runner;
    return runner;
}

} // namespace

bool runPageSetup(Printer &printer)
{
    const PageSetupRunner &runner = pageSetupRunner();
    // With no runner installed the answer is false, as if cancelled, unlike
    // printjob::runPrintDialog, which then answers true.
    return runner && runner(printer);
}

PageSetupRunner setPageSetupDialog(PageSetupRunner runner)
{
    return std::exchange(pageSetupRunner(), std::move(runner));
}

Printer &current()
{
    std::unique_ptr<Printer> &printer = currentPrinter();
    // Created on first need, and again after setCurrent was given null.
    if (!printer)
        printer = std::make_unique<QtPrinter>();
    return *printer;
}

std::unique_ptr<Printer> setCurrent(std::unique_ptr<Printer> printer)
{
    // Ownership of the previous printer passes to the caller. References obtained earlier from
    // current() stay valid only as long as the caller keeps it.
    return std::exchange(currentPrinter(), std::move(printer));
}

// The fake draws on an image of one page at a tenth of its resolution, enough for
// a test to see that something was drawn.
struct FakePrinter::Page
{
    QImage image;
    QPainter painter;
};

FakePrinter::FakePrinter() = default;

FakePrinter::~FakePrinter()
{
    endDocument();
}

void FakePrinter::raiseIf(Op op) const
{
    // Each operation listed in `failing` throws `errorText` before it changes anything, so a test
    // can choose which step of a job breaks.
    if (failing.count(op))
        throw Error(errorText);
}

QStringList FakePrinter::printerNames() const
{
    raiseIf(Op::List);
    return names;
}

int FakePrinter::deviceCaps(Cap cap)
{
    raiseIf(Op::Caps);
    const bool landscape = currentOrientation == Landscape;
    switch (cap) {
    case Cap::LogPixelsX:
        return dpiX;
    case Cap::LogPixelsY:
        return dpiY;
    case Cap::PhysicalOffsetX:
        return offsetX;
    case Cap::PhysicalOffsetY:
        return offsetY;
    case Cap::HorzSizeMm:
        // The stored sizes are those of the upright sheet, so landscape swaps them: 210 by 297 is
        // reported as 297 by 210.
        return landscape ? heightMm : widthMm;
    case Cap::VertSizeMm:
        return landscape ? widthMm : heightMm;
    }
    return 0;
}

Orientation FakePrinter::orientation()
{
    raiseIf(Op::GetOrientation);
    return currentOrientation;
}

void FakePrinter::setOrientation(Orientation orientation)
{
    raiseIf(Op::SetOrientation);
    currentOrientation = orientation;
}

DeviceMode *FakePrinter::lockDeviceMode()
{
    raiseIf(Op::DeviceMode);
    if (!hasDeviceMode)
        return nullptr;
    // Only a lock that returned a mode is counted, so a null result must not be followed by an
    // unlock, or the count goes out of balance.
    ++locks;
    return &mode;
}

void FakePrinter::unlockDeviceMode()
{
    --locks;
}

QPaintDevice *FakePrinter::device()
{
    if (!m_page) {
        m_page = std::make_unique<Page>();
        // Millimetres times dpi over 25.4 gives pixels, and dividing by 254 gives a tenth of that:
        // 210 mm at 600 dpi becomes 496 pixels, rounded down. The image is made once and kept, so
        // later changes of size or resolution do not alter it.
        m_page->image = QImage(widthMm * dpiX / 254, heightMm * dpiY / 254, QImage::Format_RGB32);
        m_page->image.fill(Qt::white);
    }
    return &m_page->image;
}

QPainter *FakePrinter::painter()
{
    QPaintDevice *page = device();
    if (!m_page->painter.isActive() && !m_page->painter.begin(page))
        return nullptr;
    return &m_page->painter;
}

void FakePrinter::endDocument()
{
    // Only the painter ends; the page stays, so its image can still be read through device(), and
    // a further document draws over it.
    if (m_page && m_page->painter.isActive())
        m_page->painter.end();
}

} // namespace printer
