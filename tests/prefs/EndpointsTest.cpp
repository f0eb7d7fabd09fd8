// SPDX-FileCopyrightText: 2026 The Burnwick developers
// SPDX-License-Identifier: MIT
#include "prefs/Endpoints.h"

#include "platform/linux/defaults/JsonUserDefaults.h"
#include "prefs/SettingsFile.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace burnwick {
namespace {

/// Loads the endpoints from a store with one setting.
Endpoints endpointsWith(const char *key, const QByteArray &json) {
    const test::SettingsFile file;
    file.write(QByteArray("{\"") + key + "\":" + json + '}');
    return Endpoints::load(JsonUserDefaults(file.path));
}

TEST(Endpoints, TheStoreOverridesTheDefaults) {
    const std::pair<const char *, const char *> rows[] = {
        {"https://proxy.example:8443/claude/", "https://proxy.example:8443/claude/api/oauth/usage"},
        {"https://proxy.example/a%2Fb", "https://proxy.example/a%2Fb/api/oauth/usage"},
        {"HTTPS://proxy.example", "https://proxy.example/api/oauth/usage"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/api/oauth/usage"},
        {"http://[::1]:8080", "http://[::1]:8080/api/oauth/usage"},
        {"http://LOCALHOST:1", "http://localhost:1/api/oauth/usage"},
    };
    const test::LogCapture log;
    for (const auto &[base, usageURL] : rows)
        EXPECT_EQ(endpointsWith("apiBaseURL", QByteArray("\"") + base + '"').usageURL().toEncoded(),
                  usageURL);
    EXPECT_EQ(endpointsWith("loginURL", R"("https://login.example/?a=b#c")").loginURL.toEncoded(),
              "https://login.example/?a=b#c");
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(Endpoints, AnUnsafeBaseURLIsIgnoredAndLoggedWithoutItsText) {
    const auto usual = endpointsWith("other", "1").apiBaseURL;
    for (const char *json :
         {R"("")", R"("api.anthropic.com")", R"("https://")", R"("http://api.anthropic.com")",
          R"("http://localhost.evil.example")", R"("http://127.0.0.1.evil.example")", R"("http://0.0.0.0")",
          R"("http://[::ffff:127.0.0.1]")", R"("ftp://127.0.0.1")", R"("javascript:alert")",
          R"("https://user:secret@api.example")", R"("https://@api.example")",
          R"("https://api.example?secret=1")", R"("https://api.example/#a")", R"("https://api example")", "5",
          "null", R"({"secret":"https://a.b"})"}) {
        const test::LogCapture log;
        EXPECT_EQ(endpointsWith("apiBaseURL", json).apiBaseURL, usual) << json;
        ASSERT_EQ(log.lines().size(), 1) << json;
        EXPECT_TRUE(log.lines().first().contains(QStringLiteral("apiBaseURL")));
        EXPECT_FALSE(log.lines().first().contains(QStringLiteral("secret")));
    }
}

} // namespace
} // namespace burnwick
