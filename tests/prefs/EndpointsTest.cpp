// SPDX-FileCopyrightText: 2026 The Burnwick developers
// SPDX-License-Identifier: MIT
#include "prefs/Endpoints.h"

#include "prefs/SettingsFile.h"
#include "prefs/UserDefaults.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace burnwick {
namespace {

const QString apiKey = QStringLiteral("apiBaseURL");
const QString loginKey = QStringLiteral("loginURL");

class EndpointsTest : public testing::Test {
protected:
    test::SettingsFile m_file;
    UserDefaults m_defaults{m_file.path};
};

TEST_F(EndpointsTest, TheBuildDefinesTheDefaults) {
    const test::LogCapture log;
    const auto endpoints = Endpoints::load(m_defaults);
    EXPECT_EQ(endpoints.usageURL(), QUrl(QStringLiteral("https://api.anthropic.com/api/oauth/usage")));
    EXPECT_EQ(endpoints.tokenURL(), QUrl(QStringLiteral("https://api.anthropic.com/api/oauth/token")));
    EXPECT_EQ(endpoints.statusComponentsURL(),
              QUrl(QStringLiteral("https://status.claude.com/api/v2/components.json")));
    EXPECT_EQ(endpoints.loginURL, QUrl(QStringLiteral("https://claude.ai/login")));
    EXPECT_EQ(endpoints.productBaseURL, QUrl(QStringLiteral("https://burnwick.example")));
    EXPECT_EQ(endpoints.feedbackURL, QUrl(QStringLiteral("https://burnwick.example/feedback")));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(EndpointsTest, TheStoreOverridesTheDefaults) {
    const struct {
        const char *base;
        const char *usageURL;
    } rows[] = {
        {"https://proxy.example:8443/claude/", "https://proxy.example:8443/claude/api/oauth/usage"},
        {"https://proxy.example/a%2Fb", "https://proxy.example/a%2Fb/api/oauth/usage"},
        {"HTTPS://proxy.example", "https://proxy.example/api/oauth/usage"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/api/oauth/usage"},
        {"http://[::1]:8080", "http://[::1]:8080/api/oauth/usage"},
        {"http://LOCALHOST:1", "http://localhost:1/api/oauth/usage"},
    };
    const test::LogCapture log;
    for (const auto &row : rows) {
        m_defaults.set(apiKey, QString::fromUtf8(row.base));
        EXPECT_EQ(Endpoints::load(m_defaults).usageURL().toEncoded(), row.usageURL);
    }
    const auto page = QStringLiteral("https://login.example/?a=b#c");
    m_defaults.set(loginKey, page);
    EXPECT_EQ(Endpoints::load(m_defaults).loginURL.toString(), page);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(EndpointsTest, NoTokenGoesToAnAddressThatIsNotSafe) {
    const auto usual = Endpoints::load(m_defaults).apiBaseURL;
    for (const char *base :
         {"", "api.anthropic.com", "https://", "http://api.anthropic.com", "http://localhost.evil.example",
          "http://127.0.0.1.evil.example", "http://0.0.0.0", "http://[::ffff:127.0.0.1]", "ftp://127.0.0.1",
          "javascript:alert(1)", "https://user:secret@api.example", "https://@api.example",
          "https://api.example?secret=1", "https://api.example/#a", "https://api example"}) {
        m_defaults.set(apiKey, QString::fromUtf8(base));
        const test::LogCapture log;
        EXPECT_EQ(Endpoints::load(m_defaults).apiBaseURL, usual) << base;
        ASSERT_EQ(log.lines().size(), 1) << base;
        EXPECT_TRUE(log.lines().first().contains(apiKey));
        EXPECT_FALSE(log.lines().first().contains(QStringLiteral("secret")));
    }
}

TEST_F(EndpointsTest, ValuesOfAnotherTypeAreIgnoredAndLogged) {
    const auto usual = Endpoints::load(m_defaults).apiBaseURL;
    for (const char *value : {"5", "null", R"({"secret":"https://a.b"})"}) {
        m_file.write(QByteArray(R"({"apiBaseURL":)") + value + "}");
        const UserDefaults defaults(m_file.path);
        const test::LogCapture log;
        EXPECT_EQ(Endpoints::load(defaults).apiBaseURL, usual) << value;
        ASSERT_EQ(log.lines().size(), 1) << value;
        EXPECT_EQ(log.lines().first(), QStringLiteral("The setting apiBaseURL is ignored: it is no text"));
    }
}

} // namespace
} // namespace burnwick
