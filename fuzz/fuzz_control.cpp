// The control socket's requests: whatever a client of the bot's own user sends, in pieces of any
// size, between pane lines of the bot. Every line the server writes must be one JSON object; a
// client gets nothing after its error; what waits for it never passes its buffer.
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "control/ControlFixture.h"
#include "support/RecordingView.cpp"
#include "support/VirtualClock.cpp"

namespace fake {
std::vector<json::Value> LocalClient::messages() const {
    std::vector<json::Value> out;
    std::size_t from = 0;
    for (std::size_t lf; (lf = written.find('\n', from)) != std::string::npos; from = lf + 1) {
        std::optional<json::Value> v = json::Parse(std::string_view(written).substr(from, lf - from));
        FUZZ_CHECK(v && v->isObject() && v->find("kind") && v->find("kind")->asString());
        out.push_back(std::move(*v));
    }
    FUZZ_CHECK(from == written.size());
    return out;
}
}  // namespace fake

namespace {

struct Harness : control::ControlFixture {
    void run(std::string_view data) {
        questions.route(&server);
        fake::LocalClient* c = connect();
        // Each piece: one byte of length (0 asks the bot something, 1 writes a pane line), then that many bytes.
        while (!data.empty() && !c->closing) {
            const auto n = static_cast<unsigned char>(data[0]);
            data.remove_prefix(1);
            if (n == 0) {
                questions.askYesNo("", "question", [](bool) {});
                continue;
            }
            if (n == 1) {
                talk(output::Pane::Log, "a line");
                continue;
            }
            const std::string_view piece = data.substr(0, n);
            data.remove_prefix(piece.size());
            c->send(std::string(piece));
            pass();
            FUZZ_CHECK(c->unsent <= control::ControlServer::kClientBuffer);
        }
        pass();
        const std::vector<json::Value> messages = c->messages();
        for (std::size_t k = 0; k < messages.size(); ++k)
            if (*messages[k].find("kind")->asString() == "error") FUZZ_CHECK(k + 1 == messages.size() && c->closing);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness h;
    h.run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
