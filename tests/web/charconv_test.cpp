// The page's stand-in for the floating-point std::to_chars, compiled here beside the
// desktop library's own: the same texts for every kind of value.

#include "../../web/compat/charconv"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>

namespace kentrikh {
namespace {

// general: the overload without a format, the shorter of fixed and scientific.
std::string libraryText(double value, std::chars_format format)
{
    char buffer[400];
    const auto result = format == std::chars_format::general
        ? std::to_chars(buffer, buffer + sizeof buffer, value)
        : std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, result.ptr);
}

std::string libraryText(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void expectSameTexts(double value)
{
    for (const auto format :
        {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific})
        ASSERT_EQ(web_charconv::shortest(value, format), libraryText(value, format))
            << std::bit_cast<std::uint64_t>(value);
    const float narrowed = float(value);
    if (std::isfinite(narrowed)) {
        ASSERT_EQ(web_charconv::shortest(narrowed, std::chars_format::general, true),
            libraryText(narrowed))
            << std::bit_cast<std::uint32_t>(narrowed);
    }
}

// Random bit patterns reach every exponent, subnormals among them; the recorded run's
// numbers are floats widened to doubles and sums of a few digits; powers of two read back
// from further above than below.
TEST(PageNumberTexts, AreTheLibrarysShortestRoundTripTexts)
{
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 100000; ++i) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value))
            expectSameTexts(value);
    }
    std::uniform_real_distribution<double> position(-2000, 2000);
    for (int i = 0; i < 50000; ++i) {
        expectSameTexts(double(float(position(random))));
        expectSameTexts(0.0005 * i);
    }
    for (int exponent = -1074; exponent <= 1023; ++exponent)
        expectSameTexts(std::ldexp(1.0, exponent));
    for (const double value : {0.0, -0.0, 0.1, 1e23, 5e-324, 1.7976931348623157e308})
        expectSameTexts(value);
}

} // namespace
} // namespace kentrikh
