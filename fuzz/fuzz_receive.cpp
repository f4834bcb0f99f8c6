// The whole receive path: socket data through the refused test, the proxy replies and the
// framer, in chunks. Every line handed to the event parser is non-empty and holds no CR LF.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "chat/ChannelState.h"
#include "net/Connection.h"
#include "support/ScriptedSocket.h"
#include "support/ShownConnection.h"
// The fuzz targets link the logic alone; the fakes come in with their sources.
#include "support/RecordingView.cpp"
#include "support/VirtualClock.cpp"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

class NoResolver : public platform::Resolver {
public:
    void resolveIPv4(const std::string&, std::function<void(std::string)> done) override { done("10.0.0.1"); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // First byte: connection type (low two bits), Debug View, ops.
    const std::uint8_t mode = data[0];
    settings::Options options;
    options.server = (mode & 16) ? "chat.example" : "10.1.2.3";
    options.account = "bot";
    options.password = "pw";
    options.connectionType = static_cast<settings::ConnectionType>((mode & 3) % 3);
    settings::Switches boxes;
    boxes.Set(settings::Switch::DebugView, (mode & 4) != 0);
    chat::ChannelState channel;
    channel.SetOps((mode & 8) != 0);
    fake::VirtualClock clock;
    fake::ScriptedSocket socket;
    fake::RecordingView view;
    view.yesNoAnswers = {true};
    output::Output out{view, channel.botName()};
    net::SendQueue queue{channel, boxes, socket, clock, clock, out};
    NoResolver resolver;
    std::size_t dispatched = 0;
    fake::ShownConnection shown{view, [&] { channel.ConnectionEnded(); }};
    net::Connection conn{options, channel, shown, boxes, socket, clock, out, view, queue, resolver, [&](const std::string& line) {
                             Check(!line.empty());
                             Check(line.find("\r\n") == std::string::npos);
                             ++dispatched;
                         }, [&] { view.listClear(); }};
    conn.ConnectAction();
    socket.acceptConnection();

    // Then chunks: a length byte (1..64) and that many bytes.
    std::size_t i = 1;
    while (i < size) {
        std::size_t n = (data[i++] & 63) + 1;
        if (n > size - i) n = size - i;
        if (socket.state() != platform::Socket::State::Connected) {
            conn.wConnect();
            socket.acceptConnection();
        }
        socket.deliver(std::string(reinterpret_cast<const char*>(data + i), n));
        i += n;
        // What is carried to the next chunk never holds a finished line.
        Check(conn.framer().PartialLine().find("\r\n") == std::string::npos);
    }
    return 0;
}
