// The four list-file readers on random file contents. The first byte picks the file.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/Text.h"
#include "moderation/Lists.h"
// The fuzz targets link the logic alone; the recording view comes in with its source.
#include "support/RecordingView.cpp"

namespace {

using moderation::ListFile;
using moderation::Lists;

// Unlike assert, this still tests in a build with NDEBUG.
void Check(bool ok) {
    if (!ok) std::abort();
}

// Compares each pair once, with the equality of the list in question. The name function must
// return a view into the element itself, because the view is used after the call returns.
template <typename T, typename Name, typename Eq>
void CheckUniqueAndNonEmpty(const std::vector<T>& v, Name name, Eq eq) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::string_view a = name(v[i]);
        Check(!a.empty());
        Check(a.find_first_of("\r\n") == std::string_view::npos);
        for (std::size_t j = i + 1; j < v.size(); ++j) Check(!eq(a, name(v[j])));
    }
}

std::string Text(const Lists& l, ListFile f) {
    switch (f) {
        case ListFile::Database: return l.databaseText();
        case ListFile::Safe: return l.safeText();
        case ListFile::Des: return l.desText();
        case ListFile::Shit: return l.shitText();
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The remainder keeps the value within 0 to 3, so a first byte of 6 picks file 2. An input of
    // one byte loads an empty text, which goes through the same checks.
    const auto file = static_cast<ListFile>(data[0] % 4);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    fake::RecordingView view;
    std::string botName;
    output::Output out(view, botName);
    Lists lists("/nonexistent-fuzz-dir", out);
    lists.LoadFromText(file, bytes);

    // Users and shit tags must differ by more than case, so "Bob" and "bob" together fail there.
    // In the safe and autodes lists both may stand.
    auto exact = [](std::string_view a, std::string_view b) { return a == b; };
    auto ignoreCase = [](std::string_view a, std::string_view b) { return text::IEquals(a, b); };
    CheckUniqueAndNonEmpty(lists.users(), [](const moderation::AccessEntry& e) -> std::string_view { return e.name; },
                           ignoreCase);
    for (const auto& e : lists.users()) Check(e.level >= 0 && e.level <= 255);
    CheckUniqueAndNonEmpty(lists.safe(), [](const std::string& s) -> std::string_view { return s; }, exact);
    CheckUniqueAndNonEmpty(lists.autodes(), [](const std::string& s) -> std::string_view { return s; }, exact);
    CheckUniqueAndNonEmpty(lists.shit(), [](const moderation::ShitEntry& e) -> std::string_view { return e.tag; },
                           ignoreCase);
    for (const auto& e : lists.shit()) Check(e.tag.find(' ') == std::string::npos);

    // What the saver writes reads back as the same list, and saves to the same bytes.
    const std::string saved = Text(lists, file);
    // Holds for an empty list too: its saved text still has to end with a line end.
    Check(saved.ends_with("\r\n"));
    // A second, fresh object, so that nothing from the first load can hide an entry lost in
    // saving.
    Lists again("/nonexistent-fuzz-dir", out);
    again.LoadFromText(file, saved);
    Check(Text(again, file) == saved);
    // Equal text does not prove equal entries, so these are compared as well. The sizes come
    // first, because the loop indexes both lists by the length of the first.
    Check(again.users().size() == lists.users().size());
    for (std::size_t i = 0; i < lists.users().size(); ++i)
        Check(again.users()[i].name == lists.users()[i].name && again.users()[i].level == lists.users()[i].level);
    Check(again.safe() == lists.safe());
    Check(again.autodes() == lists.autodes());
    Check(again.shit().size() == lists.shit().size());
    for (std::size_t i = 0; i < lists.shit().size(); ++i)
        Check(again.shit()[i].tag == lists.shit()[i].tag && again.shit()[i].reason == lists.shit()[i].reason);
    return 0;
}
