#pragma once
// Typed reads of JSON records by member name, with defaults and range checks. Every problem is
// collected with the file and the JSON pointer of the value, e.g.
//   weapons.json: /3/damage: expected integer in [0, 100000], got 1000000000000
// so one load reports every bad field at once. A member that is absent keeps the caller's default.
//
// Integers: a JSON integer, or a float with an integral value (5.0, 1e3), inside [min, max]; a
// fractional number is rejected instead of truncated. Floats: any number inside [min, max].
// Booleans are only true/false, strings only strings: nothing is converted.
#include <cfloat>
#include <climits>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class JsonReader {
public:
    // Reads `node` (which must outlive the reader and its children); errors name `sourceName`.
    JsonReader(const nlohmann::json& node, std::string sourceName);

    const nlohmann::json& Node() const { return *node; }
    // JSON pointer of this node ("" at the root).
    const std::string& Path() const { return path; }
    // False for an absent optional section: reads from it keep their defaults without errors.
    bool Exists() const { return !node->is_null(); }
    bool IsObject() const { return node->is_object(); }
    bool IsArray() const { return node->is_array(); }
    // Elements of an array, members of an object.
    size_t Size() const;

    // Record an error unless this node is an object / array.
    bool ExpectObject();
    bool ExpectArray();
    // Records an error for each listed member that is absent.
    bool RequireMembers(std::initializer_list<const char*> keys);
    // Records an error for each member not in the list (catches misspelt field names).
    bool AllowOnlyMembers(std::initializer_list<const char*> keys);
    bool Has(const char* key) const;

    // A member that must be an object / array when present. When absent (or wrong, which is
    // reported) the child reads as an absent section.
    JsonReader Object(const char* key);
    JsonReader Array(const char* key);
    // An element of this array (an absent section past the end).
    JsonReader Element(size_t index) const;

    // Each returns true when the member was present and valid and was stored in `out`; false when
    // it was absent (out keeps its default) or invalid (reported; out keeps its default).
    bool ReadInt(const char* key, int& out, int min = INT_MIN, int max = INT_MAX);
    bool ReadFloat(const char* key, float& out, float min = -FLT_MAX, float max = FLT_MAX);
    bool ReadBool(const char* key, bool& out);
    bool ReadString(const char* key, std::string& out);
    // Whole arrays; one bad element rejects the array and leaves `out` as it was.
    bool ReadInts(const char* key, std::vector<int>& out, int min = INT_MIN, int max = INT_MAX);
    bool ReadFloats(const char* key, std::vector<float>& out, float min = -FLT_MAX, float max = FLT_MAX);
    bool ReadStrings(const char* key, std::vector<std::string>& out);

    // An enum stored as an integer in [min, max] (the enum's valid range).
    template <typename E>
    bool ReadEnum(const char* key, E& out, int min, int max) {
        int v = static_cast<int>(out);
        if (!ReadInt(key, v, min, max)) return false;
        out = static_cast<E>(v);
        return true;
    }
    // An enum stored as one of the given names.
    template <typename E>
    bool ReadEnum(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        std::vector<const char*> list;
        for (const auto& n : names) list.push_back(n.first);
        size_t index = 0;
        if (!ReadChoice(key, index, list)) return false;
        out = (names.begin() + index)->second;
        return true;
    }

    // Adds an error at this node, or at one of its members, for checks the caller makes itself.
    void Error(const std::string& message);
    void MemberError(const char* key, const std::string& message);

    bool Ok() const { return errors->empty(); }
    const std::vector<std::string>& Errors() const { return *errors; }
    // All errors, one per line.
    std::string ErrorText() const;

private:
    JsonReader(const nlohmann::json* node, std::string path, std::shared_ptr<const std::string> source,
               std::shared_ptr<std::vector<std::string>> errors);

    // The member `key` when this is an object that has it; nullptr otherwise (reporting a
    // non-object node once).
    const nlohmann::json* Find(const char* key);
    bool ReadChoice(const char* key, size_t& index, const std::vector<const char*>& names);
    // Read the member `key`, or each element of the array `key`, with `convert` (value, out,
    // reason -> ok); an invalid value is reported with its reason.
    template <typename T, typename Convert>
    bool ReadValue(const char* key, T& out, Convert convert);
    template <typename T, typename Convert>
    bool ReadList(const char* key, std::vector<T>& out, Convert convert);
    void ErrorAt(const std::string& path, const std::string& message);
    std::string MemberPath(const char* key) const;

    const nlohmann::json* node;
    std::string path;
    std::shared_ptr<const std::string> source;
    std::shared_ptr<std::vector<std::string>> errors;
    bool reportedShape = false;
};

}  // namespace engine
