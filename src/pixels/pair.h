#pragma once

// Two doubles worked on at once, and whole pixels from doubles: the arithmetic the rasteriser
// does row by row, two rows at a time. Every operation rounds as its scalar counterpart does,
// so the SSE2 type and the plain one give the same pixels; nothing outside this header sees
// which of them is in use.

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kentrikh::raster {

// std::floor and std::ceil for values well inside the range of int; without SSE4.1 the
// library's are several times slower, and a run is computed for every row of every shape.
inline int floorToInt(double v)
{
    const int i = int(v);
    return i > v ? i - 1 : i;
}

inline int ceilToInt(double v)
{
    const int i = int(v);
    return i < v ? i + 1 : i;
}

// One SSE2 register where the processor has them, two plain doubles elsewhere; max and min
// pick as std::max and std::min do.
#if defined(__SSE2__)
class Pair
{
public:
    explicit Pair(double both)
        : m_v(_mm_set1_pd(both))
    {
    }
    Pair(double first, double second)
        : m_v(_mm_set_pd(second, first))
    {
    }

    friend Pair operator+(Pair a, Pair b) { return Pair(_mm_add_pd(a.m_v, b.m_v)); }
    friend Pair operator-(Pair a, Pair b) { return Pair(_mm_sub_pd(a.m_v, b.m_v)); }
    friend Pair operator*(Pair a, Pair b) { return Pair(_mm_mul_pd(a.m_v, b.m_v)); }
    // std::max(a, b) is (a < b ? b : a), which maxpd gives with its operands swapped.
    friend Pair max(Pair a, Pair b) { return Pair(_mm_max_pd(b.m_v, a.m_v)); }
    friend Pair min(Pair a, Pair b) { return Pair(_mm_min_pd(b.m_v, a.m_v)); }
    friend Pair sqrt(Pair a) { return Pair(_mm_sqrt_pd(a.m_v)); }
    // Lane by lane: then where a < b (a <= b), otherwise elsewhere.
    friend Pair ifLess(Pair a, Pair b, Pair then, Pair otherwise)
    {
        return select(_mm_cmplt_pd(a.m_v, b.m_v), then, otherwise);
    }
    friend Pair ifLessOrEqual(Pair a, Pair b, Pair then, Pair otherwise)
    {
        return select(_mm_cmple_pd(a.m_v, b.m_v), then, otherwise);
    }

    void store(double *out) const { _mm_storeu_pd(out, m_v); }

    // floorToInt and ceilToInt of both, into out[0] and out[1].
    void floorTo(int *out) const { store(adjusted<false>(), out); }
    void ceilTo(int *out) const { store(adjusted<true>(), out); }

private:
    explicit Pair(__m128d v)
        : m_v(v)
    {
    }
    // Truncated, then one less (floor) where that lies above the value, or one more (ceil)
    // where it lies below; a comparison's lanes are all ones, -1 as integers.
    template<bool Up>
    __m128i adjusted() const
    {
        const __m128i truncated = _mm_cvttpd_epi32(m_v);
        const __m128d back = _mm_cvtepi32_pd(truncated);
        const __m128d beyond = Up ? _mm_cmplt_pd(back, m_v) : _mm_cmpgt_pd(back, m_v);
        const __m128i off = _mm_shuffle_epi32(_mm_castpd_si128(beyond), _MM_SHUFFLE(3, 3, 2, 0));
        return Up ? _mm_sub_epi32(truncated, off) : _mm_add_epi32(truncated, off);
    }
    static void store(__m128i v, int *out)
    {
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out), v);
    }
    static Pair select(__m128d mask, Pair then, Pair otherwise)
    {
        return Pair(_mm_or_pd(_mm_and_pd(mask, then.m_v), _mm_andnot_pd(mask, otherwise.m_v)));
    }

    __m128d m_v;
};
#else
class Pair
{
public:
    explicit Pair(double both)
        : m_a(both)
        , m_b(both)
    {
    }
    Pair(double first, double second)
        : m_a(first)
        , m_b(second)
    {
    }

    friend Pair operator+(Pair a, Pair b) { return {a.m_a + b.m_a, a.m_b + b.m_b}; }
    friend Pair operator-(Pair a, Pair b) { return {a.m_a - b.m_a, a.m_b - b.m_b}; }
    friend Pair operator*(Pair a, Pair b) { return {a.m_a * b.m_a, a.m_b * b.m_b}; }
    friend Pair max(Pair a, Pair b) { return {std::max(a.m_a, b.m_a), std::max(a.m_b, b.m_b)}; }
    friend Pair min(Pair a, Pair b) { return {std::min(a.m_a, b.m_a), std::min(a.m_b, b.m_b)}; }
    friend Pair sqrt(Pair a) { return {std::sqrt(a.m_a), std::sqrt(a.m_b)}; }
    friend Pair ifLess(Pair a, Pair b, Pair then, Pair otherwise)
    {
        return {a.m_a < b.m_a ? then.m_a : otherwise.m_a, a.m_b < b.m_b ? then.m_b : otherwise.m_b};
    }
    friend Pair ifLessOrEqual(Pair a, Pair b, Pair then, Pair otherwise)
    {
        return {
            a.m_a <= b.m_a ? then.m_a : otherwise.m_a, a.m_b <= b.m_b ? then.m_b : otherwise.m_b};
    }

    void store(double *out) const
    {
        out[0] = m_a;
        out[1] = m_b;
    }

    void floorTo(int *out) const
    {
        out[0] = floorToInt(m_a);
        out[1] = floorToInt(m_b);
    }
    void ceilTo(int *out) const
    {
        out[0] = ceilToInt(m_a);
        out[1] = ceilToInt(m_b);
    }

private:
    double m_a;
    double m_b;
};
#endif

} // namespace kentrikh::raster
