/*
 * Fills closed standard descriptors first, so no file opened later lands there.
 */
#include "pickmate_command.h"
#include "standard_descriptors.h"

int main(int argc, char** argv) {
  pickmate::openNullOnClosedStandardDescriptors();
  return pickmate::pickmateMain(std::vector<std::string>(argv + 1, argv + argc));
}
