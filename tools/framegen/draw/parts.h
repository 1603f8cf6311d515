#pragma once

#include <cairo.h>

#include "model/cam.h"
#include "model/guide_plate.h"
#include "model/mechanism.h"

namespace framegen {

// One painter per part; FramePainter calls them back to front.
void paintGuidePlate(cairo_t* cr, const GuidePlate& plate);
void paintCam(cairo_t* cr, const Cam& cam, double camDeg);
void paintAdjusterShank(cairo_t* cr, double leverDeg);
void paintLever(cairo_t* cr, double leverDeg);
void paintAdjusterNut(cairo_t* cr, double leverDeg);
void paintLeverRoller(cairo_t* cr, Vec2 axle);
void paintIntermediateRoller(cairo_t* cr, const FrameState& state);
void paintSpring(cairo_t* cr, const FrameState& state);
void paintRestMark(cairo_t* cr);

}  // namespace framegen
