// Runs under a private session bus with its own keyring daemon (secret_service_under_dbus.sh),
// whose files live in the temporary $HOME the script made.

#include "platform/bridge/SecretServiceStore.h"

#include "SecretScan.h"
#include "platform/bridge/CredentialStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

TEST(SecretServiceStore, KeepsTheSecretInTheServiceAcrossStoresAndNowhereInPlainText) {
    const std::string secret = "pw-7a2d5b-in-the-keyring";
    test::LogCapture log;
    auto store = bridge::openCredentialStore();
    ASSERT_EQ(store->backend(), bridge::CredentialBackend::SecretService);
    EXPECT_TRUE(log.contains("credential store: the desktop's secret service"));

    EXPECT_EQ(store->load("player01"), std::nullopt);
    EXPECT_TRUE(store->store("player01", "replaced-later"));
    EXPECT_TRUE(store->store("player01", secret));
    EXPECT_TRUE(store->store("player02", "other"));
    store.reset();

    // A store opened afterwards reads what the service kept.
    auto reopened = bridge::SecretServiceStore::connect();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->load("player01"), secret);
    EXPECT_EQ(reopened->load("player02"), "other");
    EXPECT_EQ(reopened->load("player03"), std::nullopt);
    EXPECT_FALSE(test::anyLineHolds(log.lines(), secret));
    EXPECT_TRUE(test::filesHolding(getenv("HOME"), secret).empty());

    EXPECT_TRUE(reopened->erase("player01"));
    EXPECT_TRUE(reopened->erase("player01"));
    EXPECT_EQ(reopened->load("player01"), std::nullopt);
    EXPECT_EQ(reopened->load("player02"), "other");
}

} // namespace
