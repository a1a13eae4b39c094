// Synthesises every carried sound cue, the shared ones and each listed game's
// own, into <dir>/<cue>.wav: 16-bit PCM mono at 22.05 kHz, each clip exactly
// its catalogue length and in its cue's key.
// Usage: varento-soundgen FOLDER (--help for more)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "client/SoundCues.h"
#include "slots/games/ShippedGames.h"

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

using Buffer = std::vector<double>;

std::size_t samplesFor(std::int64_t ms) {
    return static_cast<std::size_t>(std::llround(static_cast<double>(ms) * kRate / 1000.0));
}

double seconds(const Buffer& b) { return static_cast<double>(b.size()) / kRate; }

// Equal temperament from A4 = 440 Hz.
double midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A frequency with a whole number of cycles in period seconds, so a loop of
// that period repeats without a seam.
double looped(double freq, double period) { return std::max(1.0, std::round(freq * period)) / period; }

// Deterministic noise: the same clips on every build.
struct Noise {
    std::uint32_t state = 0x12345678u;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

// A struck tone: partials with falling amplitude, a 4 ms attack and an
// exponential decay. Wraps around the buffer when wrap is set (loops).
void tone(Buffer& b, double at, double freq, double dur, double amp, double decay,
          std::initializer_list<double> partials = {1.0, 0.35, 0.12}, bool wrap = false) {
    const std::size_t n = b.size();
    if (n == 0) return;
    const auto start = static_cast<std::int64_t>(at * kRate);
    const auto count = static_cast<std::int64_t>(dur * kRate);
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t idx = start + i;
        if (wrap) idx %= static_cast<std::int64_t>(n);
        if (idx < 0 || idx >= static_cast<std::int64_t>(n)) continue;
        const double t = static_cast<double>(i) / kRate;
        double env = std::exp(-t * decay) * std::min(1.0, t / 0.004);
        // Let the tail reach silence exactly at its end.
        const double left = dur - t;
        if (left < 0.02) env *= left / 0.02;
        double v = 0;
        int k = 1;
        for (double p : partials) {
            v += p * std::sin(kTwoPi * freq * k * t);
            ++k;
        }
        b[idx] += amp * env * v;
    }
}

// A bell: FM with an inharmonic modulator whose brightness fades with the sound.
void bell(Buffer& b, double at, double freq, double dur, double amp) {
    const auto start = static_cast<std::int64_t>(at * kRate);
    const auto count = static_cast<std::int64_t>(dur * kRate);
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t idx = start + i;
        if (idx < 0 || idx >= static_cast<std::int64_t>(b.size())) continue;
        const double t = static_cast<double>(i) / kRate;
        double env = std::exp(-t * 3.0 / dur) * std::min(1.0, t / 0.002);
        const double left = dur - t;
        if (left < 0.02) env *= left / 0.02;
        const double index = 3.0 * std::exp(-t * 6.0 / dur);
        const double mod = std::sin(kTwoPi * freq * 1.4 * t);
        b[idx] += amp * env * (std::sin(kTwoPi * freq * t + index * mod) + 0.3 * std::sin(kTwoPi * freq * 2.76 * t));
    }
}

// A soft click or tick: a short filtered noise burst over a quick sine.
void click(Buffer& b, double at, double freq, double dur, double amp, Noise& noise, bool wrap = false) {
    const std::size_t n = b.size();
    const auto start = static_cast<std::int64_t>(at * kRate);
    const auto count = static_cast<std::int64_t>(dur * kRate);
    double low = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t idx = start + i;
        if (wrap) idx %= static_cast<std::int64_t>(n);
        if (idx < 0 || idx >= static_cast<std::int64_t>(n)) continue;
        const double t = static_cast<double>(i) / kRate;
        const double env = std::exp(-t * 8.0 / dur) * (1.0 - t / dur) * std::min(1.0, t / 0.001);
        low += 0.25 * (noise.next() - low);
        b[idx] += amp * env * (0.6 * low + 0.6 * std::sin(kTwoPi * freq * t));
    }
}

// Notes spread evenly over the first share of the clip, the last ringing out.
void arpeggio(Buffer& b, const std::vector<double>& notes, double share, double amp, double decay) {
    const double len = seconds(b);
    if (notes.empty()) return;
    const double step = len * share / static_cast<double>(notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double at = step * static_cast<double>(i);
        tone(b, at, midi(notes[i]), len - at, amp, decay);
    }
}

void chord(Buffer& b, double at, const std::vector<double>& notes, double amp, double decay) {
    for (double n : notes) tone(b, at, midi(n), seconds(b) - at, amp / static_cast<double>(notes.size()), decay);
}

// Scales to a common loudness and keeps the ends quiet so clips start and stop cleanly.
void finishClip(Buffer& b, double peak, bool loop) {
    double max = 0;
    for (double v : b) max = std::max(max, std::abs(v));
    const double gain = max > 0 ? peak / max : 0;
    for (double& v : b) v = std::tanh(v * gain * 1.2) / std::tanh(1.2);
    if (loop) return;
    const std::size_t fade = std::min<std::size_t>(b.size() / 4, kRate / 200);
    for (std::size_t i = 0; i < fade; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(fade);
        b[b.size() - 1 - i] *= g;
    }
}

// Pentatonic steps above a root, climbing octaves.
std::vector<double> pentatonic(double root, int count, int stride = 1) {
    static const int steps[] = {0, 2, 4, 7, 9};
    std::vector<double> out;
    for (int i = 0; i < count; ++i) {
        const int k = i * stride;
        out.push_back(root + 12 * (k / 5) + steps[k % 5]);
    }
    return out;
}

int trailingNumber(const std::string& name) {
    std::size_t i = name.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
    return i < name.size() ? std::stoi(name.substr(i)) : 0;
}

bool has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

void synthesise(const vs::CueInfo& cue, Buffer& b, Noise& noise) {
    const std::string& n = cue.name;
    const double len = seconds(b);
    const int number = trailingNumber(n);

    if (n == "SoundReeling") {
        // A warm hum with a gentle flutter; every part repeats whole inside the loop.
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double flutter = 0.75 + 0.25 * std::sin(kTwoPi * looped(8, len) * t);
            b[i] = flutter * (std::sin(kTwoPi * looped(110, len) * t) + 0.5 * std::sin(kTwoPi * looped(165, len) * t) +
                              0.25 * std::sin(kTwoPi * looped(220, len) * t) + 0.1 * std::sin(kTwoPi * looped(330, len) * t));
        }
        finishClip(b, 0.3, true);
    } else if (n == "SoundWait") {
        // A soft pad that breathes once per loop.
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double breath = 0.6 + 0.4 * std::sin(kTwoPi * t / len);
            double v = 0;
            for (double note : {48.0, 55.0, 64.0, 67.0}) v += std::sin(kTwoPi * looped(midi(note), len) * t);
            b[i] = breath * v;
        }
        finishClip(b, 0.2, true);
    } else if (n == "SoundTakeSlow" || n == "SoundTakeFast") {
        const int ticks = 4;
        const double freq = n == "SoundTakeSlow" ? 1800 : 2400;
        for (int k = 0; k < ticks; ++k) click(b, len * k / ticks, freq, std::min(0.03, len / ticks), 0.8, noise, true);
        finishClip(b, 0.4, true);
    } else if (n == "SoundDrumroll") {
        const int hits = 28;
        for (int k = 0; k < hits; ++k) {
            const double accent = 0.7 + 0.3 * std::cos(kTwoPi * k / hits);
            click(b, len * k / hits, looped(140, len), len / hits, accent, noise, true);
        }
        finishClip(b, 0.45, true);
    } else if (n == "SoundChangeCard") {
        // A swish: a noise burst that swells and fades inside the clip.
        double low = 0;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double x = static_cast<double>(i) / static_cast<double>(b.size());
            low += 0.35 * (noise.next() - low);
            b[i] = std::sin(3.14159265 * x) * std::sin(3.14159265 * x) * low;
        }
        finishClip(b, 0.35, true);
    } else if (n == "SoundDKMBonusGame") {
        // Eight plucked eighth notes per bar, two bars; each dies inside its slot.
        const std::vector<double> line = {62, 66, 69, 74, 69, 66, 64, 69, 62, 66, 69, 74, 76, 74, 69, 66};
        const double slot = len / static_cast<double>(line.size());
        for (std::size_t k = 0; k < line.size(); ++k) {
            tone(b, slot * k, midi(line[k]), slot, 0.6, 6.0 / slot);
            if (k % 4 == 0) tone(b, slot * k, midi(line[k] - 24), slot * 2, 0.5, 3.0 / slot, {1.0, 0.3}, true);
        }
        finishClip(b, 0.4, true);
    } else if (n == "SoundStopSpin") {
        click(b, 0, 180, len, 1.0, noise);
        finishClip(b, 0.45, false);
    } else if (n == "SoundBet") {
        tone(b, 0, midi(81), len, 0.8, 30);
        finishClip(b, 0.35, false);
    } else if (n == "SoundAutoStart" || n == "SoundAutoStop") {
        const bool up = n == "SoundAutoStart";
        tone(b, 0, midi(up ? 72 : 79), len, 0.7, 8);
        tone(b, len * 0.4, midi(up ? 79 : 72), len * 0.6, 0.7, 8);
        finishClip(b, 0.4, false);
    } else if (n == "SoundInfo") {
        tone(b, 0, midi(76), len, 0.7, 12, {1.0, 0.5, 0.25, 0.1});
        finishClip(b, 0.35, false);
    } else if (n.rfind("SoundWin", 0) == 0) {
        // More notes and a wider climb for bigger wins.
        static const int counts[] = {2, 3, 5, 8};
        const int idx = std::clamp(number, 0, 3);
        arpeggio(b, pentatonic(72, counts[idx]), idx == 3 ? 0.5 : 0.7, 0.7, 4.0 / len);
        if (idx >= 2) chord(b, len * 0.55, {60, 64, 67, 72}, 0.8, 3.0 / len);
        finishClip(b, 0.55, false);
    } else if (n.rfind("SoundRing", 0) == 0) {
        // A bell rung more often and higher for bigger wins.
        const int strikes = 2 + 2 * std::clamp(number, 0, 2);
        for (int k = 0; k < strikes; ++k) {
            const double at = len * 0.8 * k / strikes;
            bell(b, at, midi(k % 2 == 0 ? 79 + number * 2 : 74 + number * 2), len - at, 0.6);
        }
        finishClip(b, 0.55, false);
    } else if (n == "SoundLMSlot10" || n == "SoundLMSlot11") {
        // A sparkling run up and down for the special symbols.
        auto up = pentatonic(n == "SoundLMSlot10" ? 74 : 77, 10);
        std::vector<double> run = up;
        run.insert(run.end(), up.rbegin() + 1, up.rend());
        arpeggio(b, run, 0.75, 0.5, 5.0 / len);
        finishClip(b, 0.5, false);
    } else if (n == "SoundShowGamble") {
        arpeggio(b, {67, 71, 74, 79}, 0.5, 0.6, 5.0 / len);
        finishClip(b, 0.45, false);
    } else if (n.rfind("SoundGambleWin", 0) == 0) {
        arpeggio(b, pentatonic(67 + 2 * number, 3 + number), 0.6, 0.6, 4.0 / len);
        finishClip(b, 0.5, false);
    } else if (has(n, "BonusSlotLast")) {
        bell(b, 0, midi(79), len, 0.6);
        chord(b, 0, {67, 71, 74}, 0.6, 4.0 / len);
        finishClip(b, 0.5, false);
    } else if (has(n, "BonusSlot")) {
        // Each further bonus reel lands a step higher.
        const double root = cue.tonic + 7;
        bell(b, 0, midi(root + 3 * std::max(0, number - 1)), len, 0.7);
        finishClip(b, 0.5, false);
    } else if (has(n, "BonusStart")) {
        const double root = cue.tonic;
        arpeggio(b, pentatonic(root, 10), 0.55, 0.5, 2.5 / len);
        chord(b, len * 0.55, {root, root + 4, root + 7, root + 12}, 0.9, 2.0 / len);
        finishClip(b, 0.55, false);
    } else if (has(n, "BonusEnd")) {
        const double root = cue.tonic;
        auto notes = pentatonic(root, 8);
        std::reverse(notes.begin(), notes.end());
        arpeggio(b, notes, 0.5, 0.5, 2.5 / len);
        chord(b, len * 0.5, {root - 12, root, root + 4, root + 7}, 0.9, 1.8 / len);
        finishClip(b, 0.55, false);
    } else if (n == "SoundBigWin") {
        // A fanfare: a quick climb over two octaves, a bright chord, bells on top.
        arpeggio(b, pentatonic(67, 11), 0.4, 0.45, 2.0 / len);
        chord(b, len * 0.42, {60, 67, 72, 76, 79}, 1.0, 1.6 / len);
        for (int k = 0; k < 4; ++k) bell(b, len * (0.42 + 0.12 * k), midi(84 + (k % 2) * 3), len * 0.5, 0.35);
        finishClip(b, 0.6, false);
    } else if (n == "SoundTSBonusWin") {
        arpeggio(b, pentatonic(77, 6), 0.5, 0.5, 6.0 / len);
        finishClip(b, 0.5, false);
    } else {
        // Any other cue: a plain chord in its game's key.
        const double root = cue.tonic;
        chord(b, 0, {root, root + 4, root + 7}, 0.8, 2.5 / len);
        finishClip(b, 0.45, false);
    }
}

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

std::string wavBytes(const Buffer& b) {
    std::string out;
    const auto dataBytes = static_cast<std::uint32_t>(b.size() * 2);
    out.reserve(44 + dataBytes);
    out += "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (double v : b) {
        const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        put16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

// FNV-1a over a file's bytes: what tells a clip this tool wrote from a file
// someone else put in its place.
std::string fingerprint(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return std::to_string(bytes.size()) + ":" + buf;
}

bool readFile(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

// The clips a run wrote, one "<file> <fingerprint>" line each, kept in the
// folder so that a later run removes only clips of its own.
constexpr const char* kManifest = ".varento-soundgen";

std::map<std::string, std::string> readManifest(const std::filesystem::path& dir) {
    std::map<std::string, std::string> written;
    std::ifstream in(dir / kManifest);
    std::string file, print;
    while (in >> file >> print) written[file] = print;
    return written;
}

// Removes the clips an earlier run wrote for cues no longer carried, when they
// are still as it wrote them; anything else in the folder is left alone.
void dropStaleClips(const std::filesystem::path& dir, const std::map<std::string, std::string>& before) {
    for (const auto& [file, print] : before) {
        const std::filesystem::path path = dir / file;
        if (path.filename() != file || path.extension() != ".wav") continue;  // only plain names of clips
        if (vs::findSoundCue(path.stem().string())) continue;
        std::string bytes;
        if (!readFile(path, bytes)) continue;
        if (fingerprint(bytes) != print) {
            std::fprintf(stderr, "keeping %s: it changed since this tool wrote it\n", path.c_str());
            continue;
        }
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
}

int synthesiseInto(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    vs::listShippedGames();
    const auto before = readManifest(dir);
    dropStaleClips(dir, before);
    Noise noise;
    std::string manifest;
    int written = 0;
    for (const auto& cue : vs::allSoundCues()) {
        Buffer b(samplesFor(cue.lengthMs), 0.0);
        synthesise(cue, b, noise);
        const std::string file = cue.name + ".wav";
        const std::string bytes = wavBytes(b);
        if (!writeFile(dir / file, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", (dir / file).c_str());
            return 1;
        }
        manifest += file + " " + fingerprint(bytes) + "\n";
        ++written;
    }
    const std::filesystem::path part = dir / (std::string(kManifest) + ".part");
    bool stored = writeFile(part, manifest);
    if (stored) {
        std::filesystem::rename(part, dir / kManifest, ec);
        stored = !ec;
    }
    if (!stored) {
        std::fprintf(stderr, "cannot write %s\n", (dir / kManifest).c_str());
        return 1;
    }
    std::printf("%d sound cues in %s\n", written, dir.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    vs::cli::CommandLine cli("varento-soundgen",
                             "Synthesises every carried sound cue into FOLDER/<cue>.wav. Of the files already there it\n"
                             "replaces only the cues' own and removes only clips it wrote itself for cues gone since.");
    std::string dir;
    cli.app().add_option("FOLDER", dir, "the output folder (made when missing)")->required();
    return cli.run(argc, argv, [&] { return synthesiseInto(dir); });
}
