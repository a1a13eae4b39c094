/*
 * Finds the folder of the game's data once and builds the paths of drawings, sounds and the icon
 * from it. The first call of assetRoot runs the search and the result is kept for the life of the
 * process, so data put in place later is not noticed. The search always ends in a path, even one
 * where nothing was found, and callers get no sign of that beyond the log.
 */
#include "platform/os/AssetDir.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <filesystem>
#include <system_error>

#include "platform/core/Services.h"

namespace vs {

namespace {
namespace fs = std::filesystem;

bool isDir(const fs::path& p) {
    // With an error code the check does not throw: a path that cannot be examined counts as no
    // folder.
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::string findAssetRoot() {
    const std::string bin = programFolder();
    if (std::string root = installedAssetRoot(bin); !root.empty()) {
        devLog().info("AssetDir", "game data from " + root);
        return root;
    }
#ifdef VS_DEVELOPER_DATA_DIR
    devLog().info("AssetDir", "game data from the build tree, " + std::string(VS_DEVELOPER_DATA_DIR));
    return VS_DEVELOPER_DATA_DIR;
#else
    // From /usr/bin/ this gives /usr/share/varento-slots.
    const std::string expected = (fs::path(bin) / ".." / "share" / "varento-slots").lexically_normal().string();
    devLog().error("AssetDir", "no game data in " + expected + ": drawings show as placeholders and cues stay silent");
    return expected;
#endif
}
}  // namespace

std::string programFolder() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "";
    // SDL hands over ownership of the string; freeing null does nothing.
    SDL_free(base);
    return dir;
}

std::string installedAssetRoot(const std::string& programFolder) {
    if (programFolder.empty()) return {};
    // Installed, <prefix>/bin beside <prefix>/share; then a build tree, whose
    // game lies at its top beside the share folder the build lays out.
    for (const fs::path& root : {fs::path(programFolder) / ".." / "share" / "varento-slots",
                                 fs::path(programFolder) / "share" / "varento-slots"}) {
        const fs::path normal = root.lexically_normal();
        if (isDir(normal / "art")) return normal.string();
    }
    return {};
}

std::string assetRoot() {
    static const std::string root = findAssetRoot();
    return root;
}

std::string artPath(const std::string& relative) {
    // An absolute path is a drawing outside the carried art (tests, tools).
    if (!relative.empty() && relative.front() == '/') return relative;
    return assetRoot() + "/art/" + relative;
}

std::string soundFolder() { return assetRoot() + "/sounds"; }

std::string iconPath() { return assetRoot() + "/icon.svg"; }

}  // namespace vs
