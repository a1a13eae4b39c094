/*
 * Installs services with the time server address left unset, checks the default, then uninstalls
 * them again.
 */
#include <gtest/gtest.h>

#include "platform/core/Services.h"

TEST(Services, InstallFillsTheDefaultTimeServerAddress) {
    vs::Services s;
    vs::Services::install(s);
    EXPECT_TRUE(vs::Services::installed());
    EXPECT_EQ(vs::Services::get().timeServerUrl, VS_TIME_SERVER_URL);
    vs::Services::uninstall();
    EXPECT_FALSE(vs::Services::installed());
}
