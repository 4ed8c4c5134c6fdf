#pragma once

// Inspection of a recorded run: a press on the window clears it, redraws the stored path
// and shows the stored circle of curvature and arrows of the sample nearest the pointer.
// Nothing is recomputed; forces are drawn scaled by 0.001, velocities by 0.01.

#include "motion/state.h"
#include "pixels/buffer_surface.h"
#include "pixels/surface.h"

#include <vector>

namespace kentrikh {

// Only samples closer than this to the pointer, in user units, can be chosen.
inline constexpr double ProbeRadius = 0.4;

// The sample of indices 0 to 1000 nearest (mx, my) among those closer than ProbeRadius,
// distances compared as 32-bit floats; of equal ones the lowest index. Index 0, the start
// point, when no sample is close enough. There is no limit to the number of candidates.
int nearestSample(const TrackRecord &track, float mx, float my);

// With HasTrack: ShowRecordedSample of the sample nearest (mx, my). Without HasTrack nothing
// at all.
void ProbeTrack(Surface &surface, Simulation &sim, float mx, float my);

// Cls; the path from index 0 to 991 in red; for the recorded sample b (0 to 1000), with
// CurvatureCircle its circle of curvature in the foreground colour and the current style,
// with ShowForces the spring and magnetic forces in red, the total force in blue
// (0, 0, 255), the velocity in green (0, 255, 0) and the far sides of the force
// parallelogram dotted in red. Keeps the pen width as it is and leaves the style solid after
// the parallelogram; DrawArrow stores pi into Pi.
void ShowRecordedSample(Surface &surface, Simulation &sim, int b);

// ShowRecordedSample again and again on one picture, as the timeline walks a run: the
// cleared picture with its path is kept, and while the path, the scale, the size, the back
// colour and the pen stay as they were, a sample paints back only what the last one
// changed before it draws its circle and arrows. The pixels are ShowRecordedSample's.
class RecordedSamplePainter
{
public:
    void paint(BufferSurface &surface, Simulation &sim, int b);

private:
    // What the kept picture was drawn from.
    struct Base
    {
        std::vector<UserPoint> path;
        UserScale scale;
        Rgb back;
        Rgb colour;
        int width = 0;
        DrawStyle style = DrawStyle::Solid;
        bool operator==(const Base &other) const;
    };
    static Base baseOf(const Surface &surface, const TrackRecord &track);

    Base m_base;
};

} // namespace kentrikh
