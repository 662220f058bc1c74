// The main window controller's output commands: printing and picture export.

#include "app/PertMainfmCtr.h"

#include "app/Pertfm.h"
#include "foundation/LcPrinter.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

// Sends the active document to the shared printer or, after a file dialog, to a picture of the
// document's paper size; both commands do nothing without a document, and printing also needs a
// printer.
void TPertMainfmCtr::Print()
{
    Tpertgra *document = GetActiveDocument();
    TLcPrinter *printer = SharedPrinter();
    if (!document || !printer)
        return;
    document->Print(*printer, -1, -1);
}

void TPertMainfmCtr::ExportPicture()
{
    Tpertfm *window = GetActiveProjectWindow();
    Tpertgra *document = window ? window->GetDocument() : nullptr;
    if (!document)
        return;
    double width = 0.0;
    double height = 0.0;
    document->GetPaperSize(width, height);
    notify::FileRequest request;
    request.kind = notify::FileRequest::Kind::Save;
    request.name = QStringLiteral("SavePictureDialog1");
    request.filter = QStringLiteral("EMF矢量图（缩放不失真）|*.emf|WMF矢量图（缩放不失真,WinXp下使用）|*.wmf|bmp|*.bmp|jpg|*.jpg|png|*.png");
    request.defaultExtension = QStringLiteral("bmp");
    request.overwritePrompt = true;
    const std::optional<QString> chosen = notify::chooseFile(request);
    if (!chosen)
        return;
    // Reached only with a chosen name: a cancelled dialog neither writes a picture nor
    // recalculates the window.
    document->SaveAsPicture(width, height, *chosen);
    window->RecalculateAndRefresh();
}
