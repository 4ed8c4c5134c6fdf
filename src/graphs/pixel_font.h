#pragma once

// A small bitmap font for the numbers and symbols drawn on the graphs: whole pixels, the same
// on every shell, whatever fonts it has. Glyphs are GlyphHeight pixels high and up to five
// wide with one pixel between them: the digits, "+-.,e", a blank, and the letters of the
// quantities' symbols "xyvr|ELtρ". A character it lacks is drawn as a blank.

#include "pixels/buffer_surface.h"

#include <string_view>

namespace kentrikh {

inline constexpr int GlyphHeight = 7;

// The width of the text in pixels, spaces between glyphs included.
int pixelTextWidth(std::string_view text);

// Draws the text, UTF-8, with its top left at the pixel (left, top) of the surface.
void drawPixelText(BufferSurface &surface, int left, int top, std::string_view text, Rgb colour);

} // namespace kentrikh
