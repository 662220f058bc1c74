#pragma once

#include "platform/Printer.h"

#include <QString>

#include <cstdint>

class QPaintDevice;
class QPainter;

// Page settings as they travel between a document's print set-up and the printer.
struct LcPrintDevMode
{
    // The platform's paper size code; -1 leaves the printer's paper as it is.
    std::int32_t PaperSize = 0;
    // 0 portrait, 1 landscape; any other value leaves the printer's orientation.
    std::int32_t Orientation = 0;
    QString FormName;
};

// The program's one access point to the current printer. It works on the platform
// printer it was attached to and does not own it. No operation lets a failure out:
// reading keeps the previous values, writing reports false, sizes fall back to a table.
class TLcPrinter
{
public:
    TLcPrinter();
    explicit TLcPrinter(printer::Printer &device);

    QPaintDevice *Handle() const;
    QPainter *Canvas() const;
    bool GetDeviceMetrics(double &dpiX, double &dpiY, double &offsetX, double &offsetY) const;
    bool CheckInstalled() const;
    void ReadDevMode(LcPrintDevMode &mode) const;
    bool WriteDevMode(const LcPrintDevMode &mode) const;
    // The platform's page set-up dialog on the printer; true when confirmed.
    bool RunPageSetup() const;
    void GetPaperSizeMm(LcPrintDevMode mode, double &widthMm, double &heightMm) const;

private:
    void AttachPrinter(printer::Printer &device) { m_printer = &device; }

    printer::Printer *m_printer = nullptr;
};

// The shared printer access, made with the program's globals at start-up and
// destroyed at exit; nullptr outside that span.
TLcPrinter *SharedPrinter();
void CreateSharedPrinter();
void DestroySharedPrinter();
