// An input is a setting as a command line gives it, NAME=VALUE, and, split at its first '&',
// a link's pair. Whatever the bytes, a setting taken must be within its bar's range and read
// back the same when written out again, and a refusal must quote the parts it was given. The
// lab bench's lists and numbers, taken, are what they say and read back the same.

#include "controls/settings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace kentrikh;

[[noreturn]] void fail(const char *what, std::string_view input)
{
    std::fprintf(stderr, "%s: [%.*s]\n", what, int(input.size()), input.data());
    std::abort();
}

void checkBarSetting(std::string_view text)
{
    const auto parsed = parseBarSetting(text);
    if (const auto *setting = std::get_if<BarSetting>(&parsed)) {
        const Control &bar = control(setting->bar);
        if (setting->value < bar.range.min || setting->value > bar.range.max)
            fail("out of range", text);
        const std::string again = std::string(bar.word) + '=' + std::to_string(setting->value);
        const auto reread = parseBarSetting(again);
        if (!std::holds_alternative<BarSetting>(reread) || std::get<BarSetting>(reread) != *setting)
            fail("does not read back", text);
        return;
    }
    const auto &refusal = std::get<SettingRefusal>(parsed);
    const std::string quoted = refusal.fault == SettingRefusal::Fault::NoEquals
        ? refusal.name
        : refusal.name + '=' + refusal.value;
    if (quoted != text)
        fail("refusal misquotes", text);
}

void checkWholeNumber(std::string_view text)
{
    const auto value = wholeNumber(text);
    if (value && wholeNumber(std::to_string(*value)) != value)
        fail("whole number does not read back", text);
}

void checkLabSettings(std::string_view text)
{
    const auto strips = parseStrips(text);
    if (const auto *list = std::get_if<std::vector<Quantity>>(&strips))
        if (list->empty() || list->size() > std::size_t(MaxStrips) || stripsWords(*list) != text)
            fail("quantity list does not read back", text);
    const auto phase = parsePhase(text);
    if (const auto *pair = std::get_if<std::pair<Quantity, Quantity>>(&phase))
        if (phaseWords(pair->first, pair->second) != text)
            fail("phase pair does not read back", text);
    const auto sample = parseSample(text);
    if (const int *k = std::get_if<int>(&sample); k && (*k < 1 || *k > LastSample))
        fail("sample out of range", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    checkBarSetting(input);
    checkWholeNumber(input);
    checkLabSettings(input);
    const std::size_t amp = input.find('&');
    const std::string_view name = input.substr(0, amp);
    const std::string_view value = amp == std::string_view::npos ? "" : input.substr(amp + 1);
    const auto setting = linkSetting(name, value);
    // A link's bar is the command line's bar.
    const auto asBar = barSetting(name, value);
    if (setting && std::holds_alternative<BarSetting>(*setting)
        && (!std::holds_alternative<BarSetting>(asBar)
            || std::get<BarSetting>(asBar) != std::get<BarSetting>(*setting)))
        fail("link and command line disagree", input);
    return 0;
}
