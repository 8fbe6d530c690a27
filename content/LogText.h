#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "content/Decimal.h"

namespace Quavera {

// Text from a chart or its file name, safe and short for one log line: control bytes and bytes that are not
// UTF-8 as \xNN, cut after `max` bytes of the text with "...".
std::string LogText(std::string_view text, std::size_t max = 40);

// A chart number for the log: as written when short, else its first 6 significant digits and a power of ten
// ("1e300" would print as 301 digits).
std::string LogNumber(const Decimal& value);

}  // namespace Quavera
