#include "pickmate_command.h"

int main(int argc, char** argv) { return pickmate::runPickmate(std::vector<std::string>(argv + 1, argv + argc)); }
