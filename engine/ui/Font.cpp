/*
 * Opens font faces with SDL_ttf from a file's bytes kept in memory, and remembers per pixel size
 * the opened face and the metrics read from it. A content file, a fontconfig pattern and the
 * default font all end in Load, which checks that the face opens before handing it out. Metrics,
 * kerning and the atlas then reach the face through TtfAt, which opens a size on first use. The
 * per-font caches have no lock, so use a font from one thread at a time; the mutex guards just the
 * shared default.
 */
#include "engine/ui/Font.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/data/ContentPaths.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

struct Font::Impl {
    std::string path;
    int faceIndex = 0;
    // SDL_RWFromConstMem does not copy, so the open faces read from this buffer: it must not
    // change or be freed while bySize holds a face.
    std::string bytes;  // the file, shared by the faces opened at each size
    // A null value records a size that failed to open, so it is not tried again.
    std::unordered_map<int, TTF_Font*> bySize;
    std::unordered_map<uint64_t, GlyphMetrics> glyphs;
    std::unordered_map<int, FontLineMetrics> lines;
    std::unique_ptr<GlyphAtlas> atlas;
};

namespace {

bool EnsureTtf(std::string* error) {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() == 0) return true;
    if (error) *error = std::string("SDL_ttf could not start: ") + TTF_GetError();
    return false;
}

// Size in the high 32 bits, character in the low: size 16 and 'A' (0x41) give 0x1000000041, so
// different pairs never share a key.
uint64_t GlyphKey(int size, char32_t c) {
    return (static_cast<uint64_t>(size) << 32) | c;
}

struct FcMatchResult {
    std::string file;
    int index = 0;
    bool hasChinese = false;
};

// A private fontconfig configuration for a few lookups, freed afterwards (the library's global one
// is never freed).
class FcSession {
public:
    FcSession() : config_(FcInitLoadConfigAndFonts()) {}
    ~FcSession() {
        if (config_) FcConfigDestroy(config_);
    }
    FcSession(const FcSession&) = delete;
    FcSession& operator=(const FcSession&) = delete;
    FcConfig* config() const { return config_; }

private:
    FcConfig* config_;
};

// fontconfig's best match for a pattern.
bool MatchPattern(const FcSession& fc, const std::string& pattern, FcMatchResult& out) {
    if (!fc.config()) return false;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return false;
    // FcFontMatch expects both substitutions first: the configuration's rules, then the defaults
    // for properties still unset.
    FcConfigSubstitute(fc.config(), pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(fc.config(), pat, &result);
    FcPatternDestroy(pat);
    if (!match) return false;
    FcChar8* file = nullptr;
    int index = 0;
    // The string belongs to the match, so it is copied into out before the match is destroyed.
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
    if (ok) {
        out.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
        FcCharSet* cs = nullptr;
        // Both Chinese characters and a Latin letter are required, so a face covering only one
        // script does not count.
        out.hasChinese = FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch && cs &&
                         FcCharSetHasChar(cs, 0x4E2D) && FcCharSetHasChar(cs, 0x6587) &&
                         FcCharSetHasChar(cs, 'A');
    }
    FcPatternDestroy(match);
    return ok;
}

}  // namespace

Font::Font() : impl_(std::make_unique<Impl>()) {}

// The atlas goes first because it refers to this font; the faces close next, while the bytes they
// read still exist, since impl_ is destroyed after this body.
Font::~Font() {
    impl_->atlas.reset();
    for (auto& [size, f] : impl_->bySize)
        if (f) TTF_CloseFont(f);
}

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex, std::string* error) {
    if (!EnsureTtf(error)) return nullptr;
    std::string readError;
    auto bytes = ReadTextFile(path, &readError);
    if (!bytes) {
        if (error) *error = "font " + readError;
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->impl_->path = path;
    font->impl_->faceIndex = faceIndex;
    font->impl_->bytes = std::move(*bytes);
    // Opening one size checks both the data and the face index; that size stays cached and also
    // serves familyName and HasGlyph.
    if (!font->TtfAt(16)) {
        if (error) *error = "font " + path + " (face " + std::to_string(faceIndex) + "): " + TTF_GetError();
        return nullptr;
    }
    return font;
}

// fontconfig tends to answer with its closest face, so a misspelt family can still succeed with
// another one; check familyName when the exact face matters.
std::shared_ptr<Font> Font::Find(const std::string& pattern, std::string* error) {
    FcSession fc;
    FcMatchResult m;
    if (!MatchPattern(fc, pattern, m)) {
        if (error) *error = "no font matches '" + pattern + "' (fontconfig found nothing)";
        return nullptr;
    }
    return Load(m.file, m.index, error);
}

// The lock covers the whole search, so concurrent first callers share one font. Failure is kept as
// well: later calls return the same message without searching again.
std::shared_ptr<Font> Font::Default(std::string* error) {
    static std::mutex mutex;
    static std::shared_ptr<Font> cached;
    static std::string cachedError;
    std::lock_guard<std::mutex> lock(mutex);
    if (cached) return cached;
    if (!cachedError.empty()) {
        if (error) *error = cachedError;
        return nullptr;
    }
    // Prefer the faces the game is drawn with; then whatever fontconfig offers for Chinese.
    FcSession fc;
    for (const char* pattern : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "sans-serif:lang=zh-cn"}) {
        FcMatchResult m;
        if (!MatchPattern(fc, pattern, m) || !m.hasChinese) continue;
        std::string loadError;
        if ((cached = Load(m.file, m.index, &loadError))) return cached;
    }
    cachedError =
        "no font with Chinese glyphs was found through fontconfig; install one with "
        "'sudo apt-get install fonts-wqy-microhei' (or fonts-noto-cjk)";
    if (error) *error = cachedError;
    return nullptr;
}

const std::string& Font::path() const {
    return impl_->path;
}
int Font::faceIndex() const {
    return impl_->faceIndex;
}

std::string Font::familyName() const {
    TTF_Font* f = const_cast<Font*>(this)->TtfAt(16);
    const char* name = f ? TTF_FontFaceFamilyName(f) : nullptr;
    return name ? name : "";
}

TTF_Font* Font::TtfAt(int size) {
    size = std::max(1, size);
    auto it = impl_->bySize.find(size);
    if (it != impl_->bySize.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(impl_->bytes.data(), static_cast<int>(impl_->bytes.size()));
    // The 1 hands rw to SDL_ttf, which closes it with the font or when opening fails.
    TTF_Font* f = rw ? TTF_OpenFontIndexRW(rw, 1, size, impl_->faceIndex) : nullptr;
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    impl_->bySize[size] = f;
    return f;
}

FontLineMetrics Font::LineMetrics(int size) {
    auto it = impl_->lines.find(size);
    if (it != impl_->lines.end()) return it->second;
    FontLineMetrics m;
    if (TTF_Font* f = TtfAt(size)) {
        m.ascent = TTF_FontAscent(f);
        m.descent = TTF_FontDescent(f);
        m.height = TTF_FontHeight(f);
        m.lineSkip = TTF_FontLineSkip(f);
    }
    impl_->lines[size] = m;
    return m;
}

// The reference stays valid as more glyphs are cached, since unordered_map does not move its
// elements and nothing here erases them.
const GlyphMetrics& Font::Glyph(int size, char32_t c) {
    uint64_t key = GlyphKey(size, c);
    auto it = impl_->glyphs.find(key);
    if (it != impl_->glyphs.end()) return it->second;
    GlyphMetrics g;
    if (TTF_Font* f = TtfAt(size)) {
        g.present = TTF_GlyphIsProvided32(f, c) != 0;
        // A failed call resets the whole entry, present included, so layout gets zeros rather than
        // partial values.
        if (TTF_GlyphMetrics32(f, c, &g.minX, &g.maxX, &g.minY, &g.maxY, &g.advance) != 0) g = GlyphMetrics{};
    }
    return impl_->glyphs.emplace(key, g).first->second;
}

int Font::Kerning(int size, char32_t previous, char32_t c) {
    TTF_Font* f = TtfAt(size);
    if (!f || !previous) return 0;
    return TTF_GetFontKerningSizeGlyphs32(f, previous, c);
}

bool Font::HasGlyph(char32_t c) {
    return Glyph(16, c).present;
}

GlyphAtlas& Font::atlas() {
    if (!impl_->atlas) impl_->atlas = std::make_unique<GlyphAtlas>(*this);
    return *impl_->atlas;
}

namespace {
bool EndsWith(const std::string& s, const char* suffix) {
    std::string x(suffix);
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// Font assets: a file under content/ by its relative path, anything else a fontconfig pattern.
const bool kFontLoaderRegistered = [] {
    Assets::RegisterLoader(Font::kAssetKind,
                           [](const std::string& key, std::string* error) -> std::shared_ptr<void> {
                               if (key.empty()) return Font::Default(error);
                               // The match is case-sensitive: "Title.TTF" would go to fontconfig
                               // as a pattern. A file named here opens at face 0.
                               if (EndsWith(key, ".ttf") || EndsWith(key, ".ttc") || EndsWith(key, ".otf")) {
                                   auto path = ResolveContentPath(key, error);
                                   if (!path) return nullptr;
                                   return Font::Load(*path, 0, error);
                               }
                               return Font::Find(key, error);
                           });
    return true;
}();
}  // namespace

}  // namespace engine
