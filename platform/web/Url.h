#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Url {

// A URL we may open or fetch: "https://" and a host, at most 2 KiB, no whitespace or control characters.
// Everything else (file:, javascript:, http:, a bare path) is refused.
bool IsSafeHttps(std::string_view url);
// The host of an https URL ("a.example" of "https://a.example:8443/x"), "" when there is none.
std::string Host(std::string_view url);
// A query value with every byte but the unreserved ones (letters, digits, "-._~") as %XX.
std::string Encode(std::string_view value);
// `text` with each non-empty secret replaced by "<hidden>", for the log.
std::string Mask(std::string text, const std::vector<std::string>& secrets);

}  // namespace Engine::Url
