/*
 * Finds the assets folder once and builds art paths from it. The first assetRoot() call runs the
 * search and keeps the result in a static, so a folder that moves later goes unnoticed until the
 * next run.
 */
#include "platform/core/Assets.h"

#include <filesystem>
#include <system_error>

namespace vs {

namespace {
namespace fs = std::filesystem;

bool isDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::string findAssetRoot() {
#ifdef VS_SOURCE_ASSET_DIR
    if (isDir(VS_SOURCE_ASSET_DIR)) return VS_SOURCE_ASSET_DIR;
#endif
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        // Tries at most four folders: for /a/b/c/app these are /a/b/c, /a/b, /a and /. The root is
        // its own parent, which ends the walk early.
        for (int up = 0; up < 4 && !dir.empty(); ++up) {
            if (isDir(dir / "assets")) return (dir / "assets").string();
            if (dir == dir.parent_path()) break;
            dir = dir.parent_path();
        }
    }
#ifdef VS_SOURCE_ASSET_DIR
    return VS_SOURCE_ASSET_DIR;
#else
    return "assets";
#endif
}
}  // namespace

std::string assetRoot() {
    static const std::string root = findAssetRoot();
    return root;
}

std::string artPath(const std::string& relative) {
    // An absolute path is a drawing outside the carried art (tests, tools).
    if (!relative.empty() && relative.front() == '/') return relative;
    return assetRoot() + "/art/" + relative;
}

}  // namespace vs
