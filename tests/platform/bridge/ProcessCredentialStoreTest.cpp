/*
 * Checks the store that keeps credentials in process memory, first on its own and then as the
 * choice openCredentialStore makes when no session bus answers. The second test points the home,
 * data, runtime and working folders into one temporary folder, saves, reads and erases a secret,
 * and then searches the captured log and that folder for it.
 */
#include "platform/bridge/ProcessCredentialStore.h"

#include "SecretScan.h"
#include "platform/bridge/CredentialStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

TEST(ProcessCredentialStore, KeepsOneSecretPerAccountUntilErased) {
    bridge::ProcessCredentialStore store;
    EXPECT_EQ(store.load("guest"), std::nullopt);
    EXPECT_TRUE(store.store("guest", "first"));
    EXPECT_TRUE(store.store("guest", "second"));
    // The explicit length of 8 (4 + 1 + 3) carries the text past the embedded nul; built from the
    // bare literal it would end after "with".
    EXPECT_TRUE(store.store("bound", std::string("with\0nul", 8)));
    EXPECT_TRUE(store.store("empty", ""));

    EXPECT_EQ(store.load("guest"), "second");
    EXPECT_EQ(store.load("bound"), std::string("with\0nul", 8));
    EXPECT_EQ(store.load("empty"), "");
    EXPECT_TRUE(store.erase("guest"));
    // Erasing an account that is already gone still reports success.
    EXPECT_TRUE(store.erase("guest"));
    EXPECT_EQ(store.load("guest"), std::nullopt);
    EXPECT_EQ(store.load("bound"), std::string("with\0nul", 8));
    EXPECT_EQ(bridge::ProcessCredentialStore().load("bound"), std::nullopt); // nothing outlives the store
}

// Without a session bus the store keeps the secret for the process and writes it nowhere: not
// into the log, not into any file of the home, data or working folder.
TEST(CredentialStore, FallsBackToTheProcessWithoutASecretServiceAndWritesNothing) {
    test::TempDir home;
    const auto previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(home.path());
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.path().c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (home / "no-bus").string()).c_str(), 1);
    unsetenv("DISPLAY");
    const std::string secret = "pw-4f1c9e-only-here";

    test::LogCapture log;
    auto store = bridge::openCredentialStore();
    ASSERT_EQ(store->backend(), bridge::CredentialBackend::ProcessOnly);
    EXPECT_TRUE(log.contains("credential store: kept for this process only"));
    EXPECT_TRUE(store->store("player01", secret));
    EXPECT_EQ(store->load("player01"), secret);
    EXPECT_TRUE(store->erase("player01"));
    // The store is destroyed before the search, so anything written during its destruction would
    // be found too.
    store.reset();

    EXPECT_FALSE(test::anyLineHolds(log.lines(), secret));
    EXPECT_TRUE(test::filesHolding(home.path(), secret).empty());
    // The working folder belongs to the whole process, so later tests would otherwise run in this
    // one's folder.
    std::filesystem::current_path(previousFolder);
}

} // namespace
