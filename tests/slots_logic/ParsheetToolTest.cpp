// The par-sheet tool: reproducible figures for a seed and thread count, and a
// simulated return that agrees with the computed one.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace {

std::string run(const std::string& args) {
    const std::string cmd = std::string(VS_TOOLS_DIR) + "/varento-parsheet " + args + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
    pclose(p);
    return out;
}

double field(const std::string& json, const std::string& key) {
    const std::regex re("\"" + key + "\":([-0-9.e+]+)");
    std::smatch m;
    if (!std::regex_search(json, m, re)) return -1e300;
    return std::stod(m[1]);
}

std::string withoutSpeed(const std::string& json) {
    return std::regex_replace(json, std::regex(",\"spins_per_second\":[0-9.]+"), "");
}

class ParsheetTool : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(VS_TOOLS_DIR) + "/varento-parsheet"))
            GTEST_SKIP() << "build the varento-parsheet target first";
    }
};

TEST_F(ParsheetTool, SameSeedAndThreadsGiveTheSameFigures) {
    const std::string a = run("brasko 40000 --seed 9 --threads 3 --json");
    const std::string b = run("brasko 40000 --seed 9 --threads 3 --json");
    ASSERT_NE(a.find("\"game\":\"brasko\""), std::string::npos) << a;
    EXPECT_EQ(withoutSpeed(a), withoutSpeed(b));
    EXPECT_NE(withoutSpeed(a), withoutSpeed(run("brasko 40000 --seed 10 --threads 3 --json")));
}

TEST_F(ParsheetTool, SimulatedReturnAgreesWithTheComputedOne) {
    const std::string j = run("brasko 200000 --seed 3 --threads 4 --pool unlimited --json");
    const double rtp = field(j, "rtp"), ci = field(j, "rtp_ci95"), exact = field(j, "rtp_exact");
    ASSERT_GT(ci, 0) << j;
    EXPECT_NEAR(rtp, exact, 4 * ci) << j;
    EXPECT_NEAR(field(j, "forced_nowin_share"), 26.0 / 121, 0.01) << j;
    EXPECT_EQ(field(j, "spins"), 200000) << j;
}

TEST_F(ParsheetTool, RejectsUnknownGamesAndBadNumbers) {
    EXPECT_NE(run("nosuchgame 10").find("unknown game"), std::string::npos);
    EXPECT_NE(run("lumarel -5").find("SPINS"), std::string::npos);
    EXPECT_NE(run("lumarel 10 --pool lots").find("--pool"), std::string::npos);
}

}  // namespace
