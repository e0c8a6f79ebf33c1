// The zombie box knocks every 2 s in battle with a player near (Bang1, Bang2, then Bang3, each with
// a click), bursts the door on the player's side on the sixth knock (OpenDoor and Boom), releases
// the first zombie as the door finishes swinging 0.5 s later and one every 5 s after, up to its cap
// and never while the world holds that many characters. Its sounds obey the effects switch.
#include "game/Gameplay/Props/ZombieBox.h"

#include <set>

#include "game/UI/Panels/GameHUDPanel.h"
#include "tests/game/Gameplay/Props/ModePropsWorld.h"

namespace {

using Gameplay::Props::ZombieBox;
using Gameplay::Roles::RoleManager;

class ZombieBoxTest : public game_test::ModePropsWorld {
protected:
    void SetUp() override {
        Ground(-1, 80);
        // The HUD knows the zombie templates (the enemies that can change side).
        engine::GameObject::Create("HUD")->AddComponent<UI::Panels::GameHUDPanel>();
    }
    ZombieBox* Box(float x) { return Item("Props/ZombieBox", {x, -0.5f})->GetComponent<ZombieBox>(); }
    // Steps frame by frame, recording the clips the source starts.
    void Run(double seconds, const engine::AudioSource* source, std::vector<std::string>* clips) {
        auto& mixer = engine::AudioSystem::Current();
        for (int i = 0, n = static_cast<int>(seconds / 0.02 + 0.5); i < n; ++i) {
            rt.Advance(0.02, 0.02);
            for (uint64_t id : mixer.VoicesOf(source)) {
                if (!heard.insert(id).second) continue;
                for (const auto& v : mixer.Voices())
                    if (v.id == id) {
                        std::string clip = v.clip.substr(v.clip.find_last_of('/') + 1);
                        clips->push_back(clip.substr(0, clip.find('.')));
                        volumes.push_back(v.volume);
                    }
            }
        }
    }
    std::set<uint64_t> heard;
    std::vector<float> volumes;
};

TEST_F(ZombieBoxTest, KnocksSixTimesThenBurstsOpenTowardThePlayerAndReleasesZombies) {
    for (bool playerOnTheRight : {true, false}) {
        ZombieBox* box = Box(playerOnTheRight ? -20 : 20);
        Role* player = Spawn("Roles/PlayerBlue", {playerOnTheRight ? -16.0f : 16.0f, 0});
        std::vector<std::string> clips;
        // Knocks come every 2 s (each timed afresh from the last): the sixth just after 12 s.
        Run(11.9, box->audioSource.Get(), &clips);
        EXPECT_EQ(box->KnockCount(), 5);
        while (box->KnockCount() < 6 && clips.size() < 20) Run(0.02, box->audioSource.Get(), &clips);
        EXPECT_EQ(clips, (std::vector<std::string>{"Bang1", "Click", "Bang2", "Click", "Bang3", "Click",
                                                   "Bang3", "Click", "Bang3", "Click", "OpenDoor", "Boom"}));
        EXPECT_TRUE(box->IsOpeningDoor());
        EXPECT_EQ(box->IsRight(), playerOnTheRight);
        engine::GameObject* open = (playerOnTheRight ? box->doorRight : box->doorLeft).Get();
        engine::GameObject* shut = (playerOnTheRight ? box->doorLeft : box->doorRight).Get();
        EXPECT_TRUE(open->activeSelf());
        EXPECT_FALSE(shut->activeSelf());
        Run(0.44, box->audioSource.Get(), &clips);  // still swinging
        EXPECT_EQ(box->ZombieCount(), 0);
        Run(0.1, box->audioSource.Get(), &clips);  // 0.5 s after the knock
        EXPECT_TRUE(box->IsDoorOpen());
        EXPECT_EQ(box->ZombieCount(), 1);
        EXPECT_EQ(clips.back(), "Growl");
        EXPECT_NEAR(open->transform()->localEulerAngles().y, 0, 0.01f);
        ASSERT_EQ(RoleManager::Instance().Enemies().size(), 1u);
        Role* zombie = RoleManager::Instance().Enemies()[0];
        float side = zombie->transform()->position().x - box->transform()->position().x;
        EXPECT_EQ(side > 0, playerOnTheRight) << "out of the open door";
        Run(4.9, box->audioSource.Get(), &clips);
        EXPECT_EQ(box->ZombieCount(), 1);
        Run(0.2, box->audioSource.Get(), &clips);
        EXPECT_EQ(box->ZombieCount(), 2) << "the next 5 s later";
        engine::Object::Destroy(box->gameObject());
        engine::Object::Destroy(player->gameObject());
        for (Role* r : RoleManager::Instance().Enemies()) engine::Object::Destroy(r->gameObject());
        Seconds(0.1);
    }
}

// No knocking without battle or without a player within 50; no zombie beyond the box's cap or
// while the world is full; none from a box that goes while its door swings.
TEST_F(ZombieBoxTest, ReleasesNothingBeyondItsCapAFullWorldOrItsOwnEnd) {
    struct Case {
        const char* what;
        bool battle;
        float playerDistance;
        int cap, charactersAlready;
        bool destroyWhileSwinging;
        bool cullZombies;  // released zombies are deleted at once, so only the box's own cap holds
        int knocks, zombies;
    } cases[] = {
        {"battle off", false, 4, 120, 0, false, false, 0, 0},
        {"player too far", true, 55, 120, 0, false, false, 0, 0},
        {"its own cap", true, 4, 3, 0, false, true, 1, 3},
        {"the world's cap", true, 4, 3, 0, false, false, 1, 2},    // the player and two zombies make 3
        {"the world is full", true, 4, 3, 2, false, false, 1, 0},  // the player and two more make 3
        {"the shipped cap", true, 4, 120, 0, false, false, 1, 7},  // from 1 s, one a second
        {"gone while the door swings", true, 4, 120, 0, true, false, 1, 0},
    };
    for (const Case& c : cases) {
        RoleManager::Instance().UpdateBattleMode(c.battle);
        ZombieBox* box = Box(0);
        box->KnockCountNeed = 1;
        box->KnockInterval = 0.5f;
        box->GenerateZombieInterval = 1;
        box->GenerateZombieMaxCount = c.cap;
        std::vector<Role*> roles{Spawn("Roles/PlayerBlue", {c.playerDistance, 0})};
        for (int i = 0; i < c.charactersAlready; ++i)
            roles.push_back(Spawn("Roles/EnemyGreen", {-6.0f - 2 * i, 0}));
        engine::Ref<ZombieBox> ref = box;
        std::vector<std::string> clips;
        if (c.destroyWhileSwinging) {
            Run(0.6, box->audioSource.Get(), &clips);
            ASSERT_TRUE(box->IsOpeningDoor()) << c.what;
            engine::Object::Destroy(box->gameObject());
        }
        int culled = 0;
        for (int i = 0; i < 400; ++i) {  // 8 s
            Run(0.02, ref ? box->audioSource.Get() : nullptr, &clips);
            if (!c.cullZombies) continue;
            for (Role* r : RoleManager::Instance().Enemies())
                if (!r->gameObject()->IsDestroyRequested()) {
                    engine::Object::Destroy(r->gameObject());
                    ++culled;
                }
        }
        int released = culled + RoleManager::Instance().AllRoleCount() - static_cast<int>(roles.size());
        EXPECT_EQ(released, c.zombies) << c.what;
        if (ref) {
            EXPECT_EQ(box->KnockCount(), c.knocks) << c.what;
            EXPECT_EQ(box->ZombieCount(), c.zombies) << c.what;
            engine::Object::Destroy(box->gameObject());
        }
        for (Role* r : RoleManager::Instance().Players()) engine::Object::Destroy(r->gameObject());
        for (Role* r : RoleManager::Instance().Enemies()) engine::Object::Destroy(r->gameObject());
        Seconds(0.1);
    }
}

TEST_F(ZombieBoxTest, KnocksAreSilentWhileEffectsAreMuted) {
    audio->ToggleSFX();
    ZombieBox* box = Box(0);
    Spawn("Roles/PlayerBlue", {4, 0});
    std::vector<std::string> clips;
    Run(2.1, box->audioSource.Get(), &clips);
    ASSERT_EQ(clips, (std::vector<std::string>{"Bang1", "Click"}));
    for (float v : volumes) EXPECT_FLOAT_EQ(v, 0);
    audio->ToggleSFX();
    Run(2, box->audioSource.Get(), &clips);
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_GT(volumes[2], 0);
}

}  // namespace
