#pragma once

// The main window's controls as data: one row per control, in the designed focus order.
// Everything a view needs to show a control, name it, place it, read its value out and find
// it by a word comes from its row: the controller, the desktop window and its screen-reader
// layer, the command line, its help and the page all read this table, and none of them
// keeps a list of controls of its own. A new control is a row here, a value of its kind's
// enum (and, for a bar, how its label reads it in barReading), its handler in the controller
// and its texts in the PO files.

#include "controls/number_text.h"
#include "text/catalogue.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kentrikh {

enum class Command { Command1, Command2, Command3, Command4, Command5 };
enum class Box { KAMPYLOTHTA, eidiki, MERIKESDYN };
enum class Bar { MAGNHTIO, STAKENTR, ARXIVX, VIMAXRO, klimaka };
inline constexpr int CommandCount = 5;
inline constexpr int BoxCount = 3;
inline constexpr int BarCount = 5;
// Label1 to Label5, one beside each bar.
inline constexpr int LabelCount = 5;

enum class ControlKind { Command, Box, Bar };

// A text of the catalogue by its context and source, put in the current language each time it
// is shown. The build extracts inCatalogue's arguments as it does uiText's.
struct CatalogueText
{
    const char *context = nullptr;
    const char *source = nullptr;

    std::string text(std::initializer_list<std::string_view> values = {}) const
    {
        return uiText(context, source, values);
    }
};
constexpr CatalogueText inCatalogue(const char *context, const char *source)
{
    return {context, source};
}

// Where a control stands as designed. A button or a box: left, top, width and height in
// twips from the client area's top left. A bar or a label: left in the picture's user units
// from its left edge, top in units above its bottom edge, width in units, height in twips or,
// where heightInUnits, in units: these follow the picture's scale as the window is laid out.
struct DesignedPlace
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool heightInUnits = false;
};

// A scroll bar's range and steps, and where it stands at start-up.
struct BarRange
{
    int min = 0;
    int max = 0;
    int smallChange = 0;
    int largeChange = 0;
    int value = 0;
};

// The label beside a bar: its number (Label1 to Label5), its caption with %1 for the bar's
// number, where it stands.
struct LabelDesign
{
    int number = 0;
    CatalogueText caption;
    DesignedPlace place;
};

struct Control
{
    ControlKind kind;
    int index; // its value of Command, Box or Bar
    const char *name; // as designed: "STAKENTR", "Command1"
    const char *word; // what the command line and the page's link call it: "spring", "start"
    // Where it is listed among its kind in the command line's help and errors and in a link
    // ("spring, field, vx, timestep, scale"; "forces, foucault, curvature").
    int listed;
    CatalogueText caption; // buttons and boxes
    CatalogueText accessibleName; // bars: what a screen reader calls them
    CatalogueText description; // what it does, for screen readers
    DesignedPlace place;
    BarRange range; // bars
    LabelDesign label; // bars
};

constexpr DesignedPlace placeInTwips(int left, int top, int width, int height)
{
    return {left, top, width, height, false};
}

// A bar: 20 units wide, one button high.
constexpr DesignedPlace barPlace(int top)
{
    return {0, top, 20, 375, false};
}

// A label: right of its bar, 30 units wide, 5 units high.
constexpr DesignedPlace labelPlace(int top)
{
    return {20, top, 30, 5, true};
}

inline constexpr std::array<Control, CommandCount + BoxCount + BarCount> Controls = {{
    {ControlKind::Bar, int(Bar::MAGNHTIO), "MAGNHTIO", "field", 1, {},
        inCatalogue("accessible", "magnetic field B"),
        inCatalogue("accessible", "Sets the magnetic field B normal to the plane."), barPlace(15),
        {-100, 100, 1, 19, 5}, {2, inCatalogue("label", " Μαγνητικό = %1"), labelPlace(15)}},
    {ControlKind::Bar, int(Bar::STAKENTR), "STAKENTR", "spring", 0, {},
        inCatalogue("accessible", "spring constant K"),
        inCatalogue("accessible",
            "Sets K in the central force F = K·r: a negative K pulls the particle towards the "
            "centre, a positive K pushes it away."),
        barPlace(20), {-100, 100, 1, 10, -50},
        {1, inCatalogue("label", "σταθερή = %1"), labelPlace(20)}},
    {ControlKind::Command, int(Command::Command1), "Command1", "start", 0,
        inCatalogue("button", "START"), {},
        inCatalogue("accessible", "Starts a run of 1000 samples from the start point."),
        placeInTwips(240, 120, 1215, 375), {}, {}},
    {ControlKind::Command, int(Command::Command2), "Command2", "stop", 1,
        inCatalogue("button", "STOP"), {},
        inCatalogue("accessible", "Stops the run and puts the particle back at its start."),
        placeInTwips(1560, 120, 1215, 375), {}, {}},
    {ControlKind::Bar, int(Bar::ARXIVX), "ARXIVX", "vx", 2, {},
        inCatalogue("accessible", "start x velocity"),
        inCatalogue("accessible", "Sets the particle's velocity along x at the start of a run."),
        barPlace(25), {-200, 200, 1, 20, 0},
        {3, inCatalogue("label", " ΑΡΧΙΚΗ VX= %1"), labelPlace(25)}},
    {ControlKind::Command, int(Command::Command3), "Command3", "step", 2,
        inCatalogue("button", "step"), {},
        inCatalogue("accessible", "Stops the timer and advances the run by one sample."),
        placeInTwips(2760, 120, 1215, 375), {}, {}},
    {ControlKind::Command, int(Command::Command4), "Command4", "continue", 3,
        inCatalogue("button", "CONTINUE"), {},
        inCatalogue("accessible", "Goes on with the run from where it stopped."),
        placeInTwips(4080, 120, 975, 375), {}, {}},
    {ControlKind::Bar, int(Bar::VIMAXRO), "VIMAXRO", "timestep", 3, {},
        inCatalogue("accessible", "time step multiplier"),
        inCatalogue(
            "accessible", "Sets the time between two samples: 0.0001 times the multiplier."),
        barPlace(30), {1, 2000, 5, 100, 500},
        {4, inCatalogue("label", "Πολλ. χρόνου = %1"), labelPlace(30)}},
    {ControlKind::Bar, int(Bar::klimaka), "klimaka", "scale", 4, {},
        inCatalogue("accessible", "drawing scale"),
        inCatalogue(
            "accessible", "Sets the drawing scale: each step up shows a larger part of the plane."),
        barPlace(35), {1, 10, 1, 1, 1},
        // The last label is lower than the others: 255 twips.
        {5, inCatalogue("label", "Κλίμακα= %1"), {20, 35, 30, 255, false}}},
    {ControlKind::Box, int(Box::KAMPYLOTHTA), "KAMPYLOTHTA", "curvature", 2,
        inCatalogue("check box", "AKYKLOS KAMPYLOTHTAS"), {},
        inCatalogue("accessible", "Draws the circle of curvature at each sample."),
        placeInTwips(3840, 600, 1695, 615), {}, {}},
    {ControlKind::Box, int(Box::eidiki), "eidiki", "foucault", 1,
        inCatalogue("check box", "Like Foucault Pendulum"), {},
        inCatalogue("accessible",
            "Starts the particle so that its orbit swings through the centre in a turning plane, "
            "like a Foucault pendulum."),
        placeInTwips(3840, 1200, 1815, 495), {}, {}},
    {ControlKind::Box, int(Box::MERIKESDYN), "MERIKESDYN", "forces", 0,
        inCatalogue("check box", "show forces"), {},
        inCatalogue("accessible", "Draws the spring, magnetic and total forces on the particle."),
        placeInTwips(5760, 840, 1695, 495), {}, {}},
    {ControlKind::Command, int(Command::Command5), "Command5", "graph", 4,
        inCatalogue("button", "RADIUS OF CURVATURE "), {},
        inCatalogue("accessible",
            "Opens the window that plots the radius of curvature against time beside its "
            "predictions."),
        placeInTwips(5160, 120, 2055, 375), {}, {}},
}};

constexpr const Control &control(ControlKind kind, int index)
{
    for (const Control &c : Controls)
        if (c.kind == kind && c.index == index)
            return c;
    // Every value of the three enums has its row, which the table's test checks.
    throw "no such control";
}
constexpr const Control &control(Command command)
{
    return control(ControlKind::Command, int(command));
}
constexpr const Control &control(Box box)
{
    return control(ControlKind::Box, int(box));
}
constexpr const Control &control(Bar bar)
{
    return control(ControlKind::Bar, int(bar));
}

// The control of that kind with this word, or a bar with this design name; nothing for any
// other text.
constexpr const Control *controlNamed(ControlKind kind, std::string_view nameOrWord)
{
    for (const Control &c : Controls)
        if (c.kind == kind
            && (nameOrWord == c.word || (kind == ControlKind::Bar && nameOrWord == c.name)))
            return &c;
    return nullptr;
}
// The controls of one kind in the order they are listed.
std::vector<const Control *> listedControls(ControlKind kind);

// The number the label beside a bar shows for a position of the bar, and how the label writes
// it: the spring constant K = springConstant(STAKENTR), the time step's multiplier
// VIMAXRO / 100, the position itself for the others.
struct BarReading
{
    double number;
    NumberPattern pattern;
};
BarReading barReading(Bar bar, int value);

std::string windowCaption();

} // namespace kentrikh
