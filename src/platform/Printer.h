#pragma once

#include "platform/PlatformError.h"

#include <QPageSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

class QPaintDevice;
class QPainter;
class QPrinter;

// The platform's printer: the list of installed printers, the device capabilities
// of the current one and the page settings held in its device mode. Every operation
// may fail with printer::Error, whose text is what the user is shown.
namespace printer {

class Error : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

// Device capabilities asked of a printer's device context.
enum class Cap { LogPixelsX, LogPixelsY, PhysicalOffsetX, PhysicalOffsetY, HorzSizeMm, VertSizeMm };

enum Orientation : std::int32_t { Portrait = 0, Landscape = 1 };

// Field mask bit of the device mode that says the paper size field is set.
constexpr std::uint32_t PaperSizeField = 2;

// The page settings part of a device mode.
struct DeviceMode
{
    std::uint32_t fields = 0;
    std::int16_t paperSize = 0;
    QString formName;
};

// Windows paper size codes through QPageSize; unknown codes give QPageSize::Custom / 0.
QPageSize::PageSizeId pageSizeFromPaperCode(int code);
int paperCodeFromPageSize(QPageSize::PageSizeId id);

class Printer
{
public:
    virtual ~Printer() = default;

    virtual QStringList printerNames() const = 0;
    virtual int deviceCaps(Cap cap) = 0;
    virtual Orientation orientation() = 0;
    virtual void setOrientation(Orientation orientation) = 0;
    // The device mode of the current printer, to be changed in place until
    // unlockDeviceMode; nullptr when the printer has none or it cannot be locked.
    virtual DeviceMode *lockDeviceMode() = 0;
    virtual void unlockDeviceMode() = 0;
    virtual QPaintDevice *device() = 0;
    // The painter of the print job, opened on first use and closed by endDocument.
    virtual QPainter *painter() = 0;
    virtual void endDocument() = 0;
    // The Qt printer that the print dialogs work on; nullptr for a printer without one.
    virtual QPrinter *qtPrinter() { return nullptr; }
};

// The platform's current printer, made on first use (needs the application object).
Printer &current();
// Replaces the current printer (tests, exit) and returns the previous one.
std::unique_ptr<Printer> setCurrent(std::unique_ptr<Printer> printer);

// The page set-up dialog on a printer; true when the user confirmed it. The window
// library installs the real one, tests their own; without one the set-up is
// answered Cancel and the printer is left as it is.
using PageSetupRunner = std::function<bool(Printer &printer)>;
bool runPageSetup(Printer &printer);
// Replaces the runner and returns the previous one; empty restores the default.
PageSetupRunner setPageSetupDialog(PageSetupRunner runner);

// A printer held in memory for tests: every value is a field, and each operation
// named in `failing` raises an Error with `errorText`.
class FakePrinter : public Printer
{
public:
    enum class Op { List, Caps, GetOrientation, SetOrientation, DeviceMode };

    FakePrinter();
    ~FakePrinter() override;

    QStringList printerNames() const override;
    int deviceCaps(Cap cap) override;
    Orientation orientation() override;
    void setOrientation(Orientation orientation) override;
    DeviceMode *lockDeviceMode() override;
    void unlockDeviceMode() override;
    QPaintDevice *device() override;
    QPainter *painter() override;
    void endDocument() override;

    QStringList names {QStringLiteral("Fake Printer")};
    int dpiX = 600;
    int dpiY = 600;
    int offsetX = 100;
    int offsetY = 120;
    int widthMm = 210;
    int heightMm = 297;
    Orientation currentOrientation = Portrait;
    bool hasDeviceMode = true;
    DeviceMode mode {0, 9, QStringLiteral("A4")};
    std::set<Op> failing;
    QString errorText = QStringLiteral("打印机出错");
    int locks = 0;

private:
    void raiseIf(Op op) const;

    struct Page;
    std::unique_ptr<Page> m_page;
};

} // namespace printer
