// Read-modify-write of arbitrary settings files: parsing never crashes, an untouched file
// comes back byte for byte, and writing one key keeps every other line, in order, and every
// other value as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Check.h"
#include "settings/IniFile.h"
#include "text/Text.h"

namespace {

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t e = s.find_first_of("\r\n", i);
        if (e == std::string::npos) {
            out.push_back(s.substr(i));
            break;
        }
        std::size_t len = (s[e] == '\r' && e + 1 < s.size() && s[e + 1] == '\n') ? 2 : 1;
        out.push_back(s.substr(i, e + len - i));
        i = e + len;
    }
    return out;
}

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

const char* const kNames[] = {"Options", "InterBot", "interbot", "Botname", "Server", "Commands", "Say", "a", ""};

std::string Name(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return kNames[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
    return in.ConsumeRandomLengthString(12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::string section = Name(in);
    std::string key = Name(in);
    std::string value = in.ConsumeRandomLengthString(40);
    // Probe names whose values must survive the write of another key.
    std::vector<std::pair<std::string, std::string>> probes;
    for (int i = 0; i < 4; ++i) probes.emplace_back(Name(in), Name(in));
    const std::string original = in.ConsumeRemainingBytesAsString();

    settings::IniFile ini(original);
    FUZZ_CHECK(ini.bytes() == original);

    std::vector<std::optional<std::string>> before;
    for (auto& [s, k] : probes) before.push_back(ini.get(s, k));

    bool ok = ini.set(section, key, value);
    const std::string after = ini.bytes();
    if (!ok) {
        FUZZ_CHECK(after == original);
        return 0;
    }
    FUZZ_CHECK(settings::IniFile::ValidValue(value) && settings::IniFile::ValidKey(key) && settings::IniFile::ValidSection(section));
    FUZZ_CHECK(ini.get(section, key) == Trim(value));
    // A second parse of the written bytes sees the same thing.
    FUZZ_CHECK(settings::IniFile(after).get(section, key) == Trim(value));

    // Every original line is still there, in order and byte for byte, except at most one (the
    // key's own line, changed in place); new lines go in at one place. A last line without
    // its end may have gained one.
    std::string base = original;
    if (!base.empty() && base.back() != '\n' && base.back() != '\r' && after.starts_with(base + "\r\n"))
        base += "\r\n";
    const auto was = Lines(base), now = Lines(after);
    std::size_t head = 0;
    while (head < was.size() && head < now.size() && was[head] == now[head]) ++head;
    std::size_t tail = 0;
    while (tail < was.size() - head && tail < now.size() - head &&
           was[was.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    FUZZ_CHECK(was.size() - head - tail <= 1);
    FUZZ_CHECK(now.size() >= was.size());

    // Values under other names are unchanged; the written name (in any letter case) reads the new value.
    const settings::IniFile reread(after);
    for (std::size_t p = 0; p < probes.size(); ++p) {
        const auto& [s, k] = probes[p];
        const bool same = text::IEquals(Trim(s), Trim(section)) && text::IEquals(Trim(k), Trim(key));
        FUZZ_CHECK(reread.get(s, k) == (same ? std::optional<std::string>(Trim(value)) : before[p]));
    }
    return 0;
}
