#pragma once

#include "app/Pertfm.h"
#include "app/PertfmHost.h"
#include "network/Pertgra.h"
#include "support/SampleProjectFile.h"

#include <memory>

// The main window as a project window sees it, with nothing behind it.
class TQuietWindowHost : public TPertfmHost
{
public:
    CPertCommand *GetCurrentTool() const override { return nullptr; }
    void SetStatusPanel(int, int, const QString &) override { }
    void SetZoomButtonDown(bool) override { }
    void SetViewComboIndex(int) override { }
    bool SaveDocument(TPertHeader) override { return false; }
    bool IsToolButtonDown(int) const override { return false; }
    void PressToolButton(int) override { }
    Tpertgra *GetClipboardDocument() const override { return nullptr; }
    void CopySelectionToClipboard(Tpertgra *) override { }
};

// A project window over the sample project that counts its recalculations
// instead of running them.
class RecordingProjectWindow : public Tpertfm
{
public:
    explicit RecordingProjectWindow(TPertfmHost *host)
        : Tpertfm(host, LoadedSample())
    { }
    void RecalculateAndRefresh() override { ++recalculations; }

    int recalculations = 0;

private:
    static std::unique_ptr<Tpertgra> LoadedSample()
    {
        auto document = std::make_unique<Tpertgra>();
        LoadSampleProject(*document);
        return document;
    }
};
