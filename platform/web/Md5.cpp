/*
 * Runs OpenSSL's one-shot digest over the input and spells each byte as two digits, high half
 * first (0x0f gives "0f"); a failed digest gives an empty string.
 */
#include "platform/web/Md5.h"

#include <openssl/evp.h>

namespace Engine {

std::string Md5Hex(std::string_view input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr)) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

}  // namespace Engine
