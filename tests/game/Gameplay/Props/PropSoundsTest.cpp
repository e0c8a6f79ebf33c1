// The sounds props play on their own sources (the trampoline's bounce, the fan's wind) follow the
// effects switch of the audio manager, like every other effect.
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Gameplay/Props/Fan.h"
#include "game/Gameplay/Props/Trampoline.h"
#include "tests/game/WorldTestSupport.h"

namespace {

using engine::Vector2;

// The checks read the mixer's voices, not the props, so they cover the volume that is really
// played.
class PropSoundsTest : public world_test::WorldTest {
protected:
    engine::GameObject* Place(const std::string& name, Vector2 at) {
        return engine::Instantiate(Template(name), {at.x, at.y, 0}, engine::Quaternion::Identity(),
                                   spawner->PropsContainer());
    }
    // The effective volume of the newest voice playing `clip` (-1 when none plays it).
    static float Volume(const std::string& clip) {
        // Starting at -1 separates a missing voice from a muted one: a check for 0 fails unless
        // the clip is still playing, silently.
        float volume = -1;
        // There is no early exit, so the last match wins; this is the newest voice as long as the
        // list runs from oldest to newest.
        for (const auto& v : engine::AudioSystem::Current().Voices())
            if (v.clip.ends_with(clip)) volume = v.volume;
        return volume;
    }
};

TEST_F(PropSoundsTest, TheEffectsSwitchSilencesTheBounceAndTheWind) {
    auto* audio = Core::Managers::AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    auto* trampoline = Place("Props/Trampoline", {0, 3})->GetComponent<Gameplay::Props::Trampoline>();
    auto* fan = Place("Props/Fan", {5, 3})->GetComponent<Gameplay::Props::Fan>();
    engine::GameObject* crate = Place("Props/Crate", {0, 3.3f});
    for (auto* go : {trampoline->gameObject(), fan->gameObject()})
        go->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    Frames(1);
    // An empty collision is enough to start the fan; the wait then outlasts its start-up, as the
    // next check confirms.
    fan->OnCollisionEnter2D(engine::Collision2D{});
    Seconds(3.2);
    ASSERT_TRUE(fan->IsBlowing());
    trampoline->OnTriggerEnter2D(crate->GetComponent<engine::Collider2D>());
    Frames(1);
    EXPECT_GT(Volume("Bounce"), 0);
    EXPECT_GT(Volume("Wind2"), 0);

    // The wind is already running when the switch flips, while the trampoline is triggered again
    // afterwards, so both running and later sounds are covered.
    audio->ToggleSFX();
    Frames(1);
    EXPECT_EQ(Volume("Wind2"), 0) << "the running wind falls silent";
    trampoline->OnTriggerEnter2D(crate->GetComponent<engine::Collider2D>());
    Frames(1);
    EXPECT_EQ(Volume("Bounce"), 0);

    // Nothing touches the fan again, so the wind has to become audible without a new start.
    audio->ToggleSFX();
    Frames(1);
    EXPECT_GT(Volume("Wind2"), 0) << "and is heard again";
}

}  // namespace
