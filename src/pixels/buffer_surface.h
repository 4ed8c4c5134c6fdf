#pragma once

// The drawing surface of the pictures: a white pixel buffer that keeps everything drawn on
// it until it is cleared, so that a window only has to show the buffer when it is exposed.
//
// Drawing is never antialiased: erasing by drawing the same thing again in white must
// leave no trace. Lines, circles and points go through our own rasteriser (raster.h); text
// through a font the shell supplies (without one, print() draws nothing). Every coordinate
// is mapped and clipped in double precision before it is rasterised, so a float of any
// size, infinite or NaN can neither crash nor hang the drawing: what lies far outside the
// image is cut away, or not drawn at all when it cannot be placed.
//
// Polylines and solid circles go through the path layer (path_layer.h), which paints only
// what changed when the scene draws its path and reference circle again every step.

#include "pixels/path_layer.h"
#include "pixels/pixel_geometry.h"
#include "pixels/raster.h"
#include "pixels/surface.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kentrikh {

// Writable pixels: one 32-bit word 0xffRRGGBB a pixel, rows stride words apart.
struct PixelBuffer
{
    std::uint32_t *data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Where the pixels live. The desktop keeps them in a toolkit image; elsewhere a vector.
class PixelStore
{
public:
    virtual ~PixelStore() = default;
    // A new buffer of the size in device pixels, filled with the colour, what was drawn
    // kept at the top left.
    virtual void resize(int width, int height, Rgb fill) = 0;
    virtual void fill(Rgb colour) = 0;
    // For writing; null data when the size is empty.
    virtual PixelBuffer pixels() = 0;
    virtual const std::uint32_t *constPixels() const = 0;
    virtual int stride() const = 0;
};

class VectorPixelStore : public PixelStore
{
public:
    void resize(int width, int height, Rgb fill) override;
    void fill(Rgb colour) override;
    PixelBuffer pixels() override;
    const std::uint32_t *constPixels() const override { return m_pixels.data(); }
    int stride() const override { return m_width; }

private:
    std::vector<std::uint32_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
};

class BufferSurface : public Surface
{
public:
    // size in device-independent pixels; until the first scale() the user units are twips,
    // twipsPerPixel of them to a pixel. The buffer has devicePixelRatio device pixels to each
    // of those along each axis.
    BufferSurface(PixelSize size, double twipsPerPixel, double devicePixelRatio = 1,
        std::unique_ptr<PixelStore> store = std::make_unique<VectorPixelStore>());
    ~BufferSurface() override;
    BufferSurface(BufferSurface &&) noexcept = default;
    BufferSurface &operator=(BufferSurface &&) noexcept = default;

    // Keeps what is drawn; new area is white. A surface still in twips stays in twips
    // (of the new size); a user scale stays as it is and stretches over the new size.
    void resize(PixelSize size);
    PixelSize size() const { return m_size; }
    double twipsPerPixel() const { return m_twipsPerPixel; }
    double devicePixelRatio() const { return m_devicePixelRatio; }
    // The buffer in device pixels.
    PixelSize deviceSize() const { return m_deviceSize; }
    const std::uint32_t *constPixels() const { return m_store->constPixels(); }
    int stride() const { return m_store->stride(); }

    // Called after each change of the buffer with the area that changed, in
    // device-independent pixels.
    using ChangeHandler = std::function<void(const PixelRect &)>;
    void onChange(ChangeHandler handler) { m_changed = std::move(handler); }

    // User coordinates to device-independent pixel coordinates and back. A point drawn at
    // whole pixel coordinates (i, j) fills pixel (i, j); the image's right and bottom edges
    // (scaleLeft() + scaleWidth(), ...) lie just outside it. Not finite while the scale
    // is degenerate.
    PixelPoint pixelOf(double x, double y) const;
    std::pair<double, double> userOf(PixelPoint pixel) const;

    // Fills whole pixels of the area, in device-independent pixels, whatever the user scale.
    void fillRect(const PixelRect &area, Rgb colour);

    // On by default; off, a polyline is drawn line by line and a circle drawn again checks
    // every run of its outline.
    void setPathLayerEnabled(bool enabled);

    // A copy of the pixels to come back to, for a picture shown again and again under a
    // changing overlay. From keepPixels() on, the surface follows where it changes;
    // restoreKept() paints back just that and follows anew. restoreKept() does nothing and
    // returns false when nothing is kept or the size has changed since.
    void keepPixels();
    bool restoreKept();

protected:
    void drawLine(float x1, float y1, float x2, float y2, const Pen &pen) override;
    void drawPolyline(std::span<const UserPoint> points, const Pen &pen) override;
    void drawCircle(float x, float y, float radius, const Pen &pen, const Fill &fill) override;
    void drawPoint(float x, float y, const Pen &pen) override;
    void drawText(float x, float y, const std::string &text, Rgb colour) override;
    void clear(Rgb colour) override;
    float textLineHeight() const override;
    void scaleChanged() override;

    // Text in a font: draws the text with its top left at the point (in device-independent
    // pixels) and returns the area it may have changed. Without a font nothing is drawn.
    virtual PixelRect paintText(PixelPoint topLeft, const std::string &text, Rgb colour);
    // The height of a line of text in device-independent pixels; 0 without a font.
    virtual double textLineHeightPixels() const;
    bool canDraw() const;
    PixelStore &store() { return *m_store; }
    const PixelStore &store() const { return *m_store; }

private:
    void resetToTwips();
    void changed(PixelRect area);
    // The device pixels of the box changed: followed for restoreKept() and reported.
    void changedPixels(const raster::Bounds &box);
    void followKept(const raster::Bounds &box);
    void dot(PixelPoint centre, const Pen &pen);
    // A drawing call begins: a canvas on the buffer for it, logging what the path layer needs.
    raster::Canvas startDrawing();
    void reportChange(const raster::Canvas &canvas);
    // The cases of drawCircle(): a circle too small to show but as a dot, one that covers the
    // image, one small enough to be drawn row by row from its centre and radius, and a larger
    // one, cut down first to the arcs that cross the image (or their tangent, where the arc
    // is as good as straight over the whole image).
    struct PlacedCircle;
    void circleAsDot(const PlacedCircle &placed);
    void circleOverImage(const PlacedCircle &placed);
    void circleByRows(const PlacedCircle &placed);
    void circleCutToImage(const PlacedCircle &placed, const std::vector<PixelPoint> &boxCorners);
    // Pieces of a circle's outline, polylines about the image centre, in the pen's pattern,
    // which starts again at each piece.
    void strokePolyline(raster::Canvas &canvas, const PlacedCircle &placed,
        const std::vector<PixelPoint> &polyline);
    // A line of the pen on the canvas, cut to what may show.
    void segment(raster::Canvas &canvas, float x1, float y1, float x2, float y2, const Pen &pen);
    // From device-independent pixel coordinates to the canvas's.
    PixelPoint device(PixelPoint pixel) const;
    raster::Stroke stroke(const Pen &pen) const;

    std::unique_ptr<PixelStore> m_store;
    PixelSize m_size;
    PixelSize m_deviceSize;
    double m_twipsPerPixel;
    double m_devicePixelRatio;
    ChangeHandler m_changed;
    // Pixels per user unit along each axis; negative when the axis runs the other way.
    double m_pixelsPerUnitX = 0;
    double m_pixelsPerUnitY = 0;
    PathLayer m_layer;
    std::vector<std::uint32_t> m_kept;
    PixelSize m_keptSize;
    raster::ChangedBoxes m_changedSinceKept;
};

} // namespace kentrikh
