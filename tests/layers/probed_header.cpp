// Compiled only by the layer tests, never linked: the one header named by
// PROBED_HEADER, with the include paths and flags of the library under test.
#include PROBED_HEADER
