/*
 * Generates pseudo-random numbers from one state shared by the whole process, and smooth noise
 * that does not touch that state. InitState expands a seed into the four state words and NextU32
 * advances them; value, Range and the circle functions draw from NextU32. A repeatable run
 * therefore needs the same seed and the same order of calls, since an extra draw anywhere shifts
 * what follows. PerlinNoise depends on its coordinates alone.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
// xoshiro128** : small, fast, and the same sequence on every platform for a seed.
struct State {
    // A non-zero start lets the generator work before InitState is called, with the same sequence
    // each run.
    uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x8AED2A6Bu};
} g_state;

// k must be from 1 to 31; with 0 the right shift would be by 32, which is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMix(uint64_t& x) {
    // Advances the caller's x as well, so successive calls give successive outputs.
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t x = seed;
    // Two 64-bit outputs fill the four words, so even neighbouring seeds such as 1 and 2 start
    // from very different states.
    uint64_t a = SplitMix(x), b = SplitMix(x);
    g_state.s[0] = static_cast<uint32_t>(a);
    g_state.s[1] = static_cast<uint32_t>(a >> 32);
    g_state.s[2] = static_cast<uint32_t>(b);
    g_state.s[3] = static_cast<uint32_t>(b >> 32);
    // All zeros is a fixed point of the generator: each later result would be 0.
    if ((g_state.s[0] | g_state.s[1] | g_state.s[2] | g_state.s[3]) == 0) g_state.s[0] = 1;
}

uint32_t Random::NextU32() {
    uint32_t* s = g_state.s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] is changed below; the order of these updates defines the sequence.
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 are reachable.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

// The ends may be given in either order.
float Random::Range(float a, float b) { return a + (b - a) * value(); }

int Random::Range(int a, int b) {
    // An empty range returns a without drawing, so the sequence does not advance.
    if (b <= a) return a;
    // Widened to 64 bits first because b - a can overflow an int, as it does for the full int
    // range.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Scales the 32-bit draw to [0, span) by keeping the high half of the product. With a = 1, b =
    // 7 and a draw of 2^31, the offset is 3 and the result 4.
    return static_cast<int>(a + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

Vector2 Random::insideUnitCircle() {
    float angle = Range(0.0f, 2 * kPi);
    // The root spreads points evenly by area; a plain radius would crowd the centre. Half of the
    // disc's area lies within radius 0.707, the root of 0.5.
    float r = std::sqrt(value());
    return {std::cos(angle) * r, std::sin(angle) * r};
}

Vector2 Random::onUnitCircle() {
    float angle = Range(0.0f, 2 * kPi);
    return {std::cos(angle), std::sin(angle)};
}

namespace {
// Classic gradient noise over a fixed permutation (independent of the random state).
const int kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};
// The mask wraps negative cells too (-1 becomes 255), and makes the noise repeat every 256 units
// along each axis.
int P(int i) { return kPerm[i & 255]; }
// Maps 0 to 0, 0.5 to 0.5 and 1 to 1, with zero slope at both ends so that neighbouring cells join
// without a crease.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Grad(int h, float x, float y) {
    switch (h & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}
}  // namespace

float Random::PerlinNoise(float x, float y) {
    // floor rather than truncation, so that -0.25 lies in cell -1 at offset 0.75 and the noise
    // runs on smoothly across zero.
    float fx = std::floor(x), fy = std::floor(y);
    int xi = static_cast<int>(fx), yi = static_cast<int>(fy);
    float xf = x - fx, yf = y - fy;
    float u = Fade(xf), v = Fade(yf);
    // One hash for each corner of the cell. Adjacent cells compute the same hash for a shared
    // corner, which keeps the noise continuous.
    int aa = P(P(xi) + yi), ab = P(P(xi) + yi + 1), ba = P(P(xi + 1) + yi), bb = P(P(xi + 1) + yi + 1);
    float x1 = Mathf::LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
    float x2 = Mathf::LerpUnclamped(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
    float n = Mathf::LerpUnclamped(x1, x2, v);  // in about [-1, 1]
    // At whole-number coordinates the corner's gradient term is 0, so the result is exactly 0.5.
    return Mathf::Clamp01((n + 1) * 0.5f);
}

}  // namespace engine
