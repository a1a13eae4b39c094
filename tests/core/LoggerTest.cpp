// The log of a running program: one stamped line per entry, and a file that
// stays small by moving itself aside.
#include "platform/core/Logger.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/EnvVar.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

TEST(LogLine, StampsTheLocalTimeWithItsOffsetFromUtc) {
    struct Case {
        const char* tz;
        const char* stamp;
    };
    // One day, one second and 5 ms after 1970-01-01T00:00:00Z.
    const auto when = std::chrono::system_clock::time_point(std::chrono::milliseconds(86'401'005));
    // POSIX zone strings count westwards, so IST-05:30 is ahead of UTC and BRT+03 behind it. One
    // second past midnight UTC is thus 21:00:01 of the day before in the last case, and the date
    // has to change with it.
    for (const Case& c : {Case{"UTC0", "1970-01-02T00:00:01.005+00:00"}, Case{"IST-05:30", "1970-01-02T05:30:01.005+05:30"},
                          Case{"BRT+03", "1970-01-01T21:00:01.005-03:00"}}) {
        test::EnvVar tz("TZ", c.tz);
        // The C library rereads TZ here; setting the variable alone need not change its idea of
        // local time.
        tzset();
        EXPECT_EQ(formatLogLine(when, LogLevel::Warning, "SqliteStore", "the text"),
                  std::string(c.stamp) + " warning SqliteStore: the text")
            << c.tz;
    }
    // The last EnvVar has gone out of scope by now, so the zone is read again for whatever runs
    // next.
    tzset();
    // Just the part after the stamp is looked for, as the stamp depends on the zone of the
    // machine.
    for (const LogLevel level : {LogLevel::Error, LogLevel::Warning, LogLevel::Info, LogLevel::Debug})
        EXPECT_NE(formatLogLine(when, level, "S", "t").find(std::string(" ") + levelName(level) + " S: t"),
                  std::string::npos);
}

class LogFileTest : public ::testing::Test {
protected:
    // Declared before path, which is built from it: members are initialised in order of
    // declaration.
    test::TempFolder folder{"vs-logfile"};
    const fs::path path = fs::path(folder.path()) / "game.log";

    // 30 bytes each, numbered.
    static std::string lineNo(int i) {
        // Adding 100 keeps the number at three digits, so the text is 9 characters, padded to 29
        // and closed by the line break. This holds for i from 0 to 899.
        std::string l = "line " + std::to_string(100 + i) + " ";
        return l + std::string(29 - l.size(), 'x') + "\n";
    }
};

TEST_F(LogFileTest, StaysUnderItsLimitAndKeepsTwoOlderFilesOfTheNewestLines) {
    std::string why;
    // The limit is 100 bytes with two older files kept. Three lines make 90 bytes and a fourth
    // would make 120, so the file moves aside before each fourth line.
    auto file = LogFile::open(path.string(), {100, 2}, why);
    ASSERT_TRUE(file) << why;
    for (int i = 0; i < 12; ++i) file->append(lineNo(i));
    file.reset();

    // Three lines to a file: 0-2, 3-5 and 6-8 went aside in turn, and 0-2 was dropped for 6-8.
    EXPECT_FALSE(fs::exists(path.string() + ".3"));
    std::string kept;
    // Going from the oldest file to the newest puts the lines back in the order they were written,
    // so the joined text can be compared directly.
    for (const std::string& name : {path.string() + ".2", path.string() + ".1", path.string()}) {
        ASSERT_TRUE(fs::exists(name)) << name;
        EXPECT_LE(fs::file_size(name), 100u) << name;
        EXPECT_EQ(test::fileMode(name), 0600u) << name;
        kept += test::fileBytes(name);
    }
    std::string newest;
    for (int i = 3; i < 12; ++i) newest += lineNo(i);
    EXPECT_EQ(kept, newest);
}

TEST_F(LogFileTest, AReopenedFileGoesOnFromItsSize) {
    std::string why;
    auto file = LogFile::open(path.string(), {100, 2}, why);
    ASSERT_TRUE(file) << why;
    file->append(lineNo(0));
    file->append(lineNo(1));
    // The new file is opened before the assignment lets go of the old one, so both earlier lines
    // must already be on disk to be counted.
    file = LogFile::open(path.string(), {100, 2}, why);
    ASSERT_TRUE(file) << why;
    file->append(lineNo(2));
    EXPECT_FALSE(fs::exists(path.string() + ".1"));
    // 60 bytes from before and 30 since make 90, and this line would reach 120. A count that began
    // at 0 on reopening would see only 60 and not move the file.
    file->append(lineNo(3));
    EXPECT_EQ(test::fileBytes(path.string() + ".1"), lineNo(0) + lineNo(1) + lineNo(2));
    EXPECT_EQ(test::fileBytes(path), lineNo(3));
}

// A log at a link, or at a second name of another file, is not appended to:
// the file behind it (the account's database, say) stays as it was.
TEST_F(LogFileTest, ALogThatIsALinkOrASecondNameIsNotAppendedTo) {
    const fs::path database = fs::path(folder.path()) / "properties.db";
    std::ofstream(database) << "the account";
    for (const bool symbolic : {true, false}) {
        fs::remove(path);
        if (symbolic)
            fs::create_symlink(database, path);
        else
            fs::create_hard_link(database, path);
        std::string why;
        EXPECT_FALSE(LogFile::open(path.string(), {}, why)) << symbolic;
        EXPECT_NE(why.find(path.string()), std::string::npos) << why;
        EXPECT_EQ(test::fileBytes(database), "the account") << symbolic;
    }
    // Rotation makes the new file as it opens one: a link planted meanwhile is refused too.
    fs::remove(path);
    std::string why;
    auto file = LogFile::open(path.string(), {40, 1}, why);
    ASSERT_TRUE(file) << why;
    file->append(lineNo(0));
    fs::remove(path);
    fs::create_symlink(database, path);
    file->append(lineNo(1));
    file->append(lineNo(2));
    EXPECT_EQ(test::fileBytes(database), "the account");
}

// A FIFO at the log's path is not opened to wait for a reader, nor written
// to when one is there: the log stays on stderr.
TEST_F(LogFileTest, AFifoAtTheLogsPathIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::string why;
    EXPECT_FALSE(LogFile::open(path.string(), {}, why));
    EXPECT_NE(why.find(path.string()), std::string::npos) << why;
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(LogFile::open(path.string(), {}, why));
    EXPECT_EQ(why, "the log file " + path.string() + " is not a file");
    ::close(reader);
}

TEST_F(LogFileTest, TheLoggerWritesEachEntryToItsFileAndRefusesAFolder) {
    Logger log(false);
    std::string why;
    // A refused path leaves no file set, and the reason names the path.
    EXPECT_FALSE(log.openFile(folder.path(), why));
    EXPECT_NE(why.find(folder.path()), std::string::npos) << why;
    EXPECT_TRUE(log.filePath().empty());

    ASSERT_TRUE(log.openFile(path.string(), why)) << why;
    EXPECT_EQ(log.filePath(), path.string());
    log.error("AccountSaver", "the account could not be saved: disk full");
    log.debug("Log", "second");
    // The logger still has the file open, so each entry must have been written out by the time its
    // call returns.
    const std::string text = test::fileBytes(path);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 2u) << text;
    // The stamp holds the present time and cannot be compared, but its width is fixed at 29
    // characters, so it is cut off by length.
    const std::size_t stamp = std::string("1970-01-02T00:00:01.005+00:00").size();
    EXPECT_EQ(lines[0].substr(stamp), " error AccountSaver: the account could not be saved: disk full");
    EXPECT_EQ(lines[1].substr(stamp), " debug Log: second");
}

}  // namespace
}  // namespace vs
