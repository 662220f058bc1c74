/*
 * Checks the two tools that place something in a dragged rectangle: CCreateBiaozhu puts an
 * annotation there and CCreatePertpic a picture from a file. Each test loads a view, presets the
 * dialog answer or the chosen file, drags with DragRectangle and then looks at the document's
 * lists, the recorded requests and the tool's own state. The tool decides at the release, so that
 * event's result is the one compared. Whatever the outcome, the tool is expected to be ready for a
 * new rectangle afterwards.
 */
#include "AnnotationFixture.h"

#include "platform/PlatformError.h"
#include "tools/CreateBiaozhu.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

class PlacingTools : public AnnotationFixture
{
protected:
    // Press, one move and release, with no move ahead of the press. The result of the release
    // tells whether something was placed; an exception thrown on the way passes through to the
    // test.
    TToolResult DragRectangle(CPertCommand &tool, const TPosition2D &from, const TPosition2D &to)
    {
        tool.OnMouseDown(&doc, Left, from, mode);
        tool.OnMouseMove(&doc, Left, to, mode);
        return tool.OnMouseUp(&doc, Left, to, mode);
    }

    QString WriteFile(const QString &name, const QImage &image)
    {
        // QImage::save picks the format from the file name's suffix, so "photo.jpg" really is
        // written as JPEG.
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // QTemporaryDir removes the directory and its files when the fixture is destroyed.
    QTemporaryDir folder;
};

} // namespace

TEST_F(PlacingTools, OkPlacesAnAnnotationInTheDraggedBoxOfTheViewShown)
{
    for (const int view : {5, 0}) {
        SCOPED_TRACE(view);
        Load(view);
        // The fixture lives through both rounds, so the dialog names of the first view have to go
        // before the second is checked.
        dialogs.clear();
        const std::size_t before = Annotations().size();
        // View 0 keeps its annotations in the Gantt chart, the other view in the document. The
        // list of the view not shown is counted as well, to prove that the new annotation went
        // into one list only.
        const std::size_t otherBefore = (view == 0 ? doc.GetAnnotations() : doc.GetGantt().annotations).size();
        CCreateBiaozhu tool;
        const TPosition2D from(300.0, 400.0);
        EXPECT_EQ(DragRectangle(tool, from, TPosition2D(380.0, 450.0)), TToolResult::Changed);
        EXPECT_EQ(dialogs, std::vector<QString> {"TfmSetBiaoZhu"});
        ASSERT_EQ(Annotations().size(), before + 1);
        EXPECT_EQ((view == 0 ? doc.GetAnnotations() : doc.GetGantt().annotations).size(), otherBefore);
        const TBiaoZhu &placed = *Annotations().back();
        EXPECT_EQ(placed.GetText(), QStringLiteral("标注"));
        // The size is the distance dragged: 380 - 300 = 80 wide and 450 - 400 = 50 high.
        EXPECT_DOUBLE_EQ(placed.width, 80.0);
        EXPECT_DOUBLE_EQ(placed.height, 50.0);
        EXPECT_NEAR(placed.GetPosition().x, from.x, 1e-6);
        EXPECT_NEAR(placed.GetPosition().y, from.y, 1e-6);
        EXPECT_TRUE(tool.IsIdle());
        EXPECT_EQ(tool.GetClickCount(), 0);
    }
}

TEST_F(PlacingTools, CancelPlacesNothing)
{
    Load(5);
    dialogAnswer = notify::Answer::Cancel;
    const std::size_t before = Annotations().size();
    CCreateBiaozhu tool;
    EXPECT_EQ(DragRectangle(tool, TPosition2D(300.0, 400.0), TPosition2D(380.0, 450.0)), TToolResult::Unchanged);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(Annotations().size(), before);
}

TEST_F(PlacingTools, TheBoxMustReachFiveDevicePixelsRightAndDown)
{
    Load(5);
    struct Case
    {
        double zoom;
        double width;
        double height;
        bool placed;
    };
    // Each side times zoom / 100 must be at least 5. At 200, a side of 3.0 gives 6 and passes
    // while 2.4 gives 4.8 and fails; at 50, 10.0 gives exactly 5 and passes while 3.0 gives 1.5.
    // One short side is enough to refuse, as 4.9 by 50.0 shows, and so is a drag to the left or
    // upwards.
    const Case cases[] = {
        {200.0, 3.0, 3.0, 1},
        {200.0, 2.4, 3.0, 0},
        {100.0, 5.0, 5.0, 1},
        {100.0, 4.9, 50.0, 0},
        {50.0, 3.0, 30.0, 0},
        {50.0, 10.0, 10.0, 1},
        {100.0, -60.0, -40.0, 0},
        {100.0, 60.0, -40.0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << " " << c.width << " " << c.height);
        mode.zoomX = c.zoom;
        mode.zoomY = c.zoom;
        dialogs.clear();
        CCreateBiaozhu tool;
        const TPosition2D from(300.0, 400.0);
        EXPECT_EQ(DragRectangle(tool, from, TPosition2D(from.x + c.width, from.y + c.height)) == TToolResult::Changed,
            c.placed);
        // A box that is too small is dropped before the dialog: one dialog when placed, none
        // otherwise.
        EXPECT_EQ(dialogs.size(), std::size_t(c.placed));
    }
}

TEST_F(PlacingTools, AnotherButtonOrADoubleClickEndsTheRectangle)
{
    Load(5);
    CCreateBiaozhu tool;
    tool.OnMouseDown(&doc, Left, TPosition2D(300.0, 400.0), mode);
    // A move that reports no button held ends the rectangle, so the release after it finds nothing
    // to place.
    tool.OnMouseMove(&doc, 0, TPosition2D(380.0, 450.0), mode);
    EXPECT_TRUE(tool.IsIdle());
    EXPECT_EQ(tool.OnMouseUp(&doc, Left, TPosition2D(380.0, 450.0), mode), TToolResult::Unchanged);
    tool.OnMouseDown(&doc, Left, TPosition2D(300.0, 400.0), mode);
    // The double click drops the rectangle begun by the press; the move and release that follow
    // must not revive it.
    EXPECT_EQ(tool.OnDblClick(&doc, mode), TToolResult::Unchanged);
    tool.OnMouseMove(&doc, Left, TPosition2D(380.0, 450.0), mode);
    EXPECT_EQ(tool.OnMouseUp(&doc, Left, TPosition2D(380.0, 450.0), mode), TToolResult::Unchanged);
    // A press of the right button does not count as a click and starts no rectangle.
    tool.OnMouseDown(&doc, TPCStateCmd::RightButton, TPosition2D(300.0, 400.0), mode);
    EXPECT_EQ(tool.GetClickCount(), 0);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(PlacingTools, APictureIsKeptAsABitmapOfItsPixelSizeStretchedIntoTheBox)
{
    Load(5);
    // The 37 by 23 pixels differ from the dragged 120 by 60 in size and in proportion, so the
    // checks can tell the stored picture's size from the box it is stretched into.
    QImage source(37, 23, QImage::Format_RGB32);
    source.fill(QColor(0, 0, 255));
    chosenFile = WriteFile(QStringLiteral("photo.jpg"), source);
    const std::size_t before = Pictures().size();
    CCreatePertpic tool;
    EXPECT_EQ(tool.GetId(), 48);
    EXPECT_EQ(DragRectangle(tool, TPosition2D(300.0, 400.0), TPosition2D(420.0, 460.0)), TToolResult::Changed);
    // No property dialog; an open dialog with the picture filter.
    EXPECT_TRUE(dialogs.empty());
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].kind, notify::FileRequest::Kind::Open);
    EXPECT_EQ(fileRequests[0].filter,
        QStringLiteral("All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf"));
    ASSERT_EQ(Pictures().size(), before + 1);
    const TPertPicture &placed = *Pictures().back();
    EXPECT_EQ(placed.GetExtension(), QStringLiteral(".bmp"));
    EXPECT_EQ(placed.GetPicture().size(), QSize(37, 23));
    EXPECT_DOUBLE_EQ(placed.width, 120.0);
    EXPECT_DOUBLE_EQ(placed.height, 60.0);
    EXPECT_NEAR(placed.GetPosition().x, 300.0, 1e-6);
    // Drawn, it fills the dragged box.
    doc.DrawPictures(mode);
    const QImage drawn = Picture();
    // (360, 430) is the middle of the box from (300, 400) to (420, 460), and (430, 430) lies ten
    // pixels beyond its right edge. JPEG is lossy, so the blue is checked with limits instead of
    // an exact colour.
    const QColor inside = drawn.pixelColor(360, 430);
    EXPECT_LT(inside.red(), 40);
    EXPECT_GT(inside.blue(), 200);
    EXPECT_EQ(drawn.pixelColor(430, 430), QColor(Qt::white));
}

TEST_F(PlacingTools, ACancelledFileDialogPlacesNoPicture)
{
    Load(0);
    // chosenFile stays unset here. The file dialog is still asked once, but the list of pictures
    // must not grow.
    const std::size_t before = Pictures().size();
    CCreatePertpic tool;
    EXPECT_EQ(DragRectangle(tool, TPosition2D(300.0, 400.0), TPosition2D(420.0, 460.0)), TToolResult::Unchanged);
    EXPECT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(Pictures().size(), before);
}

TEST_F(PlacingTools, AFileThatIsNoReadablePictureIsRefusedWithAMessage)
{
    Load(5);
    const QString metafile = folder.filePath(QStringLiteral("drawing.wmf"));
    QFile file(metafile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is passed explicitly because the data holds zero bytes, at the first of which a
    // plain C string would end.
    file.write(QByteArray("\xD7\xCD\xC6\x9A\0\0\0\0\0\0", 10));
    file.close();
    // A bitmap whose header claims far more pixels than any reader may allocate.
    QByteArray huge(54, '\0');
    huge[0] = 'B';
    huge[1] = 'M';
    huge[10] = 54;
    huge[14] = 40;
    huge[18] = char(0x40);
    huge[19] = char(0x9C); // 40000 by 40000 pixels
    huge[22] = char(0x40);
    huge[23] = char(0x9C);
    huge[26] = 1;
    huge[28] = 24;
    const QString bitmap = folder.filePath(QStringLiteral("huge.bmp"));
    QFile hugeFile(bitmap);
    ASSERT_TRUE(hugeFile.open(QIODevice::WriteOnly));
    hugeFile.write(huge);
    // Both files are closed before the drags so that their content is on disk when the tool reads
    // them.
    hugeFile.close();
    for (const QString &path : {metafile, bitmap}) {
        SCOPED_TRACE(path.toStdString());
        chosenFile = path;
        const std::size_t before = Pictures().size();
        CCreatePertpic tool;
        try {
            DragRectangle(tool, TPosition2D(300.0, 400.0), TPosition2D(420.0, 460.0));
            // Reached only if the drag did not throw. ADD_FAILURE records the failure without
            // throwing, so the checks below still run.
            ADD_FAILURE() << "the file was taken";
        } catch (const PlatformError &error) {
            EXPECT_TRUE(error.text().contains(path)) << error.text().toStdString();
        }
        EXPECT_EQ(Pictures().size(), before);
        // The exception cuts the release short, yet the tool must have dropped the rectangle by
        // then, or its next gesture would start with a stale click.
        EXPECT_TRUE(tool.IsIdle());
        EXPECT_EQ(tool.GetClickCount(), 0);
    }
}
