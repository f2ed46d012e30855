// contact_sheet FOLDER SHEET.png: tiles the PNG files of FOLDER into one sheet, for
// pictures made outside a test program (the desktop program's --screenshot, say).
#include <iostream>
#include <string>

#include "tests/support/ContactSheet.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: contact_sheet FOLDER SHEET.png\n";
    return 64;
  }
  std::string error;
  if (!testing_support::makeContactSheet(argv[1], argv[2], error)) {
    std::cerr << "contact_sheet: " << error << "\n";
    return 1;
  }
  std::cout << "contact_sheet: wrote " << argv[2] << "\n";
  return 0;
}
