/*
 * Each painter draws its one part into the given cairo context in 1x frame pixels, taking only the
 * angle, position or model object that part needs.
 */
#pragma once

#include <cairo.h>

#include "model/cam.h"
#include "model/guide_plate.h"
#include "model/mechanism.h"

namespace framegen {

// One painter per part; FramePainter calls them back to front.
void PaintGuidePlate(cairo_t* cr, const GuidePlate& plate);
// cam_deg turns the outline and also the hub bolts and key, so the cam's angle can be seen.
void PaintCam(cairo_t* cr, const Cam& cam, double cam_deg);
void PaintAdjusterShank(cairo_t* cr, double lever_deg);
void PaintLever(cairo_t* cr, double lever_deg);
void PaintAdjusterNut(cairo_t* cr, double lever_deg);
// axle is the roller's centre for this frame, taken from the frame state.
void PaintLeverRoller(cairo_t* cr, Vec2 axle);
void PaintIntermediateRoller(cairo_t* cr, const FrameState& state);
void PaintSpring(cairo_t* cr, const FrameState& state);
void PaintRestMark(cairo_t* cr);

}  // namespace framegen
