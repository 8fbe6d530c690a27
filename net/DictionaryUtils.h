#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "net/CSMessage.h"

namespace Quavera::TavNetWork {

// A record as a map from field name to value and back, in the record's own field order.
class DictionaryUtils {
public:
    static nlohmann::ordered_json encode(CSMessage& record);
    // Sets each field whose name is a key of `dictionary` and whose value has the field's type (a whole
    // number for an int field, within its range; text for a text field); others stay as they are.
    static CSMessage& Decode(CSMessage& ret, const nlohmann::ordered_json& dictionary);
    static std::string MD5Hash(const std::string& input);
};

}  // namespace Quavera::TavNetWork
