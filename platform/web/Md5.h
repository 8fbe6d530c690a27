#pragma once
#include <string>
#include <string_view>

namespace Engine {

// The MD5 digest of the bytes of `input` as 32 lower-case hexadecimal digits. A checksum for the
// telemetry's records, never a signature or a password hash.
std::string Md5Hex(std::string_view input);

}  // namespace Engine
