// Which file of a served folder a request names: nothing outside the folder
// is ever reached, however the path is spelt.
#include "platform/net/FolderFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vs {
namespace {

namespace fs = std::filesystem;

// Lays out the served folder, site, with a secret beside it and links that lead both inside and
// out. The process id in the name keeps test processes running at the same time apart.
class ServedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        top = fs::temp_directory_path() / ("vs-folder-" + std::to_string(getpid()));
        // A tree left by an earlier run under the same process id has to go first, as
        // create_symlink throws when the link already exists.
        fs::remove_all(top);
        fs::create_directories(top / "site" / "sub");
        fs::create_directories(top / "site" / "empty");
        std::ofstream(top / "site" / "index.html") << "index";
        std::ofstream(top / "site" / "sub" / "index.html") << "sub";
        std::ofstream(top / "site" / "game.wasm") << "wasm";
        std::ofstream(top / "site" / "a b.js") << "js";
        std::ofstream(top / "secret.txt") << "secret";
        fs::create_symlink(top / "secret.txt", top / "site" / "out.txt");
        // With this link, /up/secret.txt leaves the folder without any dot-dot in it, so a check
        // of the path's text alone would let it through.
        fs::create_symlink(top, top / "site" / "up");
        fs::create_symlink(top / "site" / "game.wasm", top / "site" / "alias.wasm");
    }
    void TearDown() override { fs::remove_all(top); }
    // Resolved, because the temporary folder may itself be reached through a link. The tests pass
    // the unresolved top / "site", so the answer has to come back in resolved form to match.
    fs::path site() const { return fs::canonical(top / "site"); }
    fs::path top;
};

TEST_F(ServedFolder, PathsNameFilesInsideOnly) {
    struct Case {
        const char* path;
        const char* file;  // relative to the site; nullptr: refused
    } cases[] = {
        {"/", "index.html"},
        {"/index.html", "index.html"},
        {"/sub/", "sub/index.html"},
        {"/game.wasm", "game.wasm"},
        {"/a%20b.js", "a b.js"},
        {"/alias.wasm", "game.wasm"},  // a link that stays inside
        {"/sub", nullptr},             // a folder is no file
        {"/empty/", nullptr},          // no index inside
        {"/missing.js", nullptr},
        {"/../secret.txt", nullptr},
        {"/sub/../../secret.txt", nullptr},
        {"/%2e%2e/secret.txt", nullptr},
        {"/%2E%2E%2fsecret.txt", nullptr},
        {"/..%5csecret.txt", nullptr},
        {"/sub\\..\\..\\secret.txt", nullptr},
        {"/./index.html", nullptr},
        {"//index.html", nullptr},
        {"/out.txt", nullptr},         // a link pointing out
        {"/up/secret.txt", nullptr},   // through a linked folder
        {"/index.html%00.png", nullptr},
        {"/bad%zzescape", nullptr},
        {"/cut%2", nullptr},
        {"index.html", nullptr},       // not a path from the root
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // An expected file is compared with the link's target: /alias.wasm must give game.wasm,
        // not alias.wasm.
        const auto got = fileInFolder(top / "site", c.path);
        if (c.file) {
            ASSERT_TRUE(got.has_value()) << c.path;
            EXPECT_EQ(*got, site() / c.file) << c.path;
        } else {
            // The streamed text is evaluated only when the expectation fails, which is when got
            // holds a path to print.
            EXPECT_FALSE(got.has_value()) << c.path << " -> " << got->string();
        }
    }
}

// The last two rows are the fallback: an extension without a type of its own and a name without
// any extension both give application/octet-stream.
TEST(FolderFiles, TypesByExtension) {
    EXPECT_EQ(contentTypeFor("x/index.html"), "text/html; charset=utf-8");
    EXPECT_EQ(contentTypeFor("varento-slots.js"), "text/javascript; charset=utf-8");
    EXPECT_EQ(contentTypeFor("varento-slots.wasm"), "application/wasm");
    EXPECT_EQ(contentTypeFor("manifest.webmanifest"), "application/manifest+json");
    EXPECT_EQ(contentTypeFor("icon-192.png"), "image/png");
    EXPECT_EQ(contentTypeFor("tile.svg"), "image/svg+xml");
    EXPECT_EQ(contentTypeFor("spin.wav"), "audio/wav");
    EXPECT_EQ(contentTypeFor("DejaVuSans.ttf"), "font/ttf");
    EXPECT_EQ(contentTypeFor("varento-slots.data"), "application/octet-stream");
    EXPECT_EQ(contentTypeFor("README"), "application/octet-stream");
}

}  // namespace
}  // namespace vs
