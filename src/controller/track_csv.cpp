/*
 * Writes every slot of a track record as CSV text, one row per index from 0 to TrackSize - 1. The
 * thirteen TrackArray columns are read through pointers, in the header's order.
 */
#include "controller/track_csv.h"

#include "controls/number_text.h"

#include <array>

namespace kentrikh {

std::string trackCsvText(const TrackRecord &track)
{
    // The arrays are held by pointer, and their order must follow the header after "sample".
    const std::array<const TrackArray *, 13> columns
        = {&track.TrackX, &track.TrackY, &track.TrackVX, &track.TrackVY, &track.TrackSpringFX,
            &track.TrackSpringFY, &track.TrackMagFX, &track.TrackMagFY, &track.TrackNetFX,
            &track.TrackNetFY, &track.TrackRho, &track.TrackCentreX, &track.TrackCentreY};

    std::string csv = "sample,x,y,vx,vy,spring_fx,spring_fy,mag_fx,mag_fy,net_fx,net_fy,rho,"
                      "centre_x,centre_y\n";
    for (int i = 0; i < TrackSize; ++i) {
        // Rows are numbered from 0 here, while the numerical and quantities writers number from 1.
        csv += std::to_string(i);
        for (const TrackArray *column : columns) {
            csv += ',';
            // An unset slot still gets its comma and leaves the field empty, which keeps later
            // columns aligned.
            if (column->isSet(i))
                csv += roundTripText((*column)[i]);
        }
        csv += '\n';
    }
    return csv;
}

} // namespace kentrikh
