/*
 * Tests the control table and the parsers that turn settings text into settings. The first test
 * walks the Controls table once per kind. It gathers indexes, list positions and words into sets,
 * so any duplicate leaves a set smaller than the kind's count. The other tests feed text to
 * wholeNumber, parseBarSetting, linkSetting and parseStrips, and compare each result or refusal
 * with the exact value expected.
 */
#include "controls/settings.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace kentrikh {
namespace {

// A row added or changed by hand must still give every control of each kind exactly one row,
// words a reader can tell apart, a place in the lists and a label of its own for each bar.
TEST(Controls, EveryControlHasOneRowAndCanBeToldApart)
{
    // Pairs each kind with the count its table rows must reach, so one loop checks all three
    // kinds.
    const struct
    {
        ControlKind kind;
        int count;
    } kinds[] = {{ControlKind::Command, CommandCount}, {ControlKind::Box, BoxCount},
        {ControlKind::Bar, BarCount}};
    // These two sets span every kind, so a name may not repeat across kinds; the sets declared
    // inside the loop start empty for each kind.
    std::set<std::string> names;
    std::set<int> labels;
    for (const auto &[kind, count] : kinds) {
        std::set<int> indexes;
        std::set<int> listed;
        std::set<std::string> words;
        for (const Control &c : Controls) {
            if (c.kind != kind)
                continue;
            indexes.insert(c.index);
            listed.insert(c.listed);
            words.insert(c.word);
            names.insert(c.name);
            // The lookup by word must give back the address of this very row, not merely an equal
            // one.
            EXPECT_EQ(controlNamed(kind, c.word), &c);
            EXPECT_TRUE(c.description.source) << c.name;
            if (kind == ControlKind::Bar) {
                labels.insert(c.label.number);
                // Each bar must also have an accessible name and a label caption, and its starting
                // value must lie within its min and max, ends included.
                EXPECT_TRUE(c.accessibleName.source && c.label.caption.source) << c.name;
                EXPECT_TRUE(c.range.min <= c.range.value && c.range.value <= c.range.max);
            } else {
                EXPECT_TRUE(c.caption.source) << c.name;
            }
        }
        // A set only reaches count when no index and no word repeats within the kind.
        EXPECT_EQ(int(indexes.size()), count);
        EXPECT_EQ(int(words.size()), count);
        EXPECT_EQ(listed, indexes); // 0 to count - 1, as the indexes are
    }
    // Names must be unique over the whole table, since the set's size must equal the number of
    // rows.
    EXPECT_EQ(names.size(), Controls.size());
    std::set<int> everyLabel;
    // The labels collected from bars must be exactly 1 to LabelCount: none missing and none
    // outside.
    for (int number = 1; number <= LabelCount; ++number)
        everyLabel.insert(number);
    EXPECT_EQ(labels, everyLabel);
}

TEST(Settings, AWholeNumberIsASignAndDigitsWithinInt)
{
    // An optional sign and leading zeros are accepted, up to both int limits. The lower limit is
    // written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    for (const auto &[text, value] : {std::pair {"0", 0}, {"-100", -100}, {"+20", 20}, {"007", 7},
             {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}})
        EXPECT_EQ(wholeNumber(text), value) << text;
    // Refused: a sign alone or doubled, surrounding spaces, a decimal point, an exponent, hex, a
    // non-ASCII digit and one past the int maximum.
    for (const char *text :
        {"", "+", "-", "+-5", "--5", " 5", "5 ", "5.0", "1e3", "0x10", "٣", "2147483648"})
        EXPECT_EQ(wholeNumber(text), std::nullopt) << text;
}

TEST(Settings, ABarByItsWordOrNameWithinItsRangeAndABoxOnOrOff)
{
    using Fault = SettingRefusal::Fault;
    // A bar is found by its lower-case word, here "spring" for Bar::STAKENTR, or by its enum name.
    EXPECT_EQ(
        std::get<BarSetting>(parseBarSetting("spring=-100")), (BarSetting {Bar::STAKENTR, -100}));
    EXPECT_EQ(
        std::get<BarSetting>(parseBarSetting("VIMAXRO=2000")), (BarSetting {Bar::VIMAXRO, 2000}));
    const struct
    {
        const char *text;
        SettingRefusal refusal;
    } refused[] = {
        {"field", {Fault::NoEquals, "field", ""}},
        {"forces=1", {Fault::UnknownBar, "forces", "1"}},
        {"Field=1", {Fault::UnknownBar, "Field", "1"}},
        {"field=1.5", {Fault::NotWholeNumber, "field", "1.5"}},
        {"scale=0", {Fault::OutOfRange, "scale", "0"}},
        {"vx=201", {Fault::OutOfRange, "vx", "201"}},
    };
    for (const auto &[text, refusal] : refused)
        EXPECT_EQ(std::get<SettingRefusal>(parseBarSetting(text)), refusal) << text;

    // An empty value turns a box on and "0" turns it off; the same link words also reach bars.
    EXPECT_EQ(linkSetting("forces", ""), (LinkSetting(BoxSetting {Box::MERIKESDYN, true})));
    EXPECT_EQ(linkSetting("curvature", "0"), (LinkSetting(BoxSetting {Box::KAMPYLOTHTA, false})));
    EXPECT_EQ(linkSetting("scale", "3"), (LinkSetting(BarSetting {Bar::klimaka, 3})));
    // Each of these pairs is refused as a whole. They include a value outside its range, a box's
    // upper-case enum name, a graph list with an empty or unknown item, and a phase of three
    // quantities.
    for (const auto &[name, value] :
        {std::pair {"forces", "yes"}, {"MERIKESDYN", ""}, {"start", ""}, {"scale", "11"},
            {"lang", "el"}, {"run", "1"}, {"sample", "0"}, {"sample", "1001"}, {"speed", "3"},
            {"graphs", "x,y,r,rho"}, {"graphs", "x,,y"}, {"graphs", "nosuch"}, {"phase", "x"},
            {"phase", "x,vx,y"}, {"integrator", "RK4"}, {"integrator", ""}, {"keep", ""}})
        EXPECT_EQ(linkSetting(name, value), std::nullopt) << name << '=' << value;
}

TEST(LabBenchSettings, LinkWordsReadWhatTheCommandLineReads)
{
    EXPECT_EQ(linkSetting("run", ""), LinkSetting(RunSetting {}));
    // The sample count takes the same signed text as wholeNumber.
    EXPECT_EQ(linkSetting("sample", "+350"), LinkSetting(SampleSetting {350}));
    EXPECT_EQ(linkSetting("speed", "1/16"), LinkSetting(Speed::Sixteenth));
    // The default strip choice is the list energy, angular_momentum and r.
    EXPECT_EQ(linkSetting("graphs", "energy,angular_momentum,r"),
        LinkSetting(StripsSetting {GraphChoice {}.strips}));
    EXPECT_EQ(linkSetting("phase", "y_larmor,rho"),
        LinkSetting(PhaseSetting {Quantity::YLarmor, Quantity::Rho}));
    EXPECT_EQ(linkSetting("integrator", "boris"), LinkSetting(Integrator::Boris));
    // Sound follows the box rule: empty means on, "0" means off, and any other word is refused.
    EXPECT_EQ(linkSetting("sound", ""), LinkSetting(SoundSetting {true}));
    EXPECT_EQ(linkSetting("sound", "0"), LinkSetting(SoundSetting {false}));
    EXPECT_EQ(linkSetting("sound", "on"), std::nullopt);
    // Every quantity is known by the word its export column has.
    for (const QuantityDesign &q : Quantities)
        EXPECT_EQ(quantityNamed(q.word), q.quantity) << q.word;
    // parseStrips explains its refusal; four quantities exceed the limit of three.
    EXPECT_EQ(std::get<LabRefusal>(parseStrips("x,y,r,rho")).reason, "at most 3 quantities, not 4");
}

} // namespace
} // namespace kentrikh
