/*
 * Maps a request path to a regular file below a served folder and picks a content type from a
 * file's extension. The path is percent-decoded once, checked segment by segment as text, then
 * resolved on disk and compared with the resolved root, so both the text and the links behind it
 * must pass. A refusal comes back as an empty optional without a reason. The functions share no
 * mutable state.
 */
#include "platform/net/FolderFiles.h"

#include <array>
#include <system_error>
#include <utility>

namespace vs {

namespace fs = std::filesystem;

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// True when inner is root or lies below it (both canonical).
bool inside(const fs::path& root, const fs::path& inner) {
    // Compares whole path components, not characters: /srv/www2 is not inside /srv/www, though its
    // text begins the same.
    auto r = root.begin(), i = inner.begin();
    for (; r != root.end(); ++r, ++i)
        if (i == inner.end() || *r != *i) return false;
    return true;
}

}  // namespace

std::optional<std::string> percentDecoded(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            out += path[i];
            continue;
        }
        // An escape needs two more characters: for "%4" i + 2 equals the size, so the path is
        // refused.
        if (i + 2 >= path.size()) return std::nullopt;
        const int hi = hexValue(path[i + 1]), lo = hexValue(path[i + 2]);
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::optional<fs::path> fileInFolder(const fs::path& root, const std::string& urlPath) {
    // Decoding comes before the split into segments, so "%2e%2e" and "%2F" are judged as the dots
    // and the slash they stand for.
    const auto decoded = percentDecoded(urlPath);
    if (!decoded || decoded->empty() || decoded->front() != '/') return std::nullopt;
    if (decoded->find('\\') != std::string::npos) return std::nullopt;
    std::string relative = decoded->substr(1);
    if (relative.empty() || relative.back() == '/') relative += "index.html";
    fs::path rel;
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
        rel /= segment;
        // After the last segment end is the full size, so start passes it and the loop ends.
        start = end + 1;
    }
    std::error_code ec;
    const fs::path base = fs::canonical(root, ec);
    if (ec) return std::nullopt;
    // canonical resolves every link: what it names must still be inside.
    const fs::path target = fs::canonical(base / rel, ec);
    if (ec || !inside(base, target) || !fs::is_regular_file(target, ec)) return std::nullopt;
    return target;
}

std::string contentTypeFor(const fs::path& file) {
    static const std::array<std::pair<const char*, const char*>, 15> kTypes{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
        {".wav", "audio/wav"},
        {".ttf", "font/ttf"},
        {".css", "text/css; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".map", "application/json"},
    }};
    // Only the last extension counts, and it is compared exactly: app.js.map gives .map.
    const std::string ext = file.extension().string();
    for (const auto& [e, type] : kTypes)
        if (ext == e) return type;
    return "application/octet-stream";
}

}  // namespace vs
