// The span writer's out-of-line parts: the loops that write a batch of rows, one for each
// way of logging them, and the move of the runs it holds into the log (span_writer.h).

#include "pixels/span_writer.h"

namespace kentrikh::raster {

template<SpanWriter::LogMode Mode>
void SpanWriter::rowsLogged(int first, int count, const int *from, const int *to)
{
    const int lastColumn = m_width - 1;
    const auto empty = [&](int i) { return std::max(from[i], 0) > std::min(to[i], lastColumn); };
    // The rows of the bounding box come from the first and the last row written, its
    // columns from the loop, which then keeps fewer values than registers.
    int top = 0;
    while (top < count && empty(top))
        ++top;
    if (top == count)
        return;
    int bottom = count - 1;
    while (empty(bottom))
        --bottom;
    const std::uint32_t colour = m_colour;
    const std::ptrdiff_t stride = m_stride;
    std::uint32_t *line = m_pixels + (first + top) * stride;
    const int wordsPerRow = Mode == LogMeeting ? m_only.wordsPerRow : 0;
    const PixelSet::Word *bits
        = Mode == LogMeeting ? m_only.words + (first + top) * wordsPerRow : nullptr;
    int left = m_box.left;
    int right = m_box.right;
    for (int i = top; i <= bottom; ++i, line += stride, bits += wordsPerRow) {
        const int x0 = std::max(from[i], 0);
        const int x1 = std::min(to[i], lastColumn);
        if (x0 > x1)
            continue;
        fillRun(line + x0, x1 - x0 + 1, colour);
        if (Mode == LogAll || (Mode == LogMeeting && PixelSet::rowMeets(bits, x0, x1)))
            m_log->push_back({first + i, x0, x1});
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    m_box.left = left;
    m_box.right = right;
    m_box.top = std::min(m_box.top, first + top);
    m_box.bottom = std::max(m_box.bottom, first + bottom);
}

template void SpanWriter::rowsLogged<SpanWriter::LogNone>(int, int, const int *, const int *);
template void SpanWriter::rowsLogged<SpanWriter::LogAll>(int, int, const int *, const int *);
template void SpanWriter::rowsLogged<SpanWriter::LogMeeting>(int, int, const int *, const int *);

void SpanWriter::flush()
{
    for (int i = 0; i < m_pendingCount; ++i)
        m_log->push_back({m_pending[i].y, m_pending[i].x0, m_pending[i].x1});
    m_pendingCount = 0;
}

} // namespace kentrikh::raster
