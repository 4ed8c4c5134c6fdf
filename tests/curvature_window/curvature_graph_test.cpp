/*
 * Draws the curvature graph once from a hand-set simulation and checks, in order, the four
 * messages it shows.
 */
#include "curvature_window/curvature_graph.h"
#include "platform/message_box.h"
#include "platform/timer.h"
#include "support/localised.h"
#include "support/recording_surface.h"

#include <gtest/gtest.h>

namespace kentrikh {
namespace {

// The graph itself is tested in tests/curvature; here, where the desktop shows its messages.
TEST(CurvatureGraph, MessagesInBoxesWithTheUsersDecimalSeparator)
{
    Simulation sim;
    sim.params.R0 = StartDistance;
    sim.params.K = -500;
    sim.params.B = 5;
    sim.params.DT = 500 * 0.0001 / 100;
    sim.state.VX0 = -sim.params.B * sim.params.R0 / 2;
    sim.switches.FoucaultMode = true;
    // The one curvature value, 90 at sample 10, is what the MAXCAMP message reports as 90.000.
    sim.track.TrackRho.store(10, 90);
    SimTimer Timer1;
    Timer1.setInterval(1);
    RecordingSurface picture;
    // Collects the messages shown while drawing; each expected number goes through localised, so
    // the check holds whatever decimal separator the user has.
    const MessageRecorder messages;

    drawCurvatureGraph(picture, sim, Timer1);
    EXPECT_EQ(messages.messages(),
        (QStringList {QStringLiteral("megis aktis = ") + localised("315.00"),
            QStringLiteral("MAXCAMP =  ") + localised("90.000"),
            QStringLiteral("ρ = ") + localised("0.85"),
            QStringLiteral("rmax = ") + localised("315.00") + QStringLiteral("  AktiNmax  =")}));
}

} // namespace
} // namespace kentrikh
