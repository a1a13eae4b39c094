/*
 * Blends rows of ARGB pixels over RGB ones with one of two integer roundings, and finds out which
 * of them SDL's own blit uses. sdlBlendRounding() measures this once, by blitting a test pattern
 * through SDL and repeating it with blendRow(); its result is what callers pass back to
 * blendRow(). The split rounding has an AVX2 path with a scalar tail, the packed one a plain loop
 * left to the compiler to vectorise. Both must match SDL in every colour bit, so a change to the
 * arithmetic can make the measurement end in none.
 */
#include "platform/sdl/PixelBlend.h"

#include <SDL.h>

#if defined(__x86_64__) || defined(__i386__)
#define VS_X86_BLEND 1
#include <immintrin.h>
#endif

#include <vector>

namespace vs {

namespace {

// One pixel, as SDL's vector blitter computes it: each term shifted on its own.
inline std::uint32_t splitPixel(std::uint32_t s, std::uint32_t d) {
    // Each product loses its own fraction: 255 over 255 at alpha 128 gives (32640 >> 8) + (32385
    // >> 8) = 127 + 126 = 253, where the packed form gives 255.
    const std::uint32_t a = s >> 24, na = 255 - a;
    // The formula alone would not copy: at alpha 255 a channel of 255 becomes 65025 >> 8 = 254.
    // The same loss would hit the background at alpha 0.
    if (a == 255) return s;
    if (a == 0) return d;
    const std::uint32_t r = ((((s >> 16) & 255) * a) >> 8) + ((((d >> 16) & 255) * na) >> 8);
    const std::uint32_t g = ((((s >> 8) & 255) * a) >> 8) + ((((d >> 8) & 255) * na) >> 8);
    const std::uint32_t b = (((s & 255) * a) >> 8) + (((d & 255) * na) >> 8);
    return (r << 16) | (g << 8) | b;
}

#ifdef VS_X86_BLEND
// Sixteen-bit lanes, four pixels to each 128 bits: the alpha word of each
// pixel spread over its four lanes, both products shifted down and added;
// fully opaque pixels copied and fully clear ones left, as SDL does.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i mixWords(__m256i s16, __m256i d16) {
    // Selector 0xff picks word 3, the alpha, for all four words of a pixel; the low and high pixel
    // of each 128-bit half need a shuffle each.
    __m256i a = _mm256_shufflelo_epi16(s16, 0xff);
    a = _mm256_shufflehi_epi16(a, 0xff);
    // For values up to 255, xor with 0xff is 255 - a.
    const __m256i na = _mm256_xor_si256(a, _mm256_set1_epi16(0xff));
    // The largest product, 255 * 255 = 65025, still fits an unsigned 16-bit lane, so the low half
    // of the multiplication is enough and the shift must be the logical one.
    const __m256i t1 = _mm256_srli_epi16(_mm256_mullo_epi16(s16, a), 8);
    const __m256i t2 = _mm256_srli_epi16(_mm256_mullo_epi16(d16, na), 8);
    return _mm256_add_epi16(t1, t2);
}

// Handles whole groups of eight and returns how many pixels are done: for n = 20 it returns 16 and
// leaves four to the caller.
[[gnu::target("avx2")]] int blendSplitAvx2(const std::uint32_t* src, std::uint32_t* dst, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i lo = mixWords(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i hi = mixWords(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        // Unpacking and packing both work within 128-bit halves, so the pixels come back in their
        // original order.
        __m256i mixed = _mm256_packus_epi16(lo, hi);
        const __m256i alpha = _mm256_and_si256(s, alphaMask);
        // The comparison fills all four bytes of a matching pixel, so the whole pixel is taken
        // from s, or from d on the next line.
        mixed = _mm256_blendv_epi8(mixed, s, _mm256_cmpeq_epi32(alpha, alphaMask));
        mixed = _mm256_blendv_epi8(mixed, d, _mm256_cmpeq_epi32(alpha, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), mixed);
    }
    return i;
}

void blendSplit(const std::uint32_t* src, std::uint32_t* dst, int n) {
    // Asked of the processor at run time, because AVX2 instructions would fault on one without
    // them.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    int i = avx2 ? blendSplitAvx2(src, dst, n) : 0;
    // The tail must give the same colours as the vector path, or the last pixels of a row would
    // differ from the rest.
    for (; i < n; ++i) dst[i] = splitPixel(src[i], dst[i]);
}
#define VS_BLEND_CLONES [[gnu::target_clones("avx2", "default"), gnu::optimize("O3")]]
#else
// Elsewhere (WebAssembly) the portable loops, which the compiler vectorises
// where the target has vectors (wasm SIMD128).
void blendSplit(const std::uint32_t* src, std::uint32_t* dst, int n) {
    for (int i = 0; i < n; ++i) dst[i] = splitPixel(src[i], dst[i]);
}
#define VS_BLEND_CLONES
#endif

// Red and blue share one word, with eight spare bits above each. A negative difference wraps and
// the masks drop the borrow: blue 0 over 255 at alpha 128 gives 0xffffff01 * 128 >> 8 = 0xffff80,
// plus 0xff is 0x100007f, masked to blue 127 and red 0.
VS_BLEND_CLONES void blendPacked(const std::uint32_t* src, std::uint32_t* dst, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = src[i], d = dst[i];
        const std::uint32_t a = s >> 24;
        const std::uint32_t s1 = s & 0xff00ff, d1 = d & 0xff00ff;
        const std::uint32_t rb = (d1 + ((s1 - d1) * a >> 8)) & 0xff00ff;
        const std::uint32_t s2 = s & 0xff00, d2 = d & 0xff00;
        const std::uint32_t g = (d2 + ((s2 - d2) * a >> 8)) & 0xff00;
        dst[i] = a == 255 ? s : a == 0 ? d : rb | g;
    }
}

// Compares whole results rather than asking SDL, and gives none when a surface cannot be made or
// neither rounding fits every pixel.
BlendRounding measureRounding() {
    // Every alpha over colours that cover each channel's range, onto a spread of backgrounds.
    constexpr int kW = 256, kH = 24;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    if (!src || !dst) {
        if (src) SDL_FreeSurface(src);
        if (dst) SDL_FreeSurface(dst);
        return BlendRounding::none;
    }
    std::vector<std::uint32_t> before(static_cast<std::size_t>(kW * kH)), sdl(before.size());
    std::uint32_t seed = 12345;
    for (int y = 0; y < kH; ++y) {
        auto* s = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(src->pixels) + y * src->pitch);
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < kW; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The column is the alpha, so each row runs through all 256 values; the colours come
            // from the upper bits of the generator.
            s[x] = (static_cast<std::uint32_t>(x) << 24) | (seed >> 8);
            seed = seed * 1664525u + 1013904223u;
            d[x] = seed >> 8;
            // The blit overwrites dst, so its background is kept for our own blends to start from.
            before[static_cast<std::size_t>(y * kW + x)] = d[x];
        }
    }
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    for (int y = 0; y < kH; ++y) {
        const auto* d = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < kW; ++x) sdl[static_cast<std::size_t>(y * kW + x)] = d[x];
    }
    BlendRounding found = BlendRounding::none;
    for (BlendRounding r : {BlendRounding::split, BlendRounding::packed}) {
        // blendRow() writes in place, so each candidate needs a fresh copy of the background.
        std::vector<std::uint32_t> mine = before;
        bool same = true;
        for (int y = 0; y < kH && same; ++y) {
            const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) + y * src->pitch);
            std::uint32_t* row = mine.data() + y * kW;
            blendRow(s, row, kW, r);
            // Only the colour bytes count, as the fourth byte is left undefined.
            for (int x = 0; x < kW; ++x) same = same && ((row[x] ^ sdl[static_cast<std::size_t>(y * kW + x)]) & 0xffffff) == 0;
        }
        if (same) {
            found = r;
            break;
        }
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    return found;
}

}  // namespace

BlendRounding sdlBlendRounding() {
    // Measured at the first call; later calls return the stored answer.
    static const BlendRounding rounding = measureRounding();
    return rounding;
}

// With none, dst stays untouched and the caller has to blend through SDL.
void blendRow(const std::uint32_t* src, std::uint32_t* dst, int n, BlendRounding rounding) {
    if (rounding == BlendRounding::split) blendSplit(src, dst, n);
    else if (rounding == BlendRounding::packed) blendPacked(src, dst, n);
}

}  // namespace vs
