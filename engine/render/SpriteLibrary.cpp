/*
 * Reads the sprite manifest on first need and turns its entries into sprites on request. A load
 * finds the entry by name, joins its path, loads or rasterizes the picture, scales the border and
 * pixels per unit to match, and hands the result to Sprite::Create. The manifest, the remembered
 * failures and the raster scale share one process-wide state. Asset requests reach this code
 * through a loader registered during static initialization.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/AssetRef.h"
#include "engine/core/Log.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"
#include "engine/data/JsonReader.h"

namespace engine {

namespace {

struct Entry {
    std::string file;  // relative to content/sprites
    Vector2 pivot{0.5f, 0.5f};
    float ppu = 100;
    SpriteBorder border;    // pixels of the picture at its own size
    std::string badBorder;  // why the border cannot be used (the sprite then fails to load)
};

struct LibraryState {
    bool loaded = false;
    std::string loadedFrom;  // the content folder the manifest was read from
    std::string manifestError;
    std::map<std::string, Entry> entries;
    std::map<std::string, std::string> failures;  // name -> error, reported once
    float rasterScale = 1;
};

LibraryState& L() {
    // A function-local static is built on first use, so it works even when called during static
    // initialization.
    static LibraryState s;
    return s;
}

constexpr const char* kManifest = "sprites/sprites.json";

// The optional "border": [left, bottom, right, top] of an entry.
void ReadBorder(JsonReader& e, const std::string& name, Entry& entry) {
    if (!e.Has("border")) return;
    // The reader may already hold errors from other members, such as a bad pivot; only errors
    // added after this point count against the border.
    const size_t errorsBefore = e.Errors().size();
    std::vector<float> b;
    if (e.ReadFloats("border", b, 0, 100000) && b.size() != 4)
        e.MemberError("border", "expected [left, bottom, right, top]");
    if (e.Errors().size() > errorsBefore)
        entry.badBorder = "sprite '" + name + "': " + e.Errors().back();
    else
        entry.border = {b[0], b[1], b[2], b[3]};
}

void ReadManifest(LibraryState& s) {
    // Set before reading, so a missing or broken manifest is not read again on each lookup, only
    // after Reload or a change of content folder.
    s.loaded = true;
    s.loadedFrom = ContentDir();
    s.entries.clear();
    s.manifestError.clear();
    const std::string path = ContentPath(kManifest);
    std::string err;
    auto text = ReadTextFile(path, &err);
    auto doc = text ? ParseJson(*text, path, &err) : std::nullopt;
    if (!doc) {
        s.manifestError = err;
        Log::Error("sprites: " + err);
        return;
    }
    JsonReader root(*doc, path);
    root.ExpectObject();
    JsonReader sprites = root.Object("sprites");
    if (sprites.IsObject()) {
        for (auto it = sprites.Node().begin(); it != sprites.Node().end(); ++it) {
            JsonReader e = sprites.Object(it.key().c_str());
            // An entry that is not an object is skipped and the rest are still read.
            if (!e.ExpectObject()) continue;
            e.AllowOnlyMembers({"file", "pivot", "ppu", "border"});
            e.RequireMembers({"file"});
            Entry entry;
            std::vector<float> pivot;
            e.ReadString("file", entry.file);
            if (e.ReadFloats("pivot", pivot, -10, 10)) {
                // A pivot with the wrong number of values is reported, and the entry keeps the
                // centre pivot.
                if (pivot.size() == 2)
                    entry.pivot = {pivot[0], pivot[1]};
                else
                    e.MemberError("pivot", "expected [x, y]");
            }
            e.ReadFloat("ppu", entry.ppu, 0.001f, 100000);
            ReadBorder(e, it.key(), entry);
            // An entry without a file is left out, so loading it later reports the name as not in
            // the manifest.
            if (!entry.file.empty()) s.entries[it.key()] = entry;
        }
    } else if (!sprites.Exists()) {
        root.Error("missing member 'sprites'");
    }
    // Errors here do not discard the entries already collected. The text is kept so that Load can
    // add it when a name is not found.
    if (!root.Ok()) {
        s.manifestError = root.ErrorText();
        Log::Error("sprites: " + s.manifestError);
    }
}

LibraryState& Loaded() {
    LibraryState& s = L();
    // Comparing the folder makes a changed content directory take effect at the next lookup.
    if (!s.loaded || s.loadedFrom != ContentDir()) ReadManifest(s);
    return s;
}

bool EndsWith(const std::string& s, const char* suffix) {
    std::string x(suffix);
    if (s.size() < x.size()) return false;
    std::string tail = s.substr(s.size() - x.size());
    // Only the tail of the name is lowered, so the suffix must be passed in lower case:
    // "crate.SVG" matches ".svg".
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == x;
}

// A border in texture pixels of `tex` (which is `scale` times the picture's own size), or an error
// when the border is wider or taller than the picture.
bool ScaledBorder(const std::string& name, const Entry& e, const Texture& tex, float scale, SpriteBorder& out,
                  std::string* error) {
    const SpriteBorder& b = e.border;
    // A picture 15 pixels wide at scale 0.5 covers 7.5. If its texture came out 7 wide, sides of
    // 10 and 5 scale to 7.5 in total and still pass the limit of 7.5; Sprite::Create then shrinks
    // them to fit 7.
    out = {b.left * scale, b.bottom * scale, b.right * scale, b.top * scale};
    // Half a pixel of slack: the picture's size was rounded to whole pixels when rasterized.
    if (out.left + out.right <= tex.width() + 0.5f && out.bottom + out.top <= tex.height() + 0.5f)
        return true;
    if (error) {
        // Sizes are divided by the scale again, so the message uses the same units as the
        // manifest.
        auto n = [](float v) { return FormatFloat(v); };
        *error = "sprite '" + name + "': border [" + n(b.left) + ", " + n(b.bottom) + ", " + n(b.right) +
                 ", " + n(b.top) + "] is larger than the sprite (" + n(tex.width() / scale) + " x " +
                 n(tex.height() / scale) + " pixels)";
    }
    return false;
}

std::shared_ptr<Sprite> LoadEntry(const std::string& name, const Entry& e, float scale, std::string* error) {
    // A border found bad while reading the manifest fails the sprite before its file is touched.
    if (!e.badBorder.empty()) {
        if (error) *error = e.badBorder;
        return nullptr;
    }
    auto path = SafeJoin(ContentPath("sprites"), e.file, error);
    if (!path) return nullptr;
    std::string err;
    std::shared_ptr<Texture> tex;
    float ppu = e.ppu;
    const bool svg = EndsWith(e.file, ".svg");
    if (svg)
        tex = Texture::LoadSVG(*path, scale, &err);
    else
        tex = Texture::LoadFile(*path, &err);
    if (!tex) {
        if (error) *error = "sprite '" + name + "': " + err;
        return nullptr;
    }
    if (!svg) scale = 1;  // pictures are used at their own size
    // The scale must already be back to 1 for non-SVG files here and in ScaledBorder. For an SVG
    // 64 pixels wide with ppu 100 at scale 2, the texture is 128 wide and ppu 200, so the sprite
    // stays 0.64 units wide.
    ppu *= scale;
    SpriteBorder border;
    if (!ScaledBorder(name, e, *tex, scale, border, error)) return nullptr;
    tex->name = name;
    // The size is read before the texture is moved into the sprite.
    Rect r{0, 0, float(tex->width()), float(tex->height())};
    return Sprite::Create(std::move(tex), r, e.pivot, ppu, name, border);
}

// Registers the "sprite" asset kind when the library loads.
const bool kLoaderRegistered = [] {
    Assets::RegisterLoader(Sprite::kAssetKind, [](const std::string& key, std::string* error) {
        // The cast hides the type from the loader interface but shares ownership, so the Sprite is
        // still destroyed correctly.
        return std::static_pointer_cast<void>(SpriteLibrary::Load(key, error));
    });
    return true;
}();

}  // namespace

std::shared_ptr<Sprite> SpriteLibrary::Load(const std::string& name, std::string* error) {
    LibraryState& s = Loaded();
    // A name that failed before returns its stored error without touching the file or logging
    // again, until Reload clears it. Successes are not kept here: each successful call builds a
    // new sprite.
    if (auto f = s.failures.find(name); f != s.failures.end()) {
        if (error) *error = f->second;
        return nullptr;
    }
    std::string err;
    std::shared_ptr<Sprite> sprite;
    auto it = s.entries.find(name);
    if (it == s.entries.end()) {
        err = "sprite '" + name + "' is not in " + ContentPath(kManifest);
        if (!s.manifestError.empty()) err += " (" + s.manifestError + ")";
    } else {
        sprite = LoadEntry(name, it->second, s.rasterScale, &err);
    }
    if (!sprite) {
        s.failures[name] = err;
        Log::Error(err);
        if (error) *error = err;
    }
    return sprite;
}

std::vector<std::string> SpriteLibrary::AllNames() {
    std::vector<std::string> out;
    // The map is ordered by name, which is what sorts the result.
    for (auto& [n, e] : Loaded().entries) out.push_back(n);
    return out;
}

std::vector<std::string> SpriteLibrary::NamesInGroup(const std::string& group) {
    std::vector<std::string> out;
    // The slash keeps group "ui" from matching "ui2/a.svg", while files in subfolders such as
    // "ui/icons/a.svg" do match.
    const std::string prefix = group + "/";
    for (auto& [n, e] : Loaded().entries)
        if (e.file.compare(0, prefix.size(), prefix) == 0) out.push_back(n);
    return out;
}

std::vector<std::shared_ptr<Sprite>> SpriteLibrary::LoadGroup(const std::string& group) {
    std::vector<std::shared_ptr<Sprite>> out;
    for (const std::string& n : NamesInGroup(group))
        if (auto sp = Assets::Load<Sprite>(n)) out.push_back(std::move(sp));
    return out;
}

float SpriteLibrary::rasterScale() {
    return L().rasterScale;
}

void SpriteLibrary::SetRasterScale(float scale) {
    // The range bounds texture sizes: a request for 6 becomes 4. Sprites already made keep the
    // scale they were loaded with.
    L().rasterScale = std::clamp(scale, 0.25f, 4.0f);
}

void SpriteLibrary::Reload() {
    L().loaded = false;
    // Without this, a sprite that failed once would keep failing even after its file or entry was
    // corrected. The raster scale is left as it is.
    L().failures.clear();
}

}  // namespace engine
