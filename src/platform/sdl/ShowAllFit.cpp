/*
 * Computes one scale and one offset pair that the point mappings, the transform and the border
 * test share, so that they agree with one another.
 */
#include "platform/sdl/ShowAllFit.h"

#include <algorithm>

namespace platform {

ShowAllFit ShowAllFit::compute(engine::Size design, engine::Size output) {
  ShowAllFit fit;
  fit.design = design;
  fit.output = output;
  if (design.width <= 0 || design.height <= 0 || output.width <= 0 || output.height <= 0) return fit;
  // The smaller ratio keeps both sides inside: 960x640 in 1920x1080 gives min(2, 1.6875), so the
  // area is 1620 wide and offsetX is 150.
  fit.scale = std::min(output.width / design.width, output.height / design.height);
  fit.offsetX = (output.width - design.width * fit.scale) / 2;
  fit.offsetY = (output.height - design.height * fit.scale) / 2;
  return fit;
}

engine::Vec2 ShowAllFit::designToOutput(engine::Vec2 p) const {
  return {offsetX + p.x * scale, offsetY + (design.height - p.y) * scale};
}

engine::Vec2 ShowAllFit::outputToDesign(engine::Vec2 p) const {
  return {(p.x - offsetX) / scale, design.height - (p.y - offsetY) / scale};
}

engine::AffineTransform ShowAllFit::designToOutputTransform() const {
  // Scaling applies first and flips y; the move then puts design y = 0 on the viewport's bottom
  // edge.
  return engine::AffineTransform::translation(offsetX, offsetY + design.height * scale) *
         engine::AffineTransform::scaling(scale, -scale);
}

bool ShowAllFit::containsOutputPoint(engine::Vec2 p) const { return viewport().containsPoint(p); }

}  // namespace platform
