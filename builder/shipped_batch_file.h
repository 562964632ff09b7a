// The batch file of the example's Set Options choice, @C10@C01.BAT, byte for
// byte as pickmate new copies it into a menu directory: the build takes it
// for one never edited (see choice_following.h).
#pragma once

#include "text.h"

namespace pickmate {

const Text& shippedSetOptionsBatchFile();

}  // namespace pickmate
