/*
 * Compares ways of playing the same drawing pixel by pixel. The first test draws one random
 * sequence into a QPicture and into a TPaintRecording, then plays both on equal grey images with
 * the same origin, clip and placing. The second plays a large recording twice, once limited to a
 * reach and once whole. The generators are seeded with the loop counter, so a failure can be
 * repeated from the seed in its message.
 */
#include "platform/PaintRecording.h"
#include "platform/PictureCanvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPicture>

#include <memory>
#include <random>

namespace {

// Serves both as the size the drawings are made at and as the source size given to playRecording,
// so a placing of this size plays unscaled.
const QSize Area(160, 120);

// A picture of a few figures, for drawings that play a picture themselves.
std::shared_ptr<QPicture> smallPicture()
{
    auto picture = std::make_shared<QPicture>();
    TPictureCanvas canvas(picture, QSize(30, 20), true);
    canvas.setPen({0x008000, 1, 0, TPenMode::Copy, false});
    canvas.setBrush({0xFF00FF, 0});
    canvas.rectangle({2, 2, 28, 18});
    canvas.textOut(4, 4, QStringLiteral("p"));
    return picture;
}

// A random drawing of every kind of call, each with state set at random: pens of
// every style and mode, hatched brushes, fonts turned and not, opaque text,
// mappings that move and scale, and clips set, changed and dropped.
void drawRandom(TLcCanvas &canvas, std::uint32_t seed, const QPicture &picture)
{
    // The same seed gives the same numbers, which is what makes two calls on different canvases
    // issue the same drawing. Nothing drawn from the generator may depend on the canvas, or the
    // two sequences would part.
    std::mt19937 random(seed);
    const auto pick = [&random](const auto &choices) { return choices[random() % std::size(choices)]; };
    // Gives 0 to n - 1. The unsigned division keeps the result from being negative, and n must be
    // above zero.
    const auto at = [&random](int n) { return int(random() % unsigned(n)); };
    const TCanvasPen pens[] = {{0x0000FF, 1, 0, TPenMode::Copy, false}, {0xFF0000, 3, 0, TPenMode::Copy, true},
        {0x000000, 1, 2, TPenMode::Copy, false}, {0x00FF00, 2, 1, TPenMode::Copy, true},
        {0xFFFFFF, 1, 0, TPenMode::Xor, false}, {0x000000, 1, 0, TPenMode::NotXor, false},
        {0x0000FF, 1, 5, TPenMode::Copy, false}};
    const QImage image = [] {
        QImage made(8, 6, QImage::Format_RGB32);
        made.fill(qRgb(200, 40, 40));
        made.setPixel(3, 3, qRgb(0, 0, 0));
        return made;
    }();
    const QString texts[] = {QStringLiteral("12"), QStringLiteral("工作3"), QStringLiteral("A longer label"),
        QStringLiteral("two\nlines")};
    for (int step = 0; step < 120; ++step) {
        canvas.setPen(pick(pens));
        canvas.setBrush({int(random() % 0xFFFFFF), at(8)});
        TPlatformFont font;
        font.setSize(random() % 2 ? 9 : 14);
        if (random() % 8 == 0)
            font.makeLogical(-14, 900, 0);
        canvas.setFont(font);
        canvas.setTextColor(random() % 2 ? 0x0000FF : 0x000000);
        canvas.setBackgroundColor(0x00FFFF);
        canvas.setBackgroundTransparent(random() % 3 != 0);
        canvas.setSmoothStretch(random() % 2 != 0);
        // About one step in six changes the mapping, and it stays in force for the steps after it.
        // A window of 100 by 100 on a viewport of 150 by 80 scales x by 1.5 and y by 0.8.
        if (random() % 6 == 0) {
            canvas.setMapMode(random() % 2 ? TMapMode::Anisotropic : TMapMode::Text);
            canvas.setWindowOrigin(QPoint(at(20) - 10, at(20) - 10));
            canvas.setViewportOrigin(QPoint(at(20) - 10, at(20) - 10));
            canvas.setWindowExtent(QSize(100, 100));
            canvas.setViewportExtent(random() % 2 ? QSize(100, 100) : QSize(150, 80));
        }
        // Values 3 to 5 leave the clip of an earlier step in place, so drawing also happens under
        // clips set before a change of mapping.
        switch (at(6)) {
        case 0:
            canvas.selectClipRegion(QRegion(10, 10, 100, 60));
            break;
        case 1:
            canvas.selectClipRegion(QRegion(0, 0, 60, 120) + QRegion(80, 30, 60, 40));
            break;
        case 2:
            canvas.selectClipRegion(std::nullopt);
            break;
        default:
            break;
        }
        // x runs from -10 to 159 and y from -10 to 119, while the sides are at least 1. Rectangles
        // are therefore never empty, but may start before the area or run past it: the furthest
        // right edge is 159 + 60 = 219.
        const int x = at(170) - 10;
        const int y = at(130) - 10;
        const int w = at(60) + 1;
        const int h = at(40) + 1;
        const TIntRect rect {x, y, x + w, y + h};
        // The numbers run from 0 to 16, so the default branch is reached by 16 alone and plays the
        // picture. A new kind of call needs both a case and a larger bound here.
        switch (at(17)) {
        case 0:
            canvas.moveTo(x, y);
            canvas.lineTo(x + w, random() % 2 ? y : y + h);
            break;
        case 1:
            canvas.moveTo(x, y);
            canvas.lineToEach({{x + 3, y + 2}, {x + 6, y}, {x + 9, y + 2}, {x + 12, y}, {x + w, y + h}});
            break;
        case 2:
            canvas.polyline({{x, y}, {x + w, y}, {x + w, y + h}});
            break;
        case 3:
            canvas.polygon({{x, y}, {x - 4, y + 8}, {x + 4, y + 8}});
            break;
        case 4:
            canvas.polyBezier({{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}});
            break;
        case 5:
            canvas.rectangle(rect);
            break;
        case 6:
            canvas.fillRect(rect);
            break;
        case 7:
            canvas.ellipse(rect);
            break;
        case 8:
            canvas.roundRect(rect, 8, 6);
            break;
        case 9:
            canvas.arc(rect, {x + w, y}, {x, y + h});
            break;
        case 10:
            canvas.pie(rect, {x, y}, {x + w, y + h});
            break;
        case 11:
            canvas.chord(rect, {x + w, y + h}, {x, y});
            break;
        case 12:
            canvas.textOut(x, y, pick(texts));
            break;
        case 13: {
            const unsigned aligns[] = {textflags::Left, textflags::Center, textflags::Right};
            const unsigned ways[] = {textflags::SingleLine | textflags::NoClip, textflags::SingleLine | textflags::Bottom,
                textflags::WordBreak | textflags::NoClip, textflags::WordBreak, textflags::NoClip};
            canvas.writeTextRect(rect, pick(texts), pick(aligns) | pick(ways));
            break;
        }
        case 14:
            canvas.drawFocusRect(rect);
            break;
        case 15:
            canvas.stretchDraw(rect, image);
            break;
        default:
            // The picture was drawn at 30 by 20, so each side is either kept at its own length or
            // stretched to the random one, independently of the other.
            canvas.playPicture({x, y, x + (random() % 2 ? 30 : w), y + (random() % 2 ? 20 : h)}, picture);
            break;
        }
    }
}

QImage grey(QSize size)
{
    // A new QImage has undefined pixels, so without the fill two images could differ where nothing
    // was drawn.
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    return image;
}

} // namespace

// A recording plays exactly what a picture of the same drawings plays: every kind of
// call and state, at any offset, stretched, and within the player's clip or none.
TEST(PaintRecording, PlaysWhatAPictureOfTheSameDrawingsPlays)
{
    const std::shared_ptr<QPicture> inner = smallPicture();
    // The clip belongs to the player and not to the drawing. Clips selected inside the drawing
    // must combine with it in the same way on both paths.
    const std::optional<QRegion> outerClips[] = {std::nullopt, QRegion(30, 20, 120, 90)};
    struct Placing
    {
        QPoint at;
        QSize size;
    };
    // The first three keep the drawing's size and only move it, partly off the image. The fourth
    // halves it, and the last scales unevenly: 219 / 160 is about 1.369 and 165 / 120 is 1.375.
    const Placing placings[] = {{{0, 0}, Area}, {{13, -7}, Area}, {{-40, 25}, Area}, {{5, 5}, {80, 60}},
        {{-3, 2}, {219, 165}}};
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        auto picture = std::make_shared<QPicture>();
        {
            // The scope destroys the canvas, so drawing into the picture has ended before it is
            // played below.
            TPictureCanvas canvas(picture, Area, true);
            drawRandom(canvas, seed, *inner);
        }
        std::shared_ptr<const TPaintRecording> recording;
        {
            TPaintRecorderCanvas canvas(Area);
            drawRandom(canvas, seed, *inner);
            recording = canvas.take();
        }
        ASSERT_FALSE(recording->empty());
        for (const std::optional<QRegion> &outer : outerClips)
            for (const Placing &placing : placings) {
                const TIntRect rect {placing.at.x(), placing.at.y(), placing.at.x() + placing.size.width(),
                    placing.at.y() + placing.size.height()};
                QImage played = grey(QSize(240, 180));
                // QImage shares its pixels until one copy is painted on, so both players start
                // from the same grey yet draw on separate images.
                QImage replayed = played;
                const auto prepare = [&](TPainterCanvas &canvas) {
                    // A shifted origin makes sure that playing adds to the mapping already set on
                    // the canvas instead of replacing it.
                    canvas.setViewportOrigin(QPoint(5, 3));
                    canvas.selectClipRegion(outer);
                };
                {
                    TPainterCanvas canvas(&played);
                    prepare(canvas);
                    canvas.playPicture(rect, *picture);
                }
                {
                    TPainterCanvas canvas(&replayed);
                    prepare(canvas);
                    canvas.playRecording(rect, *recording, Area);
                }
                // The images must be equal in every pixel; no tolerance is allowed for rounding in
                // the stretched placings.
                EXPECT_EQ(replayed, played) << "seed " << seed << " at " << rect.left << "," << rect.top << " size "
                                            << placing.size.width() << " clipped " << outer.has_value();
            }
    }
}

// Played within a reach, a recording leaves out what cannot reach it and sets the
// same pixels there as played whole: a large drawing of lines, polylines, figures and
// waves with wide, cosmetic and capped pens, moved and scaled, shown through small
// windows at many places and through a clip.
TEST(PaintRecording, PlayedWithinAReachSetsThePixelsOfTheWholePlay)
{
    const QSize area(2000, 1500);
    // These pens mark pixels outside the bare geometry, which is what a decision to leave
    // something out has to allow for. The pen of width 7 grows to 12.25 pixels at scale 1.75,
    // while the cosmetic one stays 3 pixels wide at every scale.
    const QPen pens[] = {QPen(Qt::black, 0), QPen(Qt::red, 1), QPen(QColor(0, 0, 200), 7, Qt::SolidLine, Qt::SquareCap,
        Qt::MiterJoin), QPen(Qt::darkGreen, 4, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin), [] {
        QPen cosmetic(Qt::magenta, 3);
        cosmetic.setCosmetic(true);
        return cosmetic;
    }()};
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        const auto at = [&random](int n) { return int(random() % unsigned(n)); };
        TPaintRecorder recorder(area);
        {
            // The painter ends with this scope, before take() is called on the recorder.
            QPainter painter(&recorder);
            for (int step = 0; step < 400; ++step) {
                painter.setPen(pens[random() % std::size(pens)]);
                painter.setBrush(random() % 2 ? QBrush(QColor(at(255), at(255), at(255))) : QBrush(Qt::NoBrush));
                const QPoint from(at(area.width()), at(area.height()));
                // Half of the figures lie flat and span up to 300 either way, so many cross a
                // window while both of their ends are outside it. The rest stay within 40 of their
                // start.
                const QPoint to = random() % 2 ? QPoint(from.x() + at(600) - 300, from.y())
                                               : QPoint(from.x() + at(80) - 40, from.y() + at(80) - 40);
                switch (random() % 5) {
                case 0:
                    painter.drawLine(from, to);
                    break;
                case 1: {
                    // A wave of short teeth, as float lines are.
                    QPolygon wave;
                    // x advances by 3, so x / 3 changes between even and odd at each of the 100
                    // points, and the line swings between 2 above and 2 below.
                    for (int x = from.x(); x < from.x() + 300; x += 3)
                        wave << QPoint(x, from.y() + ((x / 3) % 2 ? -2 : 2));
                    painter.drawPolyline(wave);
                    break;
                }
                case 2:
                    painter.drawPolygon(QPolygon({from, to, QPoint(from.x(), to.y() + 30)}));
                    break;
                case 3:
                    // The second point may lie left of or above the first, so the rectangle is
                    // normalized before use.
                    painter.drawEllipse(QRect(from, to).normalized());
                    break;
                default:
                    painter.drawRect(QRect(from, to).normalized());
                    break;
                }
            }
        }
        const std::shared_ptr<const TPaintRecording> recording = recorder.take();
        for (int window = 0; window < 6; ++window) {
            // Moves a random point of the drawing to the corner of the window, so the windows fall
            // anywhere in the 2000 by 1500 area.
            const QPoint shift(-at(area.width()), -at(area.height()));
            const double scale = window % 3 == 0 ? 1.0 : (window % 3 == 1 ? 0.5 : 1.75);
            const std::optional<QRegion> clips[] = {std::nullopt, QRegion(20, 10, 90, 60) + QRegion(150, 80, 40, 60)};
            for (const std::optional<QRegion> &clip : clips) {
                const auto play = [&](const std::optional<QRect> &reach) {
                    QImage image = grey(QSize(200, 150));
                    QPainter painter(&image);
                    if (clip)
                        painter.setClipRegion(*clip);
                    // The translation comes first and is not scaled by the painter, so the shift
                    // is multiplied here. With a shift of -400 and a scale of 0.5 the painter
                    // moves by -200, and x = 400 lands on 200 - 200 = 0. QPoint rounds the product
                    // to whole pixels.
                    painter.translate(shift * scale);
                    painter.scale(scale, scale);
                    recording->play(painter, reach);
                    return image;
                };
                // With the clip of two rectangles the reach is the box around both, 170 by 130
                // from (20, 10). It also covers the gap between them, where the clip alone keeps
                // pixels unchanged.
                const QRect reach = clip ? clip->boundingRect() : QRect(0, 0, 200, 150);
                EXPECT_EQ(play(reach), play(std::nullopt))
                    << "seed " << seed << " window " << window << " clipped " << clip.has_value();
            }
        }
    }
}
