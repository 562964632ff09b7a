// DOSBox 0.74 shows its logo for 600 ms before it boots, spinning on the
// clock all the while, and ends the wait early only when SDL reports a quit
// (a click on the window's close box). The tests' DOSBox has no window, so
// preloaded into it, and only there, this reports that quit at DOSBox's
// first look at its events, which is the logo's: the logo's loop takes the
// quit as its own and DOSBox boots at once, as it does after the close box.
// The logo was most of the processor time of every DOSBox test. Each later
// look goes to SDL as it is.
#include <dlfcn.h>

#include <cstdint>

namespace {

// SDL 1.2's SDL_QUIT, which an SDL_Event holds in its first byte.
constexpr std::uint8_t sdlQuit = 12;

using PollEvent = int (*)(void*);

}  // namespace

extern "C" int SDL_PollEvent(void* event) {
  static bool logoSkipped = false;
  if (!logoSkipped) {
    logoSkipped = true;
    if (event) *static_cast<std::uint8_t*>(event) = sdlQuit;
    return 1;
  }
  static const auto sdlPollEvent = reinterpret_cast<PollEvent>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
  return sdlPollEvent ? sdlPollEvent(event) : 0;
}
