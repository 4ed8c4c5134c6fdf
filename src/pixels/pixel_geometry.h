#pragma once

// Places and sizes in pixels. Pixel coordinates are doubles: (i, j) is the upper-left corner
// of pixel (i, j), whether the pixels are device-independent or the buffer's own, as each
// function says.

namespace kentrikh {

struct PixelPoint
{
    constexpr PixelPoint() = default;
    constexpr PixelPoint(double atX, double atY)
        : x(atX)
        , y(atY)
    {
    }

    double x = 0;
    double y = 0;
};

constexpr PixelPoint operator+(PixelPoint a, PixelPoint b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr PixelPoint operator-(PixelPoint a, PixelPoint b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr PixelPoint operator*(PixelPoint a, double s)
{
    return {a.x * s, a.y * s};
}
constexpr PixelPoint operator*(double s, PixelPoint a)
{
    return {a.x * s, a.y * s};
}
constexpr PixelPoint operator/(PixelPoint a, double s)
{
    return {a.x / s, a.y / s};
}
constexpr PixelPoint &operator+=(PixelPoint &a, PixelPoint b)
{
    a = a + b;
    return a;
}
constexpr PixelPoint &operator/=(PixelPoint &a, double s)
{
    a = a / s;
    return a;
}

struct PixelSize
{
    int width = 0;
    int height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelSize &, const PixelSize &) = default;
};

struct PixelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelRect &, const PixelRect &) = default;
};

// To the nearest whole pixel, halves away from zero, as the desktop toolkit rounds its sizes
// and places.
inline int roundedPixels(double value)
{
    return value >= 0 ? int(value + 0.5) : int(value - 0.5);
}

} // namespace kentrikh
