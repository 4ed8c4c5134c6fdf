/*
 * Reads the words of a command line or link into typed settings. wholeNumber checks the form
 * itself, since from_chars alone stops at the first non-digit without error. barSetting finds the
 * bar, then checks the number and its range. linkSetting tries the lab bench words, colours,
 * sound, a box and last a bar, and any refusal gives nothing.
 */
#include "controls/settings.h"

#include "text/catalogue.h"

#include <algorithm>
#include <charconv>

namespace kentrikh {

std::optional<int> wholeNumber(std::string_view text)
{
    std::string_view digits = text;
    if (digits.starts_with('+') || digits.starts_with('-'))
        digits.remove_prefix(1);
    // One sign only: "+-5" leaves "-5", which fails the digit test.
    if (digits.empty()
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // from_chars reads a '-' but not a '+'.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    int value = 0;
    // A '-' stays in the text, so "-2147483648" still fits an int.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt; // beyond int
    return value;
}

std::variant<BarSetting, SettingRefusal> parseBarSetting(std::string_view text)
{
    const std::size_t equals = text.find('=');
    // Without '=' the whole text is kept as the name and the value is empty.
    if (equals == std::string_view::npos)
        return SettingRefusal {SettingRefusal::Fault::NoEquals, std::string(text), {}};
    // Splits at the first '=', so "a=b=c" gives the value "b=c", which is not a whole number.
    return barSetting(text.substr(0, equals), text.substr(equals + 1));
}

std::variant<BarSetting, SettingRefusal> barSetting(std::string_view name, std::string_view number)
{
    using Fault = SettingRefusal::Fault;
    const auto refused = [&](Fault fault) {
        return SettingRefusal {fault, std::string(name), std::string(number)};
    };
    const Control *bar = controlNamed(ControlKind::Bar, name);
    if (!bar)
        return refused(Fault::UnknownBar);
    const std::optional<int> value = wholeNumber(number);
    if (!value)
        return refused(Fault::NotWholeNumber);
    // The range includes both ends.
    if (*value < bar->range.min || *value > bar->range.max)
        return refused(Fault::OutOfRange);
    return BarSetting {Bar(bar->index), *value};
}

std::optional<LinkSetting> linkSetting(std::string_view name, std::string_view value)
{
    // "run" takes no value: "run=1" gives nothing.
    if (name == "run")
        return value.empty() ? std::optional<LinkSetting>(RunSetting {}) : std::nullopt;
    // A LabRefusal becomes nothing; otherwise make wraps the parsed value.
    const auto chosen = [](auto parsed, auto make) -> std::optional<LinkSetting> {
        if (std::holds_alternative<LabRefusal>(parsed))
            return std::nullopt;
        return make(std::get<0>(std::move(parsed)));
    };
    if (name == "sample")
        return chosen(parseSample(value), [](int k) { return SampleSetting {k}; });
    if (name == "speed")
        return chosen(parseSpeed(value), [](Speed s) { return s; });
    if (name == "graphs")
        return chosen(parseStrips(value),
            [](std::vector<Quantity> q) { return StripsSetting {std::move(q)}; });
    if (name == "phase")
        return chosen(parsePhase(value), [](std::pair<Quantity, Quantity> p) {
            return PhaseSetting {p.first, p.second};
        });
    if (name == "integrator")
        return chosen(parseIntegrator(value), [](Integrator i) { return i; });
    if (name == "colours") {
        if (const std::optional<ColourProfile> profile = colourProfileNamed(value))
            return *profile;
        return std::nullopt;
    }
    // An empty value or "1" means on; only "0" means off.
    const bool onOrOff = value.empty() || value == "1" || value == "0";
    if (name == "sound")
        return onOrOff ? std::optional<LinkSetting>(SoundSetting {value != "0"}) : std::nullopt;
    // A name found among the boxes is never tried as a bar.
    if (const Control *box = controlNamed(ControlKind::Box, name))
        return onOrOff ? std::optional<LinkSetting>(BoxSetting {Box(box->index), value != "0"})
                       : std::nullopt;
    // Anything unmatched above is read as a bar, and the reason for its refusal is dropped.
    const auto bar = barSetting(name, value);
    if (const auto *setting = std::get_if<BarSetting>(&bar))
        return *setting;
    return std::nullopt;
}

std::string colourProfileCaption(ColourProfile profile)
{
    switch (profile) {
    case ColourProfile::Projector:
        return uiText("colours", "projector: thicker, darker, larger");
    case ColourProfile::Safe:
        return uiText("colours", "safe for red-green colour blindness");
    case ColourProfile::Default:
        break;
    }
    return uiText("colours", "the designed colours");
}

} // namespace kentrikh
