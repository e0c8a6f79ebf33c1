/*
 * Puts text on the phone's clipboard and takes it back through the current AndroidBridge, which is
 * looked up again for each operation. Writing is a single static call; reading takes two steps, as
 * the read method returns nothing and its text has to be fetched from a static field afterwards.
 */
#include "engine/platform/BridgeClipboard.h"

#include "engine/platform/AndroidBridge.h"

namespace engine {

bool BridgeClipboard::SetText(const std::string& text, std::string* error) {
    AndroidBridge* bridge = AndroidBridge::Current();
    if (!bridge) {
        if (error) *error = "no Android bridge";
        return false;
    }
    if (text.size() > AndroidBridge::kMaxArgumentLength) {
        if (error) *error = "the text is longer than the bridge carries";
        return false;
    }
    BridgeResult r = bridge->CallStatic(playerClass, kSetMethod, {text});
    if (!r && error) *error = r.error;
    return r.ok();
}

std::optional<std::string> BridgeClipboard::GetText(std::string* error) {
    AndroidBridge* bridge = AndroidBridge::Current();
    if (!bridge) {
        if (error) *error = "no Android bridge";
        return std::nullopt;
    }
    // Has to come before the field is read: without it the field would still hold an earlier text.
    if (BridgeResult r = bridge->CallStatic(playerClass, kReadMethod); !r) {
        if (error) *error = r.error;
        return std::nullopt;
    }
    BridgeValueResult field = bridge->GetStaticField(playerClass, kTextField, BridgeType::String);
    if (!field || !field.value || !field.value->IsString()) {
        if (error) *error = field.ok() ? "the clipboard field is not a string" : field.error;
        return std::nullopt;
    }
    return field.value->AsString();
}

}  // namespace engine
