/*
 * Keeps the one shared set of screen openers, created empty on first use.
 */
#include "state/Navigation.h"

Navigation& Navigation::Get() {
  static Navigation navigation;
  return navigation;
}
