// The machine's own clock, for both back ends: the local time of day.
#pragma once

namespace vartola {

// Seconds since local midnight, in whole hundredths (0 to 86399.99).
double LocalSecondsSinceMidnight();

}  // namespace vartola
