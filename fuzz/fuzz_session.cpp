// The bytes from the server through a whole session: after the logon, with the bot holding
// ops, users in the channel and at every level in the lists, they reach the event parser,
// protection, designation, the commands and interbot. Nothing may crash, no line may go on the
// wire with a CR, LF or NUL inside it, and the account password never shows in a pane.
//
// Input: chunks, each a head byte and up to 64 bytes. The head's low six bits give the length
// less one; its top two bits how long the bot waits before the chunk (none, the framer's hold,
// a send-queue pause, half a minute), so timers run between chunks.
#include <cstdint>
#include <string>

#include "SessionHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::uint64_t kWaits[] = {0, net::Framer::kHoldMs, 2500, 30000};
    const std::string input(reinterpret_cast<const char*>(data), size);
    fuzzsession::Harness h(fuzzsession::ServiceOptions());
    h.LogOnWithOps();
    FUZZ_CHECK(h.session->channel().haveOps());

    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t head = data[i++];
        const std::size_t n = std::min<std::size_t>((head & 63) + 1, size - i);
        h.clock.advance(kWaits[head >> 6]);
        if (h.socket.state() != platform::Socket::State::Connected) h.socket.acceptConnection();
        h.session->ReceiveForTest(input.substr(i, n));
        i += n;
    }
    h.clock.advance(60000);
    h.CheckWire();
    if (input.find(fuzzsession::kPassword) == std::string::npos)
        FUZZ_CHECK(h.view.logText().find(fuzzsession::kPassword) == std::string::npos);
    return 0;
}
