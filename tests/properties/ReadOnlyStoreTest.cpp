// A database file that is read-only when the game opens it, and becomes
// writable while the game runs: the next save is stored, without a restart.
// Root ignores permissions, so the file is made immutable (chattr +i).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/RealStoreTest.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

bool chattr(const std::string& flag, const std::string& path) {
    return std::system(("chattr " + flag + " '" + path + "' 2>/dev/null").c_str()) == 0;
}

class ReadOnlyStoreTest : public test::RealStoreTest {
public:
    void TearDown() override {
        chattr("-i", path());
        RealStoreTest::TearDown();
    }
    std::string path() const { return folder.path() + "/properties.db"; }
    StoreCompletion save(const std::string& record) {
        StoreBatch b;
        b.rows = {{"terminal_data", record}};
        return writeRows(b);
    }
    test::TempFolder folder{"vs-readonly-"};
};

TEST_F(ReadOnlyStoreTest, AFileThatBecomesWritableTakesTheNextSave) {
    openStore(path());
    ASSERT_TRUE(save("7777#20000#-1#-1").ok);
    store.reset();
    if (!chattr("+i", path())) GTEST_SKIP() << "chattr +i is not available on this file system";

    openStore(path());
    EXPECT_TRUE(log.contains("is read-only; saves will fail"));
    EXPECT_FALSE(save("7732#20000#-1#-1").ok);
    log.clear();
    EXPECT_FALSE(save("7732#20000#-1#-1").ok) << "still read-only";
    EXPECT_FALSE(log.contains("is read-only")) << "said once, not at every try";

    ASSERT_TRUE(chattr("-i", path()));
    const StoreCompletion again = save("7732#20000#-1#-1");
    EXPECT_TRUE(again.ok) << again.error;
    EXPECT_TRUE(log.contains("can be written again"));
    EXPECT_EQ(await([&](auto done) { store->read("terminal_data", done); }).value, "7732#20000#-1#-1");
    store.reset();
    openStore(path());
    EXPECT_EQ(await([&](auto done) { store->read("terminal_data", done); }).value, "7732#20000#-1#-1");
}

}  // namespace
}  // namespace vs
