// The sealed password's decoding: libsodium's secret box under a key file of the fuzzing
// process's own. Byte 0 picks the case, the rest is the text:
//   0  a stored value "sealed:" + text is opened: nothing may crash; what opens has the length
//      the box allows
//   1  the text is sealed and opened again: the same text comes back
//   2  the text (less its first byte) is sealed and one byte of the stored form is changed (at
//      the place byte 1 gives): it opens to the same text or not at all, never to another
//   3  the text is Options.ini as the settings store reads it, its password opened: a value in
//      the sealed form that this key did not seal never opens, and is never taken as it stands
#include <cstdint>
#include <optional>
#include <string>

#include "Check.h"
#include "platform/posix/SodiumSecretBox.h"
#include "settings/SettingsStore.h"
#include "support/TempDir.cpp"
#include "support/TempDir.h"

namespace {

constexpr std::string_view kMarker = platform::SodiumSecretBox::kMarker;
constexpr std::size_t kBoxBytes = 24 + 16;  // nonce and authenticator

fake::TempDir& Dir() {
    static fake::TempDir dir;
    return dir;
}

platform::SodiumSecretBox& Box() {
    static platform::SodiumSecretBox box(Dir().file("secret.key"));
    return box;
}

void OpenStored(const std::string& text) {
    const std::string stored = std::string(kMarker) + text;
    FUZZ_CHECK(Box().isSealed(stored));
    const std::optional<std::string> plain = Box().open(stored);
    if (plain) FUZZ_CHECK(text.size() * 3 / 4 >= kBoxBytes + plain->size());
}

void RoundTrip(const std::string& text) {
    const std::optional<std::string> sealed = Box().seal(text);
    FUZZ_CHECK(sealed && Box().isSealed(*sealed));
    FUZZ_CHECK(sealed->find(text) == std::string::npos || text.size() < 8);
    FUZZ_CHECK(Box().open(*sealed) == text);
}

void Tampered(const std::string& text) {
    if (text.empty()) return;
    const std::string plain = text.substr(1);
    std::optional<std::string> sealed = Box().seal(plain);
    FUZZ_CHECK(sealed.has_value());
    const std::size_t at = kMarker.size() + static_cast<unsigned char>(text[0]) % (sealed->size() - kMarker.size());
    (*sealed)[at] = static_cast<char>((*sealed)[at] ^ (1 + (text[0] & 0x3F)));
    const std::optional<std::string> opened = Box().open(*sealed);
    FUZZ_CHECK(!opened || *opened == plain);
}

void ThroughSettings(const std::string& ini) {
    Dir().write("Options.ini", ini);
    settings::SettingsStore store(Dir().file("Options.ini"), [](const std::string&) {});
    bool unreadable = false;
    store.setSecretBox(&Box(), [&] { unreadable = true; });
    const std::optional<std::string> password = store.OpenPassword(settings::kShortRead);
    // No box that this key did not seal opens, and a sealed value is never taken as it stands.
    if (Box().isSealed(store.ReadQuiet("Options", "Password", 4096))) FUZZ_CHECK(!password && unreadable);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: OpenStored(text); break;
        case 1: RoundTrip(text); break;
        case 2: Tampered(text); break;
        default: ThroughSettings(text); break;
    }
    return 0;
}
