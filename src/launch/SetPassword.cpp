/*
 * Reads a password, then stores it through SettingsStore in the program directory's Options.ini.
 * Input is checked first, so an empty password ends the run before the store is opened.
 */
#include "launch/SetPassword.h"

#include "platform/Files.h"
#include "platform/posix/SecretInput.h"
#include "platform/posix/SodiumSecretBox.h"
#include "settings/DefaultOptions.h"
#include "settings/SettingsStore.h"
#include "text/Cp1252.h"

namespace launch {

int SetPassword(const std::string& programDir, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> typed = platform::posix::ReadSecretLine("Password: ");
    if (!typed || typed->empty()) {
        err << "felkbotd: no password on standard input; nothing was stored\n";
        return 1;
    }
    const std::string ini = platform::JoinPath(programDir, "Options.ini");
    std::string problem;
    // The callbacks write to problem by reference, so it is declared before the store and outlives
    // it. A later message replaces an earlier one.
    settings::SettingsStore store(ini, [&problem](const std::string& text) { problem = text; });
    store.setReport([&problem](const std::string& text) { problem = text; });
    store.CreateIfMissing(settings::DefaultOptionsIni());
    platform::SodiumSecretBox box;
    store.setSecretBox(&box, {});
    // The file holds Windows-1252 text, as the Options dialog writes it.
    if (!store.WritePassword(text::Utf8ToCp1252(*typed)) || !store.Flush()) {
        err << "felkbotd: the password could not be stored in " << ini << ": " << problem << "\n";
        return 1;
    }
    out << "felkbotd: the password is stored sealed in " << ini << " (key: " << box.keyFile() << ")\n";
    return 0;
}

}  // namespace launch
