// One run at a time on a data folder: a second run of the game or of the
// scenario tool on a folder in use stops at once with exit status 1 and says
// why, and the store stays as the first run keeps it. A killed run leaves no
// lock behind.
#include "platform/os/DataDirLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "support/ChildProgram.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

const std::string kScenarioTool = std::string(VS_TOOLS_DIR) + "/varento-scenario";
// The folder's path follows directly after this text. The tests compare it with the program's own
// message, so the two wordings must change together.
const std::string kBusy = "another copy of the game is already running on the data folder ";

// Maps file names to their full contents, so comparing two of these maps finds a file that was
// added, removed or changed.
std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[e.path().filename().string()] = bytes.str();
    }
    return files;
}

// Locks are tried in three ways: by objects in this process, by a forked holder, and by real runs
// of the game and the scenario tool on the same dataDir.
class DataDirLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root.empty());
        // The lock does not make missing folders, as the first test shows, so the folder has to be
        // there beforehand.
        fs::create_directories(dataDir);
    }
    void TearDown() override { releaseHolder(); }

    // Another process takes the folder's lock and keeps it until killed.
    void startHolder() {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // The child takes the lock and reports through the pipe, since a failed assertion in it
        // would not reach this process's test result.
        holder = fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            close(ready[0]);
            DataDirLock lock(dataDir.string());
            const char c = lock.held() ? 'y' : 'n';
            (void)!write(ready[1], &c, 1);
            // The child must not return from here, or it would go on running the tests as a second
            // copy. Its lock object is therefore not destroyed, and the lock lasts until the
            // process is killed.
            for (;;) pause();
        }
        // With the parent's copy of the write end closed, the read below returns 0 if the child
        // dies early instead of blocking for good.
        close(ready[1]);
        char c = 0;
        // Waits until the child has tried the lock, so the folder is in use once startHolder()
        // returns.
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        ASSERT_EQ(c, 'y');
    }
    // May be called twice, by a test and again by TearDown, because holder is -1 after the first
    // time. Waiting for the killed process makes sure its lock is gone on return.
    void releaseHolder() {
        if (holder <= 0) return;
        kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);
        holder = -1;
    }

    test::ProgramRun scenario(const std::string& script) {
        // The script lies in root, outside dataDir, so writing it does not show up when the
        // folder's files are compared.
        const fs::path path = root / "script.scn";
        std::ofstream(path) << script;
        return test::runProgram({kScenarioTool, path.string(), "--data", dataDir.string(), "--out", root.string()});
    }

    test::TempFolder folder{"vs-lock"};
    const fs::path root = folder.path();
    // The folder the game resolves for XDG_DATA_HOME=root/xdg.
    const fs::path dataDir = root / "xdg" / "Varento" / "VarentoSlots";
    pid_t holder = -1;
};

TEST_F(DataDirLockTest, ASecondLockOnTheFolderIsRefusedUntilTheFirstIsGone) {
    // Held in an optional so that reset() can release the lock in the middle of the test.
    std::optional<DataDirLock> first(std::in_place, dataDir.string());
    ASSERT_TRUE(first->held()) << first->error();
    DataDirLock second(dataDir.string());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.busy());
    EXPECT_EQ(second.error(), kBusy + dataDir.string());
    first.reset();
    DataDirLock third(dataDir.string());
    EXPECT_TRUE(third.held()) << third.error();

    // The parent folder is missing, so the lock file cannot be opened. That is a failure but not a
    // folder in use, and busy() has to tell the two apart.
    DataDirLock nowhere((root / "plain-file-missing" / "sub").string());
    EXPECT_FALSE(nowhere.held());
    EXPECT_FALSE(nowhere.busy());
    EXPECT_NE(nowhere.error().find("cannot open the lock file"), std::string::npos) << nowhere.error();
}

// Two folders whose database is one file are one account, whichever way the
// file is reached: a link to it or a second name of it.
TEST_F(DataDirLockTest, TwoFoldersOnOneDatabaseFileAreOneAccount) {
    const fs::path other = root / "other";
    const fs::path hardLinked = root / "hard";
    fs::create_directories(other);
    fs::create_directories(hardLinked);
    std::optional<DataDirLock> first(std::in_place, dataDir.string());
    ASSERT_TRUE(first->held()) << first->error();
    const fs::path database = dataDir / DataDirLock::DATABASE_NAME;
    EXPECT_FALSE(fs::exists(database)) << "no account is made before the game opens one";
    // A step of its own after the folder's lock: it creates the database file, which the links
    // below need as their target.
    ASSERT_TRUE(first->lockDatabase());
    ASSERT_TRUE(fs::is_regular_file(database)) << "the lock makes the database it keeps";
    fs::create_symlink(database, other / DataDirLock::DATABASE_NAME);
    fs::create_hard_link(database, hardLinked / DataDirLock::DATABASE_NAME);

    // A symbolic link can be resolved to the first path, but a hard link is an equal second name,
    // so comparing resolved paths would miss it.
    for (const fs::path& dir : {other, hardLinked}) {
        DataDirLock second(dir.string());
        EXPECT_FALSE(second.held()) << dir;
        EXPECT_TRUE(second.busy()) << dir;
        EXPECT_EQ(second.error(), "another copy of the game is already running on the database " +
                                      (dir / DataDirLock::DATABASE_NAME).string() +
                                      " (another data folder leads to the same file)");
    }
    // The refused copy let go of its folder's own lock too.
    {
        first.reset();
        // Works only if the refused attempt above released this folder. The lock taken through the
        // link then keeps out the original folder, although no one holds that folder's own lock.
        DataDirLock viaLink(other.string());
        EXPECT_TRUE(viaLink.held()) << viaLink.error();
        DataDirLock original(dataDir.string());
        EXPECT_FALSE(original.held());
        EXPECT_TRUE(original.busy());
    }
    // Something other than a file at the database's name is the store's to report.
    fs::remove(hardLinked / DataDirLock::DATABASE_NAME);
    // Removing the hard link left the database itself in place, and a folder now stands at its
    // name. The lock must still be granted there.
    fs::create_directory(hardLinked / DataDirLock::DATABASE_NAME);
    DataDirLock noFile(hardLinked.string());
    EXPECT_TRUE(noFile.held()) << noFile.error();
}

TEST_F(DataDirLockTest, ASecondRunOnAFolderInUseStopsAndLeavesTheStoreAsItWas) {
    if (access(kScenarioTool.c_str(), X_OK) != 0 || access(VS_GAME_EXE, X_OK) != 0)
        GTEST_SKIP() << "the game and varento-scenario are not built";
    const std::string record = "12345#20085.5#1700000000#2";
    // This run creates the store and has ended by the time the snapshot below is taken, so the
    // files are at rest.
    ASSERT_EQ(scenario("store terminal_data " + record + "\nstore notifications_data 1101\nwait 100\n").exitStatus, 0);
    const auto before = filesIn(dataDir);
    ASSERT_TRUE(before.contains("properties.db"));

    startHolder();
    const test::ProgramRun game = test::runProgram(
        {VS_GAME_EXE},
        {{"XDG_DATA_HOME", (root / "xdg").string()}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
         {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
    // A timeout would mean that the game went on running instead of stopping at the lock.
    ASSERT_FALSE(game.timedOut) << "the game's second start did not stop";
    EXPECT_EQ(game.exitStatus, 1) << game.output;
    EXPECT_NE(game.output.find("Varento Slots could not start: " + kBusy + dataDir.string()), std::string::npos)
        << game.output;

    // The script would overwrite the record and then confirm the new value, so it would exit with
    // 0 if the tool got past the lock.
    const test::ProgramRun tool = scenario("store terminal_data 1#1#1#1\nexpect-stored terminal_data 1#1#1#1\n");
    EXPECT_EQ(tool.exitStatus, 1) << tool.output;
    EXPECT_NE(tool.output.find(kBusy), std::string::npos) << tool.output;
    EXPECT_EQ(filesIn(dataDir), before) << "a refused run touched the store";

    // A second folder whose database is a link to this one's is the same account.
    const fs::path other = root / "other";
    fs::create_directories(other);
    // The link gives this folder a lock file of its own but the same database, so the refusal has
    // to come from the database's lock.
    fs::create_symlink(dataDir / DataDirLock::DATABASE_NAME, other / DataDirLock::DATABASE_NAME);
    const fs::path otherScript = root / "other.scn";
    std::ofstream(otherScript) << "store terminal_data 1#1#1#1\n";
    const test::ProgramRun linked =
        test::runProgram({kScenarioTool, otherScript.string(), "--data", other.string(), "--out", root.string()});
    EXPECT_EQ(linked.exitStatus, 1) << linked.output;
    EXPECT_NE(linked.output.find("another copy of the game is already running on the database " +
                                 (other / DataDirLock::DATABASE_NAME).string()),
              std::string::npos)
        << linked.output;
    EXPECT_EQ(filesIn(dataDir), before) << "a refused run through a link touched the store";

    // A killed holder leaves the folder free, with the record as it was.
    releaseHolder();
    // Expects the value from the first run, which also shows that neither refused script stored
    // its 1#1#1#1.
    const test::ProgramRun after = scenario("expect-stored terminal_data " + record + "\n");
    EXPECT_EQ(after.exitStatus, 0) << after.output;
}

TEST_F(DataDirLockTest, TheGameStopsWithoutADataFolder) {
    if (access(VS_GAME_EXE, X_OK) != 0) GTEST_SKIP() << "the game is not built";
    // The XDG rules have a relative XDG_DATA_HOME ignored, and without HOME there is no default
    // folder to fall back on, so the game has nowhere to keep its data.
    const test::ProgramRun game = test::runProgram(
        {VS_GAME_EXE}, {{"XDG_DATA_HOME", "relative"}, {"HOME", std::nullopt}, {"DISPLAY", std::nullopt},
                        {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "offscreen"}});
    ASSERT_FALSE(game.timedOut);
    EXPECT_EQ(game.exitStatus, 1) << game.output;
    EXPECT_NE(game.output.find("Varento Slots could not start: no folder for the game's data: "), std::string::npos)
        << game.output;
    EXPECT_FALSE(fs::exists("relative")) << "a folder was made below the working folder";
}

}  // namespace
}  // namespace vs
