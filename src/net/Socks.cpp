/*
 * Builds the proxy handshake requests as hex text and turns the proxy's answers into small codes.
 * The request builders share one IPv4 parser, whose empty result sends a host name down the SOCKS
 * 5 domain branch. The reply reader keeps an unfinished reply in buffer_ between calls, so the
 * caller must pass the same type and step until a reply is complete. For SOCKS 5 the codes it
 * leaves index the two text tables, where 0 means success and gives no text.
 */
#include "net/Socks.h"

#include <algorithm>
#include <array>

#include "text/Text.h"

namespace net {

namespace {

// A character that is not a hex digit counts as 0.
int HexOrZero(char c) { return std::max(text::HexDigit(c), 0); }

// The four parts of a dotted IPv4 address, when it is one.
bool SplitDotted(std::string_view s, std::array<unsigned char, 4>& out) {
    int part = 0;
    std::size_t i = 0;
    while (part < 4) {
        std::size_t start = i;
        int value = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < 3) value = value * 10 + (s[i++] - '0');
        // An empty part, as in "1..2.3", stops here. Three digits reach at most 999, so value
        // cannot overflow before this test.
        if (i == start || value > 255) return false;
        if (i < s.size() && s[i] >= '0' && s[i] <= '9') return false;  // more than three digits
        out[static_cast<std::size_t>(part++)] = static_cast<unsigned char>(value);
        if (part < 4) {
            if (i >= s.size() || s[i] != '.') return false;
            ++i;
        }
    }
    return i == s.size();
}

}  // namespace

std::string HexToBytes(std::string_view hex) {
    std::string out;
    out.reserve(hex.size() / 2);
    // Testing i + 1 drops an odd last digit and, unlike size() - 1, cannot wrap around on an empty
    // text: "17E" gives the one byte 0x17.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(HexOrZero(hex[i]) * 16 + HexOrZero(hex[i + 1])));
    return out;
}

std::string BytesToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // Where char is signed, 0xE0 would be a negative index; unsigned, it splits into 14 and 0,
        // giving "E0".
        auto u = static_cast<unsigned char>(c);
        out.push_back(kDigits[u >> 4]);
        out.push_back(kDigits[u & 15]);
    }
    return out;
}

bool IsDottedIPv4(std::string_view server) {
    std::array<unsigned char, 4> parts{};
    return SplitDotted(server, parts);
}

std::string AddressHex(std::string_view server) {
    std::array<unsigned char, 4> parts{};
    if (!SplitDotted(server, parts)) return {};
    return BytesToHex(std::string_view(reinterpret_cast<const char*>(parts.data()), parts.size()));
}

// The classes are the case numbers of Socks5MethodText; -1 falls to its default text. Only method
// 0 is a success, as it is the only one the greeting offers.
int Socks5MethodClass(int method) {
    if (method == 0) return 0;
    if (method == 1) return 1;
    if (method == 2) return 2;
    if (method >= 3 && method <= 127) return 3;
    if (method >= 128 && method <= 254) return 4;
    if (method == 255) return 5;
    return -1;
}

std::string Socks5MethodText(int methodError) {
    switch (methodError) {
        case 0: return {};
        case 1: return "Error with GSSAPI.";
        case 2: return "Username required for proxy, disconnecting.";
        case 3: return "Proxy is Iana Assigned, unable to use.";
        case 4: return "Proxy is reserved for private methods, disconnecting.";
        case 5: return "Proxy is not currently available for use.";
        default: return "Unknown error.";
    }
}

std::string Socks5ReplyText(int replyError) {
    switch (replyError) {
        case 0: return {};
        case 1: return "Failure to connect to server, disconnecting.";
        case 2: return "Connection is not allowed to server.";
        case 3: return "Network was unreachable through proxy.";
        case 4: return "Proxy was unable to connect to server.";
        case 5: return "Connection was refused by server.";
        case 6: return "Time to connect expired, server may possibly be down.";
        case 7: return "Command not supported by proxy.";
        case 8: return "Sent invalid address to connect to, check server that is to be connected to.";
        default: return "Unknown error occured.";
    }
}

std::string Socks4RequestHex(std::string_view dottedServer) {
    // Version 4, command 1 (connect), port 17E0 (0x17 * 256 + 0xE0 = 6112, the chat port), the
    // address, then 00 to end an empty user id.
    return "040117E0" + AddressHex(dottedServer) + "00";
}

std::string Socks5GreetingHex() { return "050100"; }

std::string Socks5ConnectRequestHex(std::string_view server) {
    std::string address = AddressHex(server);
    if (!address.empty()) return "05010001" + address + "17E0";
    // The length travels in one byte, hence the limit of 255. The host "abc" becomes 03 616263
    // between the 05010003 head and the port.
    if (server.empty() || server.size() > 255) return {};
    const char length = static_cast<char>(server.size());
    return "05010003" + BytesToHex(std::string_view(&length, 1)) + BytesToHex(server) + "17E0";
}

ProxyReplyReader::Result ProxyReplyReader::ParseProxyReply(std::string_view received, settings::ConnectionType type,
                                                          Step step) {
    // Each early return below leaves kind at Incomplete and the bytes in buffer_, so the next
    // chunk continues the same reply.
    buffer_.append(received);
    Result result;
    auto byte = [this](std::size_t i) { return static_cast<unsigned char>(buffer_[i]); };
    std::size_t used = 0;

    if (type == settings::ConnectionType::Socks5 && step == Step::Greeting) {
        if (buffer_.size() < 2) return result;
        // A method reply of another version is no grant of any method.
        socks5MethodError = byte(0) == 5 ? Socks5MethodClass(byte(1)) : -1;
        result.kind = Kind::Method;
        used = 2;
    } else if (type == settings::ConnectionType::Socks5 && step == Step::Connect) {
        // VER REP RSV ATYP BND.ADDR BND.PORT
        if (buffer_.size() < 4) return result;
        const int code = byte(1);
        std::size_t length = 0;
        switch (byte(3)) {
            case 1: length = 4 + 4 + 2; break;
            case 4: length = 4 + 16 + 2; break;
            case 3:
                if (buffer_.size() < 5) return result;
                // The fifth byte is the length of the name: with 9 there, the reply is 5 + 9 + 2 =
                // 16 bytes long.
                length = 5 + byte(4) + 2;
                break;
            default: length = 4; break;  // no address we can read: take the code as it stands
        }
        // Waiting for the bound address and port keeps their late bytes from being taken for chat
        // data.
        if (buffer_.size() < length) return result;
        // Code 9 selects the default text of Socks5ReplyText. It also replaces a success whose
        // address type is unknown, since the end of such a reply cannot be found.
        if (byte(0) != 5) socks5ReplyError = 9;
        else if (byte(3) != 1 && byte(3) != 3 && byte(3) != 4) socks5ReplyError = code == 0 ? 9 : std::min(code, 9);
        else socks5ReplyError = std::min(code, 9);
        result.kind = Kind::Connect;
        used = length;
    } else {
        // SOCKS 4: VN CD DSTPORT DSTIP. A refusal is known from its code; a grant is taken
        // once all eight bytes are there.
        if (buffer_.size() < 2) return result;
        const int code = byte(1);
        socks4Reply = (code >= 90 && code <= 93) ? code : 94;
        if (socks4Reply == 90 && buffer_.size() < 8) return result;
        result.kind = Kind::Socks4;
        used = std::min<std::size_t>(buffer_.size(), 8);
    }
    // Cut the rest before clearing: a method reply arriving in a chunk of 5 bytes leaves 3 here.
    // The empty buffer lets the next step start at its own first byte.
    result.rest = buffer_.substr(used);
    buffer_.clear();
    return result;
}

}  // namespace net
