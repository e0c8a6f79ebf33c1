/*
 * Typed access to a parsed JSON tree, where each reader is a pointer to one node plus the path
 * that leads to it. Object, Array and Element make child readers that share the root's source name
 * and error list, so Ok and ErrorText give the same answer on a child as on its root. A read looks
 * the member up with Find, passes it to a converter and stores the result only on success;
 * failures end in ErrorAt. Missing sections all point at one static null value, so calls can be
 * chained without checks and leave the defaults in place.
 */
#include "engine/data/JsonReader.h"

#include <cmath>

#include "engine/data/Json.h"

namespace engine {

namespace {

using nlohmann::json;

// The node of every absent section; compared by address, so a member whose value is null is
// still a present value.
const json& Absent() {
    // Readers keep a raw pointer to this value, so it has to outlive them; a static does.
    static const json absent;
    return absent;
}

// A short description of a value for messages: the value itself for scalars (long strings cut).
std::string Describe(const json& v) {
    if (v.is_object()) return "an object";
    if (v.is_array()) return "an array";
    return JsonExcerpt(v);
}

std::string Range(const std::string& min, const std::string& max) {
    return "[" + min + ", " + max + "]";
}

// The integer in `v`, accepting floats only when integral; nullopt (with a reason) otherwise.
bool ToInt(const json& v, int min, int max, int& out, std::string& reason) {
    // Built before the checks because every failing return shares it; callers use it only when the
    // result is false.
    reason =
        "expected integer in " + Range(std::to_string(min), std::to_string(max)) + ", got " + Describe(v);
    // Tested first because is_number_integer is also true for unsigned values:
    // 18446744073709551615 read as int64_t would turn into -1.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(max)) return false;
        out = static_cast<int>(u);
        // A number below min has already been written to out here, so callers must pass a
        // temporary, as ReadValue and ReadList do.
        return out >= min;
    }
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (i < min || i > max) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // 1e3 passes and 2.5 fails. The range has to be checked before the cast, since converting
        // an out-of-range double to int is undefined; NaN fails the first test because it never
        // equals itself.
        if (std::trunc(d) != d || d < min || d > max) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

bool ToFloat(const json& v, float min, float max, float& out, std::string& reason) {
    // With the default bounds the message leaves the limits out: a string gives "expected number,
    // got ...", while bounds of 0 and 1 give "expected number in [0, 1], got ...".
    bool limited = min != -FLT_MAX || max != FLT_MAX;
    std::string range = limited         ? " in " + Range(FormatFloat(min), FormatFloat(max))
                        : v.is_number() ? " in float range"
                                        : "";
    reason = "expected number" + range + ", got " + Describe(v);
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // The text written for the largest float reads back as a double a little above it; it
    // rounds to that float, so it counts as in range (past half a unit it would be infinity).
    const double edge = static_cast<double>(FLT_MAX) * (1.0 + std::ldexp(1.0, -25));
    // 3.4028235e38 lies just above FLT_MAX and is pulled back to it; 3.4028236e38 is past the edge
    // and gets rejected below. copysign lets the negative limit work the same way.
    if (std::fabs(d) > FLT_MAX && std::fabs(d) < edge) d = std::copysign(static_cast<double>(FLT_MAX), d);
    // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(d >= min && d <= max)) return false;
    out = static_cast<float>(d);
    return true;
}

// ToInt and ToFloat with their range bound, in the form ReadValue and ReadList take.
auto IntIn(int min, int max) {
    // The bounds are captured by value because the lambda is used after this function has
    // returned.
    return [=](const json& v, int& out, std::string& reason) { return ToInt(v, min, max, out, reason); };
}
auto FloatIn(float min, float max) {
    return [=](const json& v, float& out, std::string& reason) { return ToFloat(v, min, max, out, reason); };
}

bool ToBool(const json& v, bool& out, std::string& reason) {
    if (!v.is_boolean()) {
        reason = "expected true or false, got " + Describe(v);
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool ToString(const json& v, std::string& out, std::string& reason) {
    if (!v.is_string()) {
        reason = "expected a string, got " + Describe(v);
        return false;
    }
    out = v.get<std::string>();
    return true;
}

}  // namespace

JsonReader::JsonReader(const json& node, std::string sourceName)
    : JsonReader(&node, "", std::make_shared<const std::string>(std::move(sourceName)),
                 std::make_shared<std::vector<std::string>>()) {}

// Copying the shared pointers lets a child go on reporting after its parent reader is gone. The
// JSON node itself is not kept alive.
JsonReader::JsonReader(const json* node, std::string path, std::shared_ptr<const std::string> source,
                       std::shared_ptr<std::vector<std::string>> errors)
    : node(node), path(std::move(path)), source(std::move(source)), errors(std::move(errors)) {}

size_t JsonReader::Size() const {
    // The library reports size 1 for a string or number; returning 0 keeps a loop over Size() from
    // indexing into a scalar.
    return node->is_array() || node->is_object() ? node->size() : 0;
}

bool JsonReader::ExpectObject() {
    if (node->is_object()) return true;
    // The flag belongs to this reader object and is shared with ExpectArray: repeated reads from a
    // wrong node add one line, but a second reader made for the same node reports again.
    if (!reportedShape) Error("expected an object, got " + (Exists() ? Describe(*node) : "nothing"));
    reportedShape = true;
    return false;
}

bool JsonReader::ExpectArray() {
    if (node->is_array()) return true;
    if (!reportedShape) Error("expected an array, got " + (Exists() ? Describe(*node) : "nothing"));
    reportedShape = true;
    return false;
}

bool JsonReader::RequireMembers(std::initializer_list<const char*> keys) {
    // Unlike the Read methods, this makes an absent section an error, reported once for the
    // section and not for each key. A member holding null counts as present below, since contains
    // looks only at the key.
    if (!ExpectObject()) return false;
    bool ok = true;
    for (const char* key : keys) {
        if (node->contains(key)) continue;
        MemberError(key, "required member is missing");
        ok = false;
    }
    return ok;
}

bool JsonReader::AllowOnlyMembers(std::initializer_list<const char*> keys) {
    // An absent section has no unknown members, and a wrong type is left for the calls that expect
    // an object to report.
    if (!node->is_object()) return true;
    bool ok = true;
    for (auto it = node->begin(); it != node->end(); ++it) {
        bool known = false;
        for (const char* key : keys) known = known || it.key() == key;
        if (known) continue;
        MemberError(it.key().c_str(), "unknown member");
        ok = false;
    }
    return ok;
}

bool JsonReader::Has(const char* key) const {
    return node->is_object() && node->contains(key);
}

JsonReader JsonReader::Object(const char* key) {
    const json* member = Find(key);
    // A key that is missing stays silent, but an explicit null is a present member of the wrong
    // type and is reported.
    if (member && !member->is_object()) {
        MemberError(key, "expected an object, got " + Describe(*member));
        member = nullptr;
    }
    // The child gets its full path even when absent, so a later RequireMembers on it names the
    // place where the section belongs.
    return JsonReader(member ? member : &Absent(), MemberPath(key), source, errors);
}

JsonReader JsonReader::Array(const char* key) {
    const json* member = Find(key);
    if (member && !member->is_array()) {
        MemberError(key, "expected an array, got " + Describe(*member));
        member = nullptr;
    }
    return JsonReader(member ? member : &Absent(), MemberPath(key), source, errors);
}

JsonReader JsonReader::Element(size_t index) const {
    // Indexing a const array past its end is undefined in the library, hence the size test first.
    // An element that is null also reads as absent, because Exists looks at the value.
    const json* element = node->is_array() && index < node->size() ? &(*node)[index] : &Absent();
    return JsonReader(element, path + "/" + std::to_string(index), source, errors);
}

template <typename T, typename Convert>
bool JsonReader::ReadValue(const char* key, T& out, Convert convert) {
    const json* v = Find(key);
    if (!v) return false;
    std::string reason;
    // Conversion goes into a local so that a converter which writes before it fails cannot disturb
    // out.
    T value{};
    if (!convert(*v, value, reason)) {
        MemberError(key, reason);
        return false;
    }
    out = std::move(value);
    return true;
}

bool JsonReader::ReadInt(const char* key, int& out, int min, int max) {
    return ReadValue(key, out, IntIn(min, max));
}

bool JsonReader::ReadFloat(const char* key, float& out, float min, float max) {
    return ReadValue(key, out, FloatIn(min, max));
}

bool JsonReader::ReadBool(const char* key, bool& out) {
    return ReadValue(key, out, ToBool);
}

bool JsonReader::ReadString(const char* key, std::string& out) {
    return ReadValue(key, out, ToString);
}

template <typename T, typename Convert>
bool JsonReader::ReadList(const char* key, std::vector<T>& out, Convert convert) {
    JsonReader list = Array(key);
    // Array has already reported a wrong type, so both that and a missing key just return here. An
    // empty array is valid and replaces out with an empty vector.
    if (!list.IsArray()) return false;
    std::vector<T> values(list.Size());
    bool ok = true;
    std::string reason;
    for (size_t i = 0; i < values.size(); ++i) {
        if (convert(list.Node()[i], values[i], reason)) continue;
        // The loop carries on after a bad element, so each one gets its own line, such as
        // "/weights/2".
        list.ErrorAt(list.Path() + "/" + std::to_string(i), reason);
        ok = false;
    }
    if (ok) out = std::move(values);
    return ok;
}

bool JsonReader::ReadInts(const char* key, std::vector<int>& out, int min, int max) {
    return ReadList(key, out, IntIn(min, max));
}

bool JsonReader::ReadFloats(const char* key, std::vector<float>& out, float min, float max) {
    return ReadList(key, out, FloatIn(min, max));
}

bool JsonReader::ReadStrings(const char* key, std::vector<std::string>& out) {
    return ReadList(key, out, ToString);
}

bool JsonReader::ReadChoice(const char* key, size_t& index, const std::vector<const char*>& names) {
    const json* v = Find(key);
    if (!v) return false;
    if (v->is_string()) {
        const auto& s = v->get_ref<const std::string&>();
        for (size_t i = 0; i < names.size(); ++i) {
            // The match is exact, including case, and the first of two equal names wins. The index
            // follows the order of names, which ReadEnum relies on to pick the paired value.
            if (s != names[i]) continue;
            index = i;
            return true;
        }
    }
    std::string allowed;
    for (const char* name : names) allowed += std::string(allowed.empty() ? "" : ", ") + "\"" + name + "\"";
    MemberError(key, "expected one of " + allowed + ", got " + Describe(*v));
    return false;
}

void JsonReader::Error(const std::string& message) {
    ErrorAt(path, message);
}

void JsonReader::MemberError(const char* key, const std::string& message) {
    ErrorAt(MemberPath(key), message);
}

std::string JsonReader::ErrorText() const {
    std::string text;
    for (const std::string& e : *errors) text += (text.empty() ? "" : "\n") + e;
    return text;
}

// Not const, because reading from a node of the wrong type records an error. A null result means
// "keep the default"; a member whose value is null still gives a valid pointer.
const json* JsonReader::Find(const char* key) {
    if (!Exists()) return nullptr;
    if (!node->is_object()) {
        ExpectObject();
        return nullptr;
    }
    auto it = node->find(key);
    return it == node->end() ? nullptr : &*it;
}

void JsonReader::ErrorAt(const std::string& at, const std::string& message) {
    // The root's path is empty, so it is spelled out: "weapons.json: (root): expected an object,
    // got an array".
    errors->push_back(*source + ": " + (at.empty() ? "(root)" : at) + ": " + message);
}

std::string JsonReader::MemberPath(const char* key) const {
    // Escaping keeps a slash inside a key from looking like another level: "a/b" under "/3" gives
    // "/3/a~1b".
    return path + "/" + JsonPointerSegment(key);
}

}  // namespace engine
