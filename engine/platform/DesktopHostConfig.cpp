/*
 * Turns JSON text, JSON files and command-line values into checked fields of a DesktopHostConfig.
 * The different routes meet in Apply, which finds the key in one table of setters; a setter checks
 * the type and range of the value, then stores it or says why it refuses. The setters may write
 * before they fail, because they are handed a copy of the settings that is moved back only when
 * everything was accepted. Overrides take effect in the order they are given, so a later one
 * replaces an earlier one for the same key.
 */
#include "engine/platform/DesktopHostConfig.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/data/Json.h"
#include "engine/platform/AndroidBridge.h"

namespace engine {

namespace {

using nlohmann::json;
using Setter = std::function<bool(const json& value, DesktopHostConfig& config, std::string& why)>;

// 1 << 20 is 1048576 bytes; a file of exactly that size is still accepted.
constexpr size_t kMaxConfigFileBytes = 1 << 20;
constexpr size_t kMaxScriptedVideos = 1000;

bool ReadInt(const json& v, int lo, int hi, int& out, std::string& why) {
    // The range is checked in 64 bits before narrowing to int, so 4294967298 is refused instead of
    // wrapping round to 2. A number written as 2.0 is a float to the JSON library and is refused
    // too.
    if (v.is_number_integer() && v.get<int64_t>() >= lo && v.get<int64_t>() <= hi) {
        out = static_cast<int>(v.get<int64_t>());
        return true;
    }
    why = "expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
          JsonExcerpt(v);
    return false;
}

bool ReadSeconds(const json& v, float& out, std::string& why) {
    // Whole numbers and fractions both count as seconds, and both ends of the range are allowed.
    if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0 && v.get<double>() <= 3600) {
        out = v.get<float>();
        return true;
    }
    why = "expected seconds from 0 to 3600, got " + JsonExcerpt(v);
    return false;
}

bool ReadBool(const json& v, bool& out, std::string& why) {
    if (v.is_boolean()) {
        out = v.get<bool>();
        return true;
    }
    why = "expected true or false, got " + JsonExcerpt(v);
    return false;
}

bool ReadText(const json& v, size_t maxLength, std::string& out, std::string& why) {
    // The limit counts bytes, not characters, so text outside ASCII reaches it sooner.
    if (v.is_string() && v.get<std::string>().size() <= maxLength) {
        out = v.get<std::string>();
        return true;
    }
    why = v.is_string() ? "longer than " + std::to_string(maxLength) + " bytes"
                        : "expected a text, got " + JsonExcerpt(v);
    return false;
}

// Accepts either one of the names, spelled exactly and in the same case, or its zero-based
// position in the list. The error text is built from the same list, so it needs no separate
// upkeep.
bool ReadChoice(const json& v, const std::vector<std::string>& names, std::string& out, std::string& why) {
    if (v.is_string())
        for (const std::string& n : names)
            if (v.get<std::string>() == n) {
                out = n;
                return true;
            }
    // The position only counts as a JSON integer: with names EN, CN and APP, 1 selects CN, while
    // the text "1" matches no name and is refused.
    if (v.is_number_integer() && v.get<int64_t>() >= 0 &&
        v.get<int64_t>() < static_cast<int64_t>(names.size())) {
        out = names[static_cast<size_t>(v.get<int64_t>())];
        return true;
    }
    why = "expected one of";
    for (const std::string& n : names) why += " " + n;
    why += ", got " + JsonExcerpt(v);
    return false;
}

// Builds the setter for a field that holds a class or member name. The pointer to member picks the
// field, so the keys that need this check share one body.
Setter ClassName(std::string DesktopHostConfig::*member) {
    return [member](const json& v, DesktopHostConfig& c, std::string& why) {
        // Read into a local first, so the field is assigned only after the name has passed both
        // the length and the form check.
        std::string text;
        if (!ReadText(v, AndroidBridge::kMaxNameLength, text, why)) return false;
        if (!IsValidBridgeClassName(text)) {
            why = "not a class or member name: " + JsonExcerpt(v);
            return false;
        }
        c.*member = text;
        return true;
    };
}

bool ReadOutcome(const std::string& name, VideoOutcome& out) {
    // Compares against VideoOutcomeName, which keeps the spelling in one place. A new enumerator
    // has to join this list as well as that switch before it can be configured.
    for (VideoOutcome o :
         {VideoOutcome::Complete, VideoOutcome::Fail, VideoOutcome::Close, VideoOutcome::Never})
        if (name == VideoOutcomeName(o)) {
            out = o;
            return true;
        }
    return false;
}

// Collects the names first, from either form, then converts them together. An empty text or an
// empty array gives an empty list, and `out` is replaced only after every name was recognised.
bool ReadOutcomes(const json& v, std::vector<VideoOutcome>& out, std::string& why) {
    std::vector<std::string> names;
    if (v.is_string()) {
        std::stringstream parts(v.get<std::string>());
        // Empty parts are skipped, so "complete,,fail" gives two outcomes. Spaces are kept: in
        // "complete, fail" the second name is " fail", which is then refused as unknown.
        for (std::string part; std::getline(parts, part, ',');)
            if (!part.empty()) names.push_back(part);
    } else if (v.is_array()) {
        for (const json& e : v) {
            if (!e.is_string()) {
                why = "expected outcome names, got " + JsonExcerpt(e);
                return false;
            }
            names.push_back(e.get<std::string>());
        }
    } else {
        why = "expected a list of outcomes, got " + JsonExcerpt(v);
        return false;
    }
    if (names.size() > kMaxScriptedVideos) {
        why = "more than " + std::to_string(kMaxScriptedVideos) + " outcomes";
        return false;
    }
    std::vector<VideoOutcome> parsed;
    for (const std::string& n : names) {
        VideoOutcome o;
        if (!ReadOutcome(n, o)) {
            why = "unknown outcome '" + n + "' (complete, fail, close or never)";
            return false;
        }
        parsed.push_back(o);
    }
    out = std::move(parsed);
    return true;
}

// The table is built on the first call and shared from then on. Its keys are the accepted setting
// names, so a new setting needs an entry here to be reachable from JSON or the command line.
const std::map<std::string, Setter>& Setters() {
    static const std::map<std::string, Setter> setters = {
        {"advertType",
         [](const json& v, DesktopHostConfig& c, std::string& why) {
             if (v == "fail") {
                 // The number in advertType stays as it was; Describe looks at the flag first and
                 // answers "fail".
                 c.advertTypeFails = true;
                 return true;
             }
             if (!ReadInt(v, 0, 3, c.advertType, why)) {
                 // Replaces the message from ReadInt, which would not mention that "fail" is also
                 // allowed.
                 why = "expected 0, 1, 2, 3 or \"fail\", got " + JsonExcerpt(v);
                 return false;
             }
             // A number has to cancel an earlier "fail", or a later override could not undo it.
             c.advertTypeFails = false;
             return true;
         }},
        {"market",
         [](const json& v, DesktopHostConfig& c, std::string& why) {
             // The order of the names is part of the format, since a number selects by position: 0
             // is EN, 1 is CN and 2 is APP.
             return ReadChoice(v, {"EN", "CN", "APP"}, c.market, why);
         }},
        {"channel",
         [](const json& v, DesktopHostConfig& c, std::string& why) {
             // Here too the position matters: 0 is OPPO, 1 HUAWEI, 2 VIVO and 3 Honor.
             return ReadChoice(v, {"OPPO", "HUAWEI", "VIVO", "Honor"}, c.channel, why);
         }},
        {"languageType", [](const json& v, DesktopHostConfig& c,
                            std::string& why) { return ReadInt(v, -1000, 1000, c.languageType, why); }},
        {"journal", [](const json& v, DesktopHostConfig& c,
                       std::string& why) { return ReadText(v, 4096, c.journalPath, why); }},
        {"videoOutcomes", [](const json& v, DesktopHostConfig& c,
                             std::string& why) { return ReadOutcomes(v, c.videoOutcomes, why); }},
        {"videoDelay", [](const json& v, DesktopHostConfig& c,
                          std::string& why) { return ReadSeconds(v, c.videoDelay, why); }},
        {"videoSendsShow", [](const json& v, DesktopHostConfig& c,
                              std::string& why) { return ReadBool(v, c.videoSendsShow, why); }},
        {"interstitialSeconds", [](const json& v, DesktopHostConfig& c,
                                   std::string& why) { return ReadSeconds(v, c.interstitialSeconds, why); }},
        {"bannerSeconds", [](const json& v, DesktopHostConfig& c,
                             std::string& why) { return ReadSeconds(v, c.bannerSeconds, why); }},
        {"nativeDescription",
         [](const json& v, DesktopHostConfig& c, std::string& why) {
             return ReadText(v, AndroidBridge::kMaxArgumentLength, c.nativeDescription, why);
         }},
        {"gameCentreSucceeds", [](const json& v, DesktopHostConfig& c,
                                  std::string& why) { return ReadBool(v, c.gameCentreSucceeds, why); }},
        {"readInput",
         [](const json& v, DesktopHostConfig& c, std::string& why) { return ReadBool(v, c.readInput, why); }},
        {"playerClass", ClassName(&DesktopHostConfig::playerClass)},
        {"activityField", ClassName(&DesktopHostConfig::activityField)},
        {"sdkClass", ClassName(&DesktopHostConfig::sdkClass)},
        {"analyticsClass", ClassName(&DesktopHostConfig::analyticsClass)},
        {"receiver",
         [](const json& v, DesktopHostConfig& c, std::string& why) {
             // This writes the field before the check for an empty name. That does no harm,
             // because the caller drops its working copy when a setter returns false.
             if (!ReadText(v, AndroidBridge::kMaxNameLength, c.receiver, why)) return false;
             if (!c.receiver.empty()) return true;
             why = "empty object name";
             return false;
         }},
    };
    return setters;
}

// Sets one key on the given config, which must be a working copy, since it may be left partly
// changed on failure. Errors read "source: key: reason", for example "--host: videoDelay: expected
// seconds from 0 to 3600" and then the value that was given.
bool Apply(DesktopHostConfig& config, const std::string& key, const json& value, std::string_view source,
           std::string* error) {
    auto it = Setters().find(key);
    if (it == Setters().end()) {
        if (error) *error = std::string(source) + ": unknown setting '" + key + "'";
        return false;
    }
    std::string why;
    if (!it->second(value, config, why)) {
        if (error) *error = std::string(source) + ": " + key + ": " + why;
        return false;
    }
    return true;
}

bool ReadFile(const std::string& path, std::string& text, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot open the file";
        return false;
    }
    // Binary mode and the stream iterators take the bytes as they are, without newline conversion
    // or skipped whitespace. The size is checked once all of it has been read.
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() > kMaxConfigFileBytes) {
        if (error) *error = path + ": larger than " + std::to_string(kMaxConfigFileBytes) + " bytes";
        return false;
    }
    text = std::move(data);
    return true;
}

}  // namespace

const char* VideoOutcomeName(VideoOutcome outcome) {
    switch (outcome) {
        case VideoOutcome::Complete:
            return "complete";
        case VideoOutcome::Fail:
            return "fail";
        case VideoOutcome::Close:
            return "close";
        case VideoOutcome::Never:
            return "never";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

bool DesktopHostConfig::ApplyJsonText(std::string_view text, std::string_view source, std::string* error) {
    std::optional<json> doc = ParseJson(text, source, error);
    if (!doc) return false;
    if (!doc->is_object()) {
        if (error) *error = std::string(source) + ": expected an object of settings";
        return false;
    }
    // All keys go to the copy, so one bad key in the object also discards the good ones before it.
    DesktopHostConfig next = *this;
    for (auto& [key, value] : doc->items())
        if (!Apply(next, key, value, source, error)) return false;
    *this = std::move(next);
    return true;
}

bool DesktopHostConfig::ApplyJsonFile(const std::string& path, std::string* error) {
    std::string text;
    return ReadFile(path, text, error) && ApplyJsonText(text, path, error);
}

bool DesktopHostConfig::ApplySetting(const std::string& keyValue, std::string* error) {
    size_t eq = keyValue.find('=');
    // Splits at the first '=', so the value may contain more of them. An empty key is refused,
    // while an empty value is let through to the setter.
    if (eq == std::string::npos || eq == 0) {
        if (error) *error = "--host " + keyValue + ": expected KEY=VALUE";
        return false;
    }
    std::string key = keyValue.substr(0, eq);
    std::string text = keyValue.substr(eq + 1);
    // With exceptions turned off, a failed parse gives a discarded value, which is then replaced
    // by the raw text. So market=EN arrives as text and market=1 as a number, and "journal=" gives
    // an empty text. Text that happens to be valid JSON needs its own quotes: receiver=123 is a
    // number and is refused, receiver="123" is not.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) value = text;
    DesktopHostConfig next = *this;
    if (!Apply(next, key, value, "--host", error)) return false;
    *this = std::move(next);
    return true;
}

bool DesktopHostConfig::ApplyCommandLine(int argc, const char* const* argv, std::string* error) {
    // A second level of copying: each setting is already all or nothing, and this makes the whole
    // command line so. If the third option is bad, the first two are dropped as well.
    DesktopHostConfig next = *this;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        for (const std::string flag : {"--host-config", "--host"}) {
            std::string value;
            if (arg == flag) {
                if (i + 1 >= argc) {
                    if (error) *error = flag + ": missing its value";
                    return false;
                }
                // Takes the next argument whatever it looks like and moves the outer loop past it,
                // so the value is not examined as an option itself.
                value = argv[++i];
            } else if (arg.rfind(flag + "=", 0) == 0) {
                value = arg.substr(flag.size() + 1);
            } else {
                continue;
            }
            bool ok = flag == "--host" ? next.ApplySetting(value, error) : next.ApplyJsonFile(value, error);
            if (!ok) return false;
            break;
        }
    }
    *this = std::move(next);
    return true;
}

// Answers for the keys listed here only. Others that the setters accept, such as videoDelay, also
// give an empty string, so an empty answer does not prove that a key is unknown.
std::string DesktopHostConfig::Describe(const std::string& key) const {
    if (key == "advertType") return advertTypeFails ? "fail" : std::to_string(advertType);
    if (key == "market") return market;
    if (key == "channel") return channel;
    if (key == "languageType") return std::to_string(languageType);
    if (key == "receiver") return receiver;
    if (key == "sdkClass") return sdkClass;
    if (key == "playerClass") return playerClass;
    if (key == "analyticsClass") return analyticsClass;
    return {};
}

}  // namespace engine
