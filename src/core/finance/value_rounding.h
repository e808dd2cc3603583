#pragma once

// The cents rule that future values are rounded by, and RoundToPlaces.

#include "core/foundation/global_types.h"

namespace quandrel {

// The cents rule: x rounded to two decimals, a remainder of more than 0.45 of
// a cent going away from zero (exactly 0.45 does not).
Extended CentsRound(Extended x);

// x formatted with 'places' decimals, cut to at most 17 characters and parsed
// back. The cut never reaches into the whole part: a number too large to keep
// its whole part in 17 characters keeps all of it. A value that is not finite
// raises finance error 401.
Extended RoundToPlaces(int places, Extended x);

}  // namespace quandrel
