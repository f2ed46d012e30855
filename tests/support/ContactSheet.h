#pragma once

#include <string>

// One picture per test program that tiles the screenshots of its states, each with its
// test and state name beneath, so a reviewer sees every state at a glance.
namespace testing_support {

// Tiles the PNG files of folder (sorted by name, so each test's states stay in order) into
// the PNG sheet. False, with the reason in error, when there is nothing to tile or the
// sheet cannot be drawn or written.
bool makeContactSheet(const std::string& folder, const std::string& sheet, std::string& error);

// Once per process: when the test program ends, remakes <root>/<program>-contact-sheet.png
// from <root>/<program>/. CTest runs each test in a process of its own, so each process
// remakes the sheet from every state written so far, one process at a time; the last one
// to finish leaves the whole program's sheet.
void makeContactSheetAtExit(const std::string& root, const std::string& program);

}  // namespace testing_support
