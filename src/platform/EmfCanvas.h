#pragma once

#include "platform/MetafileCanvas.h"

#include <memory>

// A canvas recording an enhanced metafile through libEMF. Logical units are pixels
// at the given resolution; the metafile's frame is the size in those pixels, so a
// reader shows it at the size it was drawn. libEMF writes no clip records: this
// canvas marks where they belong and puts them in when it finishes.
class TEmfCanvas : public TMetafileCanvas
{
public:
    TEmfCanvas(QSize size, int dpi);
    ~TEmfCanvas() override;

    QByteArray finish(QString &error) override;

protected:
    void writePen(const TMetaPen &pen) override;
    void writeBrush(const TCanvasBrush &brush) override;
    void writeFont(const TMetaFont &font) override;
    void writeTextColor(std::int32_t color) override;
    void writeBackground(std::int32_t color, bool transparent) override;
    void writePenMode(TPenMode) override { }
    void writeClip(const std::optional<QRegion> &region) override;
    void writeLine(QPoint from, QPoint to) override;
    void writePolyline(const std::vector<QPoint> &points) override;
    void writePolygon(const std::vector<QPoint> &points) override;
    void writeRectangle(const TIntRect &rect) override;
    void writeEllipse(const TIntRect &rect) override;
    void writeRoundRect(const TIntRect &rect, int cornerWidth, int cornerHeight) override;
    void writeArc(ArcKind kind, const TIntRect &bounds, QPoint start, QPoint end) override;
    void writeText(QPoint at, const QString &text, const TIntRect *clip) override;
    void writeImage(const TIntRect &rect, const QImage &image) override;

private:
    struct Recording;
    std::unique_ptr<Recording> m_rec;
};
