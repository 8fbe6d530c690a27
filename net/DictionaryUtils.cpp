/*
 * Turns a record into an ordered JSON object and back by passing a visitor to the record's own
 * Visit, which supplies the field names and their order. The encoding visitor writes into the
 * object and the decoding one reads from it; both hold a mere reference, so the object must
 * outlive the visit.
 */
#include "net/DictionaryUtils.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/web/Md5.h"

namespace Quavera::TavNetWork {

namespace {

class Encoder : public FieldVisitor {
public:
    explicit Encoder(nlohmann::ordered_json& out) : out_(out) {}
    void Field(const char* name, int& value) override { out_[name] = value; }
    void Field(const char* name, int64_t& value) override { out_[name] = value; }
    void Field(const char* name, std::string& value) override { out_[name] = value; }

private:
    nlohmann::ordered_json& out_;
};

class Decoder : public FieldVisitor {
public:
    explicit Decoder(const nlohmann::ordered_json& in) : in_(in) {}
    void Field(const char* name, int& value) override {
        // Reads into 64 bits and tests the range before narrowing, so 3000000000 leaves an int
        // field as it was instead of wrapping.
        int64_t wide = value;
        if (Whole(name, wide) && wide >= std::numeric_limits<int>::min() &&
            wide <= std::numeric_limits<int>::max())
            value = static_cast<int>(wide);
    }
    void Field(const char* name, int64_t& value) override { Whole(name, value); }
    void Field(const char* name, std::string& value) override {
        const auto it = in_.find(name);
        if (it != in_.end() && it->is_string()) value = it->get<std::string>();
    }

private:
    bool Whole(const char* name, int64_t& value) const {
        const auto it = in_.find(name);
        // The stored number type decides, not the value: 5.0 is parsed as a float and refused, 5
        // is taken.
        if (it == in_.end() || !it->is_number_integer()) return false;
        // Unsigned values count as integers too, and one above 9223372036854775807 does not fit
        // the signed cast below.
        if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            return false;
        value = it->get<int64_t>();
        return true;
    }
    const nlohmann::ordered_json& in_;
};

}  // namespace

nlohmann::ordered_json DictionaryUtils::encode(CSMessage& record) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    Encoder encoder(out);
    record.Visit(encoder);
    return out;
}

CSMessage& DictionaryUtils::Decode(CSMessage& ret, const nlohmann::ordered_json& dictionary) {
    if (!dictionary.is_object()) return ret;
    Decoder decoder(dictionary);
    ret.Visit(decoder);
    return ret;
}

std::string DictionaryUtils::MD5Hash(const std::string& input) {
    return Engine::Md5Hex(input);
}

}  // namespace Quavera::TavNetWork
