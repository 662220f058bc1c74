// Finite values far beyond any page, read from a project file, are drawn without
// undefined arithmetic: the sample with one value changed, saved by the program,
// opened from those bytes as the window opens a file and drawn in every view. The
// test build stops at the first undefined conversion or overflow.

#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"
#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QString SamplePath()
{
    return QStringLiteral(LC_TEST_DATA_DIR "/../../data/samples/sample_project.prt");
}

Tedge *firstWork(const Tpertgra &document)
{
    std::vector<Tedge *> works;
    document.CollectEdges(works);
    return works.empty() ? nullptr : works.front();
}

// A recording of a window's size: bounded as the back buffer is, so that what lies
// out of reach is left out as it is there.
class WindowSizedCanvas : public TRecordingCanvas
{
public:
    std::optional<QRect> deviceBounds() const override { return QRect(0, 0, 1200, 900); }
};

struct FarValue
{
    const char *name;
    // Changes the opened sample; false when the sample lacks what it changes.
    std::function<bool(Tpertgra &)> change;
};

const FarValue Cases[] = {
    {"SlopeChartHeightOfMinusE280Mm",
        [](Tpertgra &doc) {
            doc.PertgraSetRef().Xielvgra.Height = -1.1e280;
            return true;
        }},
    {"TimeAxisOfE281Days",
        [](Tpertgra &doc) {
            Tedge *work = firstWork(doc);
            if (!work)
                return false;
            work->GetWorkData()->SetDuration(1e281);
            return true;
        }},
};

} // namespace

class FarFileValuesDraw : public ::testing::TestWithParam<FarValue>
{
};

TEST_P(FarFileValuesDraw, EveryViewDrawsTheOpenedFile)
{
    const dpi::ScopedScreenDpi screenDpi {96};
    const FarValue &c = GetParam();
    NotifyRecorder messages;
    Tpertgra changed;
    ASSERT_TRUE(TPertHeader(&changed).LoadFromFile(SamplePath(), false));
    ASSERT_TRUE(c.change(changed));
    const QByteArray file = WriteProjectFile(changed);

    Tpertgra opened;
    ASSERT_TRUE(TPertHeader(&opened).LoadFromBytes(file, QStringLiteral("/tmp/far.prt"), false));
    for (int view = 0; view <= 8; ++view) {
        SCOPED_TRACE(view);
        opened.SetViewMode(ViewModeFromFile(view));
        opened.Refresh();
        ASSERT_TRUE(opened.WaitForGeometryPass()) << opened.GetGeometryPassError().toStdString();
        WindowSizedCanvas canvas;
        TPertDrawMode mode;
        mode.Set(&canvas, 0, 100.0, 100.0);
        mode.SetClipRect(0, 0, 1200, 900);
        opened.DrawViewDirect(mode);
        EXPECT_FALSE(canvas.records().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(OneValueChanged, FarFileValuesDraw, ::testing::ValuesIn(Cases),
    [](const ::testing::TestParamInfo<FarValue> &info) { return std::string(info.param.name); });
