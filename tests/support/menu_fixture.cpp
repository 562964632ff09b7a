/*
 * Makes a menu template by moving a few fields of the roomy layout, and a definition text that
 * fills every menu.
 */
#include "menu_fixture.h"

#include "menu_program_layout.h"

namespace pickmate::testing {

std::string smallTemplate(int exitSlot) {
  TemplateLayout layout = roomyLayout();
  layout.size = smallTemplateSize;
  layout.table = 5600;
  layout.exitSlot = exitSlot;
  return layOutTemplate(layout);
}

std::string fullDefinition() {
  // Adding 100 and dropping the first digit pads to two digits: 7 gives "107", then "07".
  auto two = [](int number) { return std::to_string(100 + number).substr(1); };
  std::string definition;
  for (int menu = 1; menu <= 10; ++menu) {
    for (int choice = 1; choice <= 10; ++choice) definition += "F" + two(menu) + "F" + two(choice) + "=Sub\r\n";
  }
  for (int choice = 1; choice <= 10; ++choice) definition += "F" + two(choice) + "=Main " + two(choice) + "\r\n";
  return definition;
}

}  // namespace pickmate::testing
