#pragma once

// Settings as a command line and the page's link carry them, by the words of the controls'
// table: a scroll bar as NAME=VALUE, where NAME is its word or its design name ("spring",
// "STAKENTR") and VALUE a whole number within its range; a box by its word ("forces"), on or
// off. One reader for both, so that a setting means the same in either.
//
// A whole number is an optional sign, '+' or '-', then the decimal digits 0 to 9 and nothing
// else (no blank, no point, no exponent), within the range of int.

#include "controls/controls.h"
#include "controls/lab_bench.h"
#include "pixels/palette.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kentrikh {

struct BarSetting
{
    Bar bar;
    int value;
    bool operator==(const BarSetting &) const = default;
};

struct BoxSetting
{
    Box box;
    bool on;
    bool operator==(const BoxSetting &) const = default;
};

// Why NAME=VALUE was refused, with the parts as given.
struct SettingRefusal
{
    enum class Fault { NoEquals, UnknownBar, NotWholeNumber, OutOfRange };
    Fault fault;
    std::string name;
    std::string value;
    bool operator==(const SettingRefusal &) const = default;
};

std::optional<int> wholeNumber(std::string_view text);

// "NAME=VALUE" for a scroll bar, or its two parts.
std::variant<BarSetting, SettingRefusal> parseBarSetting(std::string_view text);
std::variant<BarSetting, SettingRefusal> barSetting(std::string_view name, std::string_view value);

// The lab bench's words in a link: "run" (the whole run at once), "sample=N", "speed=1/4",
// "graphs=energy,r", "phase=x,vx", "integrator=boris"; and the colours, "colours=safe".
struct RunSetting
{
    bool operator==(const RunSetting &) const = default;
};
struct SampleSetting
{
    int sample;
    bool operator==(const SampleSetting &) const = default;
};
struct StripsSetting
{
    std::vector<Quantity> strips;
    bool operator==(const StripsSetting &) const = default;
};
struct PhaseSetting
{
    Quantity across;
    Quantity up;
    bool operator==(const PhaseSetting &) const = default;
};

// "sound": the orbit heard while a run goes.
struct SoundSetting
{
    bool on;
    bool operator==(const SoundSetting &) const = default;
};

using LinkSetting = std::variant<BarSetting, BoxSetting, RunSetting, SampleSetting, Speed,
    StripsSetting, PhaseSetting, Integrator, SoundSetting, ColourProfile>;

// One NAME=VALUE pair of a link: a bar as above, a box's word or "sound" with no value or
// "1" for on and "0" for off, a lab bench word (with no value, "run" alone) or "colours=" and
// a profile's word; nothing for anything else.
std::optional<LinkSetting> linkSetting(std::string_view name, std::string_view value);

// A colour profile's name as the user reads it, in the current language.
std::string colourProfileCaption(ColourProfile profile);

} // namespace kentrikh
