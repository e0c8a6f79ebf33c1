#pragma once
// The shipped sprites: content/sprites/sprites.json lists every sprite as
//   { "sprites": { "<name>": { "file": "<group>/<name>.svg", "pivot": [0.5, 0.5], "ppu": 100 } } }
// where the file is an SVG (or PNG) under content/sprites, the pivot a fraction of the picture from
// its bottom-left, and ppu its pixels per world unit. A nine-slice sprite (a UI panel or button)
// adds "border": [left, bottom, right, top] in pixels of the picture: non-negative, and each pair
// of opposite sides no wider than the picture; a bad border makes that sprite fail to load, with
// an error naming it. SVGs are rasterized when first used at rasterScale() times their own size,
// so they stay crisp on dense screens; the sprite's pixels per unit and border grow by the same
// factor, so its world size and slicing do not change.
//
// This library registers the "sprite" asset loader: AssetRef<Sprite>("prop_crate").
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary {
public:
    // The sprite named in the manifest; null with *error (naming the sprite and the file) on failure.
    static std::shared_ptr<Sprite> Load(const std::string& name, std::string* error = nullptr);
    // Names of every sprite in the manifest, sorted; or only those whose file is in `group`.
    static std::vector<std::string> AllNames();
    static std::vector<std::string> NamesInGroup(const std::string& group);
    // Loads every sprite of a group (a folder of content/sprites), by name.
    static std::vector<std::shared_ptr<Sprite>> LoadGroup(const std::string& group);

    // Texture pixels per SVG pixel (1 = 100 texture pixels per world unit). Chosen by the platform
    // from the screen's pixels per world unit; affects sprites loaded afterwards.
    static float rasterScale();
    static void SetRasterScale(float scale);

    // Forgets the manifest and the failures seen (the next load reads it again).
    static void Reload();
};

}  // namespace engine
