/*
 * Backs a BufferSurface with a Format_RGB32 QImage, so the buffer's pixels are the image's own
 * memory. ImagePixelStore owns the image: resize() keeps the old picture at the top left of the
 * new one, and pixels() exposes it as a buffer with a stride counted in pixels. ImageSurface wraps
 * the store, turns pixel rectangles into QRects for change handlers, and draws text into the same
 * image with antialiasing off. It then returns the pixel area that text may have touched.
 */
#include "platform/image_surface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace kentrikh {

namespace {

// The pixels in a QImage of the buffer's device size, which the windows paint directly.
// Writing through pixels() detaches the image from any copy taken of it, so a copy keeps
// the picture of its moment.
class ImagePixelStore : public PixelStore
{
public:
    explicit ImagePixelStore(qreal devicePixelRatio)
        : m_ratio(devicePixelRatio)
    {
    }

    void resize(int width, int height, Rgb fill) override
    {
        // A zero or negative size leaves a null image, for which pixels() returns an empty buffer.
        if (width <= 0 || height <= 0) {
            m_image = QImage();
            return;
        }
        QImage image(width, height, QImage::Format_RGB32);
        image.setDevicePixelRatio(m_ratio);
        // Any area beyond the old image's size shows the fill colour.
        image.fill(QColor(QRgb(fill)));
        if (!m_image.isNull()) {
            QPainter painter(&image);
            // Source mode copies the old pixels unblended; whatever lies past the new size is cut
            // off.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPointF(0, 0), m_image);
        }
        m_image = std::move(image);
    }
    void fill(Rgb colour) override { m_image.fill(QColor(QRgb(colour))); }
    PixelBuffer pixels() override
    {
        if (m_image.isNull())
            return {};
        // RGB32 keeps one 32-bit word per pixel, so bytesPerLine / 4 is the row stride in pixels,
        // which can exceed the width.
        return {reinterpret_cast<std::uint32_t *>(m_image.bits()), m_image.width(),
            m_image.height(), int(m_image.bytesPerLine() / 4)};
    }
    const std::uint32_t *constPixels() const override
    {
        return reinterpret_cast<const std::uint32_t *>(m_image.constBits());
    }
    int stride() const override { return int(m_image.bytesPerLine() / 4); }

    const QImage &image() const { return m_image; }

private:
    qreal m_ratio;
    QImage m_image;
};

QFont withoutAntialiasing(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

// A non-finite, zero or negative ratio becomes 1 for the image, while the raw value still goes to
// BufferSurface.
ImageSurface::ImageSurface(
    QSize pixelSize, double twipsPerPixel, const QFont &font, qreal devicePixelRatio)
    : BufferSurface({pixelSize.width(), pixelSize.height()}, twipsPerPixel, devicePixelRatio,
        std::make_unique<ImagePixelStore>(
            std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1))
    , m_font(withoutAntialiasing(font))
{
}

const QImage &ImageSurface::image() const
{
    // The cast rests on the constructor having given the base an ImagePixelStore.
    return static_cast<const ImagePixelStore &>(store()).image();
}

void ImageSurface::setFont(const QFont &font)
{
    m_font = withoutAntialiasing(font);
}

void ImageSurface::setChangedHandler(ChangedHandler handler)
{
    if (!handler) {
        // An empty handler clears the base's change callback instead of wrapping nothing.
        onChange({});
        return;
    }
    onChange([handler = std::move(handler)](const PixelRect &area) {
        handler(QRect(area.x, area.y, area.width, area.height));
    });
}

QPointF ImageSurface::toPixel(double x, double y) const
{
    const PixelPoint pixel = pixelOf(x, y);
    return {pixel.x, pixel.y};
}

PixelRect ImageSurface::paintText(PixelPoint topLeft, const std::string &text, Rgb colour)
{
    // Writing detaches the image from copies taken of it: they keep their picture.
    store().pixels();
    // The store holds the image as a non-const member, so painting through the cast changes the
    // buffer's pixels directly.
    QImage &target = const_cast<QImage &>(image());
    const QPointF at(topLeft.x, topLeft.y);
    const QString string = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const QFontMetricsF metrics(m_font, &target);
    const QRectF bounds(at, QSizeF(metrics.horizontalAdvance(string), metrics.height()));
    // Text wholly outside the pixel area draws nothing and reports an empty rectangle.
    if (!bounds.intersects(QRectF(QPointF(), QSizeF(pixelSize()))))
        return {};
    {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(m_font);
        painter.setPen(QColor(QRgb(colour)));
        // drawText places the baseline, so adding the ascent puts the top of the line at topLeft.
        painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), string);
    }
    // Glyphs may reach a little past their advance (italics, overhangs).
    const double overhang = metrics.height() / 2;
    // The area is widened by half the font height on each side and rounded outward: a height of 16
    // adds 8 pixels left and right.
    const QRect area = bounds.adjusted(-overhang, 0, overhang, 0).toAlignedRect();
    return {area.x(), area.y(), area.width(), area.height()};
}

double ImageSurface::textLineHeightPixels() const
{
    // Measured against the image, as paintText measures, so both use the image's resolution.
    return QFontMetricsF(m_font, &image()).height();
}

} // namespace kentrikh
