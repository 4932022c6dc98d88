/*
 * Checks where the program keeps its state for different values of XDG_STATE_HOME. Each case sets
 * the variable through a scope object, asks for the state folder and compares it with the expected
 * base plus the program's file name. The environment belongs to the whole process, so the scope
 * must outlive the call and restore the old value afterwards.
 */
#include "settings/settings_file.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets XDG_STATE_HOME (or unsets it) for one case and puts the old value back.
class StateHomeScope {
public:
    explicit StateHomeScope(const char* value) {
        // Copied at once, because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv("XDG_STATE_HOME"))
            m_old = old;
        if (value)
            setenv("XDG_STATE_HOME", value, 1);
        else
            unsetenv("XDG_STATE_HOME");
    }
    ~StateHomeScope() {
        if (m_old)
            setenv("XDG_STATE_HOME", m_old->c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
    }
    StateHomeScope(const StateHomeScope&) = delete;
    StateHomeScope& operator=(const StateHomeScope&) = delete;

private:
    // Empty means the variable was not set, which differs from set to an empty text.
    std::optional<std::string> m_old;
};

struct StateCase {
    // Null unsets the variable.
    const char* stateHome;
    // Empty: the home folder's .local/state.
    const char* expectedBase;
};

class StateFolderTest : public testing::TestWithParam<StateCase> {};

TEST_P(StateFolderTest, FollowsXdgStateHomeOnlyWhenAbsolute) {
    const StateHomeScope scope(GetParam().stateHome);
    const QString base = *GetParam().expectedBase
                             ? QString::fromUtf8(GetParam().expectedBase)
                             : QDir::homePath() + QLatin1String("/.local/state");
    EXPECT_EQ(
        wdx::settings::SettingsFile::stateFolder().toStdString(),
        (base + QLatin1Char('/') + wdx::settings::SettingsFile::programFileName()).toStdString());
}

// A relative, an empty and an unset value all fall back to the home folder.
INSTANTIATE_TEST_SUITE_P(Cases, StateFolderTest,
                         testing::Values(StateCase{"/tmp/wardex-state", "/tmp/wardex-state"},
                                         StateCase{"relative/state", ""}, StateCase{"", ""},
                                         StateCase{nullptr, ""}));

} // namespace
