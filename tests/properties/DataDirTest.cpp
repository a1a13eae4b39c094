// Where the database file lives on this machine.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/sdl/DataDir.h"

namespace vs {
namespace {

TEST(DataDirTest, IsAnExistingPerUserFolderUnderTheDataHome) {
    char tmpl[] = "/tmp/vs-datadir-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const char* old = getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", tmpl, 1);

    const std::string dir = defaultDataDir();
    EXPECT_EQ(dir.rfind(tmpl, 0), 0u) << dir;
    EXPECT_NE(dir.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << dir;

    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::remove_all(tmpl);
}

}  // namespace
}  // namespace vs
