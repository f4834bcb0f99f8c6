// Options.ini values reaching the settings load, Refresh Settings and the command levels.
// The fuzzed bytes are the whole file. Nothing may crash; Refresh Settings reads the same
// command levels as the load did; and a command runs only for a speaker whose level meets
// the level the file gives it (here: "say" and "ban" from a level-50 user after a logon).
#include <cstdint>
#include <string>

#include "SessionHarness.h"
#include "commands/RequirementKeys.h"

namespace {

constexpr const char* kSaid = "Zr4uq8Wm1c";

std::vector<std::uint8_t> Levels(settings::CommandRequirements& reqs) {
    std::vector<std::uint8_t> out;
    for (const auto& k : commands::RequirementKeys()) out.push_back(reqs.*(k.field));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string ini(reinterpret_cast<const char*>(data), size);
    if (ini.find(kSaid) != std::string::npos) return 0;
    fuzzsession::Harness h(ini);
    const auto loaded = Levels(h.session->requirements());
    h.session->RefreshSettings();
    FUZZ_CHECK(Levels(h.session->requirements()) == loaded);

    h.LogOnWithOps();
    h.Receive(std::string("1004 WHISPER mid 0010 \"say ") + kSaid + "\"\r\n1004 WHISPER mid 0010 \"ban stranger\"\r\n");
    h.clock.advance(60000);
    h.CheckWire();
    const auto& reqs = h.session->requirements();
    if (h.SentLineStarting(kSaid)) FUZZ_CHECK(50 >= reqs.Say);
    if (h.SentLineStarting("/ban stranger\r\n")) FUZZ_CHECK(50 >= reqs.Ban);
    return 0;
}
