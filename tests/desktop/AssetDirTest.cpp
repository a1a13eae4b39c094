// Where a program finds the game's data: beside its bin folder when
// installed, beside itself at the top of a build tree; nowhere else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/os/AssetDir.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

TEST(AssetDir, InstalledBesideBinElseBesideTheProgramInABuildTree) {
    test::TempFolder folder("vs-assetdir");
    const fs::path root = folder.path();
    auto data = [](const fs::path& at) { fs::create_directories(at / "share" / "varento-slots" / "art"); };
    fs::create_directories(root / "prefix" / "bin");
    data(root / "prefix");
    data(root / "build");
    fs::create_directories(root / "elsewhere" / "bin");

    EXPECT_EQ(installedAssetRoot((root / "prefix" / "bin").string() + "/"),
              (root / "prefix" / "share" / "varento-slots").string());
    EXPECT_EQ(installedAssetRoot((root / "build").string() + "/"), (root / "build" / "share" / "varento-slots").string())
        << "the game at the top of a build tree";
    EXPECT_EQ(installedAssetRoot((root / "build" / "tools").string() + "/"),
              (root / "build" / "share" / "varento-slots").string())
        << "a tool in the build tree, as installed";
    EXPECT_EQ(installedAssetRoot((root / "elsewhere" / "bin").string() + "/"), "");
    EXPECT_EQ(installedAssetRoot(""), "");
}

}  // namespace
}  // namespace vs
