#pragma once
// Shared set-up for UI tests: a runtime with a screen of a chosen size, element builders, and
// scripted pointer input that goes through engine::Input like the platform's.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace ui_test {

using namespace engine;

inline RectTransform* AddRect(GameObject* go) {
    auto* rt = go->GetComponent<RectTransform>();
    return rt ? rt : go->AddComponent<RectTransform>();
}

// A UI element under `parent` with the given anchors, pivot, position and size.
inline RectTransform* MakeElement(const std::string& name, RectTransform* parent, Vector2 anchorMin,
                                  Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                                  Vector2 sizeDelta) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    RectTransform* rt = AddRect(go);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

// A centred element of a fixed size.
inline RectTransform* MakeBox(const std::string& name, RectTransform* parent, Vector2 position,
                              Vector2 size) {
    return MakeElement(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// An image element (a raycast target) of a plain colour.
inline UIImage* MakeImage(const std::string& name, RectTransform* parent, Vector2 position, Vector2 size,
                          Color color = Color::White()) {
    RectTransform* rt = MakeBox(name, parent, position, size);
    auto* img = rt->gameObject()->AddComponent<UIImage>();
    img->color = color;
    return img;
}

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(1920, 1080);
    }
    void TearDown() override { Input::Reset(); }

    // A root canvas scaled from 1920 x 1080, matching width (0) or height (1) by `match`.
    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, float match = 1) {
        GameObject* go = GameObject::Create(name);
        AddRect(go);
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        canvas->UpdateRect();
        return canvas;
    }

    // One frame with these pointer events (the platform's order: push, begin frame, tick).
    void Frame(std::initializer_list<PointerEvent> events = {}, double seconds = 1.0 / 60) {
        for (const PointerEvent& e : events) Input::PushPointer(e);
        Input::BeginFrame();
        rt.Tick(seconds);
    }
    void Down(Vector2 p, int id = 1) { Frame({{id, PointerPhase::Down, p}}); }
    void Move(Vector2 p, int id = 1) { Frame({{id, PointerPhase::Move, p}}); }
    void Up(Vector2 p, int id = 1) { Frame({{id, PointerPhase::Up, p}}); }
    void Tap(Vector2 p, int id = 1) {
        Down(p, id);
        Up(p, id);
    }

    Runtime rt;
};

// Positions compare to a thousandth of a pixel.
inline void ExpectNear(Vector2 actual, Vector2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

}  // namespace ui_test
