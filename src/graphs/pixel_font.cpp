/*
 * Turns UTF-8 text into whole lit pixels of a fixed bitmap font. Each glyph is GlyphHeight
 * strings, '#' lit and '.' dark. forEachGlyph walks the text one glyph at a time and places each
 * glyph one pixel after the one before. pixelTextWidth and drawPixelText both use that walk, so a
 * measured width always matches what is drawn. A character missing from the table takes the
 * blank's width and draws nothing.
 */
#include "graphs/pixel_font.h"

#include <algorithm>
#include <array>

namespace kentrikh {

namespace {

struct Glyph
{
    std::string_view character; // UTF-8
    std::array<std::string_view, GlyphHeight> rows; // '#' lit, all rows one width
};

// The width of a glyph is the length of its rows, and every row of one glyph must have that
// length, since spacing reads only rows[0].
constexpr Glyph Glyphs[] = {
    {"0", {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {"1", {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {"2", {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {"3", {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {"4", {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {"5", {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {"6", {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {"7", {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {"8", {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {"9", {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {"-", {"....", "....", "....", "####", "....", "....", "...."}},
    {"+", {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {".", {".", ".", ".", ".", ".", "#", "#"}},
    {",", {"..", "..", "..", "..", "..", ".#", "#."}},
    {" ", {"..", "..", "..", "..", "..", "..", ".."}},
    {"e", {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {"x", {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {"y", {".....", ".....", "#...#", "#...#", ".####", "....#", ".###."}},
    {"v", {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {"r", {"....", "....", "#.##", "##..", "#...", "#...", "#..."}},
    {"|", {"#", "#", "#", "#", "#", "#", "#"}},
    {"E", {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {"L", {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {"t", {".#..", ".#..", "###.", ".#..", ".#..", ".#.#", "..#."}},
    {"ρ", {".....", ".###.", "#...#", "#...#", "####.", "#....", "#...."}},
};

// Index 14 is the " " entry; reordering the table must keep this index on a glyph with no lit
// pixels.
constexpr const Glyph &Blank = Glyphs[14];

// The glyph at the start of the text, and how many bytes its character takes.
std::pair<const Glyph *, std::size_t> firstGlyph(std::string_view text)
{
    // Table order decides which entry is tried first; multi-byte entries such as "ρ" match only on
    // their whole UTF-8 sequence.
    for (const Glyph &g : Glyphs)
        if (text.starts_with(g.character))
            return {&g, g.character.size()};
    // Skip one whole UTF-8 character: its lead byte and the continuation bytes after it.
    std::size_t length = 1;
    // Continuation bytes have the form 10xxxxxx, so a two-byte character such as é, bytes C3 A9,
    // gives a length of 2. A stray continuation byte at the start is consumed alone.
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80)
        ++length;
    return {&Blank, length};
}

template<typename Visit>
void forEachGlyph(std::string_view text, Visit visit)
{
    int x = 0;
    while (!text.empty()) {
        const auto [glyph, length] = firstGlyph(text);
        visit(*glyph, x);
        // Each glyph advances x by its width plus one blank column.
        x += int(glyph->rows[0].size()) + 1;
        text.remove_prefix(length);
    }
}

} // namespace

int pixelTextWidth(std::string_view text)
{
    int width = 0;
    // The last glyph's x plus its width, so the gap after the final glyph is not counted. For
    // "10", "1" sits at x 0 and "0" at x 6, giving 11. Empty text gives 0.
    forEachGlyph(text, [&](const Glyph &g, int x) { width = x + int(g.rows[0].size()); });
    return width;
}

void drawPixelText(BufferSurface &surface, int left, int top, std::string_view text, Rgb colour)
{
    forEachGlyph(text, [&](const Glyph &g, int x) {
        // A run of lit pixels at a time.
        for (int row = 0; row < GlyphHeight; ++row) {
            const std::string_view pixels = g.rows[std::size_t(row)];
            // Each horizontal run of '#' becomes one fillRect one pixel high. For ".###.", start
            // is 1 and end is 4, so a single 3-pixel rectangle is drawn.
            for (std::size_t start = pixels.find('#'); start != std::string_view::npos;) {
                // find returns npos when no '.' follows, so min clamps a run that reaches the
                // row's end to the row's length.
                const std::size_t end = std::min(pixels.find('.', start), pixels.size());
                surface.fillRect({left + x + int(start), top + row, int(end - start), 1}, colour);
                start = pixels.find('#', end);
            }
        }
    });
}

} // namespace kentrikh
