/*
 * Gives the program its access to the platform printer and turns a printer::Error from the
 * metrics, set-up and page settings calls into a return value, a kept value or a message. A
 * TLcPrinter borrows its device, either the current printer or one passed in, so that device must
 * outlive it. Page settings travel in LcPrintDevMode: ReadDevMode fills it from the printer and
 * WriteDevMode applies it. Callers share one instance through SharedPrinter, which needs
 * CreateSharedPrinter to have run.
 */
#include "foundation/LcPrinter.h"

#include "platform/Notify.h"

#include <memory>
#include <utility>

namespace {

std::unique_ptr<TLcPrinter> &sharedPrinter()
{
    static std::unique_ptr<TLcPrinter> printer;
    return printer;
}

struct FormSize
{
    const char16_t *name;
    double width;
    double height;
};

// Portrait sizes in millimetres, used only when the device cannot report its own.
constexpr FormSize formSizes[] = {
    {u"A0", 841, 1189},
    {u"A1", 594, 841},
    {u"A2", 420, 594},
    {u"A3", 297, 420},
    {u"A4", 210, 297},
    {u"A5", 148, 210},
    {u"A6", 105, 148},
    {u"B4", 250, 354},
    {u"B5", 182, 257},
};

void showError(const printer::Error &error, const QString &suffix = {})
{
    notify::show(error.text() + suffix, QString());
}

} // namespace

TLcPrinter::TLcPrinter()
{
    AttachPrinter(printer::current());
}

TLcPrinter::TLcPrinter(printer::Printer &device)
{
    AttachPrinter(device);
}

QPaintDevice *TLcPrinter::Handle() const
{
    return m_printer->device();
}

QPainter *TLcPrinter::Canvas() const
{
    return m_printer->painter();
}

bool TLcPrinter::GetDeviceMetrics(double &dpiX, double &dpiY, double &offsetX, double &offsetY) const
{
    try {
        // Each output is written as soon as it is read, so after a false some may hold new values
        // and the rest their old ones.
        dpiX = m_printer->deviceCaps(printer::Cap::LogPixelsX);
        dpiY = m_printer->deviceCaps(printer::Cap::LogPixelsY);
        offsetX = m_printer->deviceCaps(printer::Cap::PhysicalOffsetX);
        offsetY = m_printer->deviceCaps(printer::Cap::PhysicalOffsetY);
    } catch (const printer::Error &) {
        return false;
    }
    return true;
}

bool TLcPrinter::CheckInstalled() const
{
    try {
        if (m_printer->printerNames().isEmpty()) {
            notify::show(QStringLiteral("未安装打印机！"), QStringLiteral("警告"), notify::Icon::Warning);
            return false;
        }
        // A listed printer is not enough: its metrics must be readable too. The values themselves
        // are dropped.
        double dpiX, dpiY, offsetX, offsetY;
        return GetDeviceMetrics(dpiX, dpiY, offsetX, offsetY);
    } catch (const printer::Error &) {
        return false;
    }
}

bool TLcPrinter::RunPageSetup() const
{
    try {
        return printer::runPageSetup(*m_printer);
    } catch (const printer::Error &error) {
        showError(error);
        return false;
    }
}

void TLcPrinter::ReadDevMode(LcPrintDevMode &mode) const
{
    // The two reads are tried separately, so a failed orientation, passed over without a message,
    // does not keep the paper size from being read.
    try {
        mode.Orientation = m_printer->orientation() == printer::Landscape ? 1 : 0;
    } catch (const printer::Error &) { }
    try {
        // A null device mode is no error here: paper size and form name keep the caller's values.
        if (printer::DeviceMode *deviceMode = m_printer->lockDeviceMode()) {
            mode.PaperSize = deviceMode->paperSize;
            mode.FormName = deviceMode->formName;
            m_printer->unlockDeviceMode();
        }
    } catch (const printer::Error &error) {
        showError(error);
    }
}

bool TLcPrinter::WriteDevMode(const LcPrintDevMode &mode) const
{
    try {
        if (mode.Orientation == 0)
            m_printer->setOrientation(printer::Portrait);
        else if (mode.Orientation == 1)
            m_printer->setOrientation(printer::Landscape);
    } catch (const printer::Error &error) {
        showError(error, QStringLiteral(",WriteToPrintDevMode1"));
        return false;
    }
    // The orientation has been applied by now, so the false for -1 does not mean that the printer
    // is unchanged.
    if (mode.PaperSize == -1)
        return false;
    try {
        if (printer::DeviceMode *deviceMode = m_printer->lockDeviceMode()) {
            // The field bit marks the paper size as set, and the code is narrowed to the 16 bits
            // the device mode holds.
            deviceMode->fields |= printer::PaperSizeField;
            deviceMode->paperSize = std::int16_t(mode.PaperSize);
            m_printer->unlockDeviceMode();
        }
    } catch (const printer::Error &error) {
        showError(error, QStringLiteral(",WriteToPrintDevMode2"));
        return false;
    }
    return true;
}

void TLcPrinter::GetPaperSizeMm(LcPrintDevMode mode, double &widthMm, double &heightMm) const
{
    try {
        widthMm = m_printer->deviceCaps(printer::Cap::HorzSizeMm);
        heightMm = m_printer->deviceCaps(printer::Cap::VertSizeMm);
        return;
    } catch (const printer::Error &error) {
        showError(error, QStringLiteral(",GetDeviceCaps_mm"));
    }
    // Reached only after a device error. A4 stands in for a form name the table lacks; names must
    // match exactly, including case.
    widthMm = 210;
    heightMm = 297;
    for (const FormSize &form : formSizes) {
        if (mode.FormName == QStringView(form.name)) {
            widthMm = form.width;
            heightMm = form.height;
            break;
        }
    }
    // The table is portrait, so landscape swaps the sides: A3 with orientation 1 gives 420 by 297.
    // Sizes reported by the device returned earlier and are not swapped.
    if (mode.Orientation == 1)
        std::swap(widthMm, heightMm);
}

TLcPrinter *SharedPrinter()
{
    return sharedPrinter().get();
}

void CreateSharedPrinter()
{
    // A second call keeps the existing object, so pointers handed out by SharedPrinter stay valid.
    if (!sharedPrinter())
        sharedPrinter() = std::make_unique<TLcPrinter>();
}

void DestroySharedPrinter()
{
    sharedPrinter().reset();
}
