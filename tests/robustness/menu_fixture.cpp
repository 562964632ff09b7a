/*
 * Builds a small menu template from an adjusted copy of the roomy layout.
 */
#include "menu_fixture.h"

#include "menu_program_layout.h"

namespace pickmate::testing {

std::string smallTemplate(int exitSlot) {
  TemplateLayout layout = roomyLayout();
  // Fields not set here keep their roomy values.
  layout.size = smallTemplateSize;
  layout.table = 5600;
  layout.exitSlot = exitSlot;
  return layOutTemplate(layout);
}

}  // namespace pickmate::testing
