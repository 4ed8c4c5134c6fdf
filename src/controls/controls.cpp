/*
 * Works over the control table: it lists one kind's controls in their listed order, turns a bar's
 * position into the number its label shows, and fetches the window caption from the catalogue.
 */
#include "controls/controls.h"

#include "motion/reset.h"

#include <algorithm>
#include <cstdint>

namespace kentrikh {

std::vector<const Control *> listedControls(ControlKind kind)
{
    std::vector<const Control *> listed;
    for (const Control &c : Controls)
        if (c.kind == kind)
            listed.push_back(&c);
    // This sorts by listed, not by table row: the bars, stored as field, spring, vx, timestep,
    // scale, come out as spring, field, vx, timestep, scale.
    std::sort(listed.begin(), listed.end(),
        [](const Control *a, const Control *b) { return a->listed < b->listed; });
    return listed;
}

BarReading barReading(Bar bar, int value)
{
    switch (bar) {
    case Bar::MAGNHTIO:
    case Bar::ARXIVX:
        return {double(value), NumberPattern::TwoDecimals};
    case Bar::STAKENTR:
        // The cast passes the position, which this bar keeps within -100 to 100, as the 16-bit
        // value springConstant takes.
        return {springConstant(static_cast<std::int16_t>(value)), NumberPattern::Whole};
    case Bar::VIMAXRO:
        // For example, position 500 reads 5.00.
        return {value / 100.0, NumberPattern::TwoDecimals};
    case Bar::klimaka:
        return {double(value), NumberPattern::Whole};
    }
    // This is reached only for a value outside Bar's five.
    return {double(value), NumberPattern::Whole};
}

std::string windowCaption()
{
    return uiText("main window", "KINHSH SE F=K.X KAI SE B");
}

} // namespace kentrikh
