#pragma once

#include "engine/Geometry.h"

// The design area fitted whole into an output of another size, keeping its proportions and
// centred, with borders on the sides that are left over ("show all"). Output coordinates
// are pixels (or window points) with the origin at the top left and y growing downwards;
// design coordinates have the origin at the bottom left and y growing upwards.
namespace platform {

struct ShowAllFit {
  engine::Size design;
  engine::Size output;
  float scale = 1;
  // The top-left corner of the design area in the output.
  float offsetX = 0;
  float offsetY = 0;

  // A degenerate size on either side gives scale 1 and no offset, so that nothing divides
  // by zero; such an output shows nothing anyway.
  static ShowAllFit compute(engine::Size design, engine::Size output);

  engine::Vec2 designToOutput(engine::Vec2 designPoint) const;
  engine::Vec2 outputToDesign(engine::Vec2 outputPoint) const;
  // designToOutput as a transform, to be composed with a node-to-world transform.
  engine::AffineTransform designToOutputTransform() const;
  // The part of the output the design area covers.
  engine::Rect viewport() const { return {offsetX, offsetY, design.width * scale, design.height * scale}; }
  // False for points in the borders.
  bool containsOutputPoint(engine::Vec2 outputPoint) const;
};

}  // namespace platform
