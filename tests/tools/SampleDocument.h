#pragma once

#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/Dpi.h"
#include "platform/PainterCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

// The sample project, loaded and laid out in a view, with a white canvas of the
// screen's kind for the tools to draw their feedback on.
class SampleDocument : public ::testing::Test
{
protected:
    void Load(int viewMode)
    {
        TPertHeader facade(&doc);
        ASSERT_TRUE(facade.LoadFromFile(QStringLiteral(LC_SAMPLE_PROJECT), false));
        doc.SetViewMode(ViewModeFromFile(viewMode));
        doc.Refresh();
        ASSERT_TRUE(doc.WaitForGeometryPass());
        mode.Set(&canvas, 0, 100.0, 100.0);
    }

    QImage Picture()
    {
        canvas.finish();
        return *canvas.image();
    }

    const dpi::ScopedScreenDpi at96 {96};
    Tpertgra doc;
    TPainterCanvas canvas {QSize(1600, 900), 96, 96};
    TPertDrawMode mode;
};
