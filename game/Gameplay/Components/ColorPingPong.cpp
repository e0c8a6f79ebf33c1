/*
 * Turns a running timer into a triangle wave and writes the matching mix of colorA and colorB to
 * the sprite on each playing frame. Enabling rewinds the timer and lets playOnEnable decide
 * whether it runs; Play and Stop switch it by hand afterwards.
 */
#include "game/Gameplay/Components/ColorPingPong.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace Gameplay::Components {

TY_REGISTER(ColorPingPong) {
    type.Base<engine::Behaviour>();
    type.Field("colorA", &ColorPingPong::colorA);
    type.Field("colorB", &ColorPingPong::colorB);
    type.Field("cycleDuration", &ColorPingPong::cycleDuration);
    type.Field("playOnEnable", &ColorPingPong::playOnEnable);
}

void ColorPingPong::Awake() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void ColorPingPong::OnEnable() {
    timer = 0;
    isPlaying = playOnEnable;
}

void ColorPingPong::OnDisable() {
    isPlaying = false;
}

float ColorPingPong::Blend(float timer, float cycle) {
    if (cycle <= 0) return 0;
    // Measured in half cycles, so phase runs from 0 to 2 and is mirrored above 1. With a cycle of
    // 0.1, a timer of 0.075 gives u = 1.5 and a blend of 0.5 on the way back to A.
    const float u = timer / (cycle / 2);
    const float phase = std::fmod(u, 2.0f);
    return std::clamp(phase <= 1 ? phase : 2 - phase, 0.0f, 1.0f);
}

void ColorPingPong::Update() {
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (!isPlaying || !sprite || cycleDuration <= 0) return;
    timer += engine::Time::deltaTime();
    sprite->color = engine::Color::Lerp(colorA, colorB, Blend(timer, cycleDuration));
}

void ColorPingPong::Play() {
    if (isPlaying) return;
    timer = 0;
    isPlaying = true;
}

// Without resetToA the sprite keeps the last blend that Update wrote.
void ColorPingPong::Stop(bool resetToA) {
    isPlaying = false;
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get(); sprite && resetToA) sprite->color = colorA;
}

}  // namespace Gameplay::Components
