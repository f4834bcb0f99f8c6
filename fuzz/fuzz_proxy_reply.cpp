// The proxy reply reader on replies of any shape, in chunks of any size.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/Socks.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // First byte: the handshake step (SOCKS 5 method, SOCKS 5 connect, SOCKS 4).
    const int step = data[0] % 3;
    const auto type = step == 2 ? settings::ConnectionType::Socks4 : settings::ConnectionType::Socks5;
    const auto proxyStep = step == 1 ? net::ProxyReplyReader::Step::Connect : net::ProxyReplyReader::Step::Greeting;
    net::ProxyReplyReader reader;
    std::size_t fed = 0, taken = 0;
    std::size_t i = 1;
    while (i < size) {
        std::size_t n = (data[i++] & 31) + 1;
        if (n > size - i) n = size - i;
        auto r = reader.ParseProxyReply(std::string_view(reinterpret_cast<const char*>(data + i), n), type,
                                        proxyStep);
        fed += n;
        i += n;
        if (r.kind == net::ProxyReplyReader::Kind::Incomplete) {
            Check(r.rest.empty());
            continue;
        }
        // A complete reply is at most 4 + 1 + 255 + 2 bytes; what follows it comes back whole.
        Check(fed - r.rest.size() - taken <= 262);
        taken = fed;
        Check(reader.socks5MethodError >= -1 && reader.socks5MethodError <= 5);
        Check(reader.socks5ReplyError >= 0 && reader.socks5ReplyError <= 9);
        Check(reader.socks4Reply >= 90 && reader.socks4Reply <= 94);
        Check(!net::Socks5MethodText(reader.socks5MethodError).empty() || reader.socks5MethodError == 0);
    }
    // Helpers round-trip.
    std::string raw(reinterpret_cast<const char*>(data), size);
    Check(net::HexToBytes(net::BytesToHex(raw)) == raw);
    return 0;
}
