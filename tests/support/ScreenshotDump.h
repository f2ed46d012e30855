#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "tests/support/ScreenshotChecks.h"

// The scene dump written beside each screenshot: which screen, which nodes showed where,
// what the labels said and what the check found.
namespace testing_support::shots {

struct DumpHeader {
  std::string program;
  std::string test;
  std::string state;
  int screenId = 0;
  engine::Size frame;
};

// JSON. Boxes are design points [x, y, width, height] with the origin at the bottom left.
std::string sceneDump(const DumpHeader& header, const std::vector<ShownNode>& nodes,
                      const std::vector<std::string>& texts, const std::vector<std::string>& faults);

}  // namespace testing_support::shots
