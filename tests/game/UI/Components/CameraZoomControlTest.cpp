// The zoom slider: the two linear halves both ways, dragging the handle through the event system,
// the handle placed from the camera on the first frame, and a handle with no travel.
#include "game/UI/Components/CameraZoomControl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/UIImage.h"
#include "tests/game/UI/UITestSupport.h"

namespace ui_game_test {
namespace {

using UI::Components::CameraZoomControl;

class CameraZoomControlTest : public UIGameTest {
protected:
    // A 96 x 400 track in the middle of the screen with a handle of `handleHeight` on it.
    CameraZoomControl* MakeSlider(float cameraSize, float handleHeight = 64, bool topIsClose = true) {
        for (engine::GameObject* old : made) engine::Object::DestroyImmediate(old);
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = cameraSize;
        engine::Canvas* canvas = MakeCanvas();
        made = {cam, canvas->gameObject()};
        auto* track = engine::GameObject::Create("Track", canvas->transform());
        track->AddComponent<engine::RectTransform>()->SetSizeDelta({96, 400});
        track->AddComponent<engine::UIImage>();
        auto* handle = engine::GameObject::Create("Handle", track->transform());
        handle->SetActive(false);
        handle->AddComponent<engine::RectTransform>()->SetSizeDelta({96, handleHeight});
        handle->AddComponent<engine::UIImage>();
        auto* zoom = handle->AddComponent<CameraZoomControl>();
        zoom->topIsClose = topIsClose;
        handle->SetActive(true);
        Frame();
        return zoom;
    }
    float HandleY(CameraZoomControl* zoom) { return zoom->handleRect->anchoredPosition().y; }
    // Drags the handle to a screen height (the track's centre is at 540).
    void DragTo(CameraZoomControl* zoom, float screenY) {
        engine::Vector2 from = CentreOf(zoom->gameObject());
        engine::Vector2 to{from.x, screenY};
        Frame({{1, engine::PointerPhase::Down, from}});
        Frame({{1, engine::PointerPhase::Move, engine::Vector2::Lerp(from, to, 0.5f)}});
        Frame({{1, engine::PointerPhase::Move, to}});
        Frame({{1, engine::PointerPhase::Up, to}});
    }

    engine::Camera* camera = nullptr;
    std::vector<engine::GameObject*> made;
};

TEST_F(CameraZoomControlTest, TheTwoHalvesMapBothWays) {
    CameraZoomControl zoom;  // 4 / 6 / 8
    struct Case {
        bool topIsClose;
        float ratio, size;
    };
    const Case cases[] = {{true, 1, 4},      {true, 0.75f, 5}, {true, 0.5f, 6},   {true, 0.25f, 7},
                          {true, 0, 8},      {false, 1, 8},    {false, 0.75f, 7}, {false, 0.5f, 6},
                          {false, 0.25f, 5}, {false, 0, 4}};
    for (const Case& c : cases) {
        zoom.topIsClose = c.topIsClose;
        EXPECT_FLOAT_EQ(zoom.SizeForRatio(c.ratio), c.size) << c.topIsClose << " " << c.ratio;
        EXPECT_FLOAT_EQ(zoom.RatioForSize(c.size), c.ratio) << c.topIsClose << " " << c.size;
    }
    zoom.topIsClose = true;
    EXPECT_FLOAT_EQ(zoom.RatioForSize(2), 1) << "sizes beyond the ends clamp";
    EXPECT_FLOAT_EQ(zoom.RatioForSize(20), 0);
    zoom.minSize = zoom.maxSize = zoom.defaultSize;  // a degenerate slider still answers
    EXPECT_FLOAT_EQ(zoom.RatioForSize(5), 0.5f);
    EXPECT_FLOAT_EQ(zoom.RatioForSize(7), 0);
}

TEST_F(CameraZoomControlTest, DraggingTheHandleSetsTheCameraSize) {
    CameraZoomControl* zoom = MakeSlider(6);
    EXPECT_FLOAT_EQ(zoom->movableRange, 336);
    struct Case {
        float screenY, size, handleY;
    };
    const Case cases[] = {
        {1000, 4, 168},      // past the top: the handle stops at the end of the track
        {540, 6, 0},         // the exact middle
        {540 - 84, 7, -84},  // a quarter of the travel from the bottom
        {100, 8, -168},      // past the bottom
    };
    for (const Case& c : cases) {
        DragTo(zoom, c.screenY);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4) << c.screenY;
        EXPECT_NEAR(HandleY(zoom), c.handleY, 1e-3) << c.screenY;
    }
}

TEST_F(CameraZoomControlTest, TheHandleStartsWhereTheCameraIs) {
    struct Case {
        float size;
        bool topIsClose;
        float handleY;
    };
    const Case cases[] = {{6, true, 0}, {5, true, 84}, {8, true, -168}, {8, false, 168}};
    for (const Case& c : cases) {
        CameraZoomControl* zoom = MakeSlider(c.size, 64, c.topIsClose);
        EXPECT_NEAR(HandleY(zoom), c.handleY, 1e-3) << c.size << " " << c.topIsClose;
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << "placing the handle leaves the camera alone";
    }
}

TEST_F(CameraZoomControlTest, AHandleWithoutTravelHoldsTheMiddleInsteadOfDividingByZero) {
    CameraZoomControl* zoom = MakeSlider(5, 400);
    EXPECT_FLOAT_EQ(zoom->movableRange, 0);
    EXPECT_FLOAT_EQ(zoom->RatioForOffset(0), 0.5f);
    EXPECT_NEAR(HandleY(zoom), 0, 1e-3);
    DragTo(zoom, 900);
    EXPECT_TRUE(std::isfinite(camera->orthographicSize));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
}

}  // namespace
}  // namespace ui_game_test
