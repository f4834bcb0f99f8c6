#pragma once
// What the settings dialog tests share: the running bot's parts over a temporary program
// directory with a real settings store and real lists, and the recording view, whose scripts
// answer the questions.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "commands/RequirementKeys.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "moderation/Lists.h"
#include "platform/SecretBox.h"
#include "support/NullActions.h"
#include "support/RecordingView.h"
#include "support/TempDir.h"
#include "ui/Actions.h"
#include "ui/Appearance.h"
#include "output/Output.h"
#include "ui/qt/Encoding.h"
#include "session/Controls.h"
#include "ui/qt/SessionParts.h"

namespace dialogtest {

// A stand-in for the account-bound protection: visibly not the plain text.
class MarkingSecretBox : public platform::SecretBox {
public:
    std::optional<std::string> seal(const std::string& plain) override {
        std::string s = plain;
        for (char& c : s) c = static_cast<char>(c ^ 0x20);
        return "sealed:" + s;
    }
    std::optional<std::string> open(const std::string& sealed) override {
        std::string s = sealed.substr(7);
        for (char& c : s) c = static_cast<char>(c ^ 0x20);
        return s;
    }
    bool isSealed(const std::string& stored) const override { return stored.rfind("sealed:", 0) == 0; }
};

class CountingActions : public fake::NullActions {
public:
    void RefreshSettings() override { ++refreshes; }

    int refreshes = 0;
};

class DialogTest : public ::testing::Test {
protected:
    // The value stored under a key, without the read warning.
    std::string stored(const char* section, const char* key) {
        return settings.ReadQuiet(section, key, settings::kLongRead);
    }
    // The line edit with this object name inside a widget.
    static QLineEdit* box(QObject* in, const char* name) {
        auto* e = in->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(e, nullptr) << name;
        return e;
    }
    static void type(QLineEdit* e, const std::string& s) { e->setText(ui::qt::FromCp1252(s)); }
    static std::string text(const QLineEdit* e) { return ui::qt::ToCp1252(e->text()); }

    fake::TempDir dir;
    fake::RecordingView view;
    std::vector<std::string> warnings;
    settings::SettingsStore settings{dir.file("Options.ini"), [this](const std::string& w) { warnings.push_back(w); }};
    settings::Options options;
    settings::OptionsWriter optionsWriter{settings, options};
    std::string botName;
    output::Output out{view, botName};
    moderation::Lists lists{dir.path(), out};
    settings::CommandRequirements reqs;
    ui::Appearance appearance{view, view, settings};
    CountingActions actions;
    session::LocalControls controls{settings, optionsWriter, lists, reqs};
    ui::qt::SessionParts parts{controls, &appearance, actions, view};
    // "title|text" of every message box shown.
    std::vector<std::string> boxes() const {
        std::vector<std::string> shown;
        for (const auto& m : view.messages) shown.push_back(m.title + "|" + m.text);
        return shown;
    }
};

}  // namespace dialogtest
