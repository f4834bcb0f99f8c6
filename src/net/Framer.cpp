#include "net/Framer.h"

#include <algorithm>
#include <exception>
#include <new>
#include <stdexcept>
#include <vector>

#include "text/Text.h"

namespace net {

namespace {

constexpr std::string_view kBanner = "Connection from [";
constexpr std::string_view kLoginIncorrect = "Login incorrect";
constexpr std::string_view kPrompts[] = {
    "Enter your account name and password.",
    "Use 'anonymous' if you only want to issue queries.",
    "Username:",
    "Password:",
};

bool StartsEventLine(std::string_view piece) {
    return !piece.empty() && (piece[0] == '1' || piece[0] == '2' || piece[0] == '3');
}

std::size_t PromptLength(std::string_view piece) {
    for (auto p : kPrompts)
        if (piece.starts_with(p)) return p.size();
    return 0;
}

enum class ActionKind { Accepted, LoginIncorrect };

}  // namespace

Framer::Framer(const ui::BoxStates& boxes, ui::Output& out, std::function<void(const std::string&)> parseEvent,
               std::function<void()> loginIncorrect)
    : boxes_(boxes), out_(out), parseEvent_(std::move(parseEvent)), loginIncorrect_(std::move(loginIncorrect)) {}

void Framer::Reset() {
    partial_.clear();
    held_.clear();
    afterPrompt_ = false;
}

void Framer::FrameLines(std::string_view chunk) {
    // The work is done on locals and the carried state is stored before anything is shown or
    // dispatched, so a handler that ends or restarts the connection finds a consistent framer.
    std::string buf = std::move(partial_);
    partial_.clear();
    const std::size_t oldLength = buf.size();
    buf.append(chunk);

    const bool firstAfterPrompt = afterPrompt_;
    afterPrompt_ = false;
    std::string current = std::move(held_);
    held_.clear();
    bool hasCurrent = !current.empty();

    std::vector<std::string> lines;
    std::vector<ActionKind> actions;  // in the order the pieces came
    std::vector<std::size_t> actionAt;  // how many debug echoes came before each action
    std::vector<std::string> echoes;

    auto echo = [&](std::size_t from, std::size_t to) {
        if (!boxes_.checked(ui::Box::DebugView)) return;
        from = std::max(from, oldLength);
        if (to > from) echoes.emplace_back(buf.substr(from, to - from));
    };
    auto flush = [&] {
        if (hasCurrent && !current.empty()) lines.push_back(std::move(current));
        current.clear();
        hasCurrent = false;
    };
    auto act = [&](ActionKind kind) {
        actions.push_back(kind);
        actionAt.push_back(echoes.size());
    };
    // One complete piece.
    auto skipBlanks = [](std::string_view& p) {
        while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
    };
    // One complete piece; afterPrompt when it is the rest of a line that began with a prompt.
    auto handle = [&](std::string_view piece, bool afterPrompt) {
        if (afterPrompt) skipBlanks(piece);
        for (;;) {
            // The banner, "Login incorrect" and a prompt are emptied: the line before them is
            // finished, and a piece after them does not continue it.
            if (piece.starts_with(kBanner)) {
                flush();
                act(ActionKind::Accepted);
                return;
            }
            if (piece == kLoginIncorrect) {
                flush();
                act(ActionKind::LoginIncorrect);
                return;
            }
            if (std::size_t n = PromptLength(piece)) {
                flush();
                // A prompt is not ended by a line break when the gateway waits for an answer, so
                // an event line may follow it on the same line.
                piece.remove_prefix(n);
                skipBlanks(piece);
                afterPrompt = true;
                continue;
            }
            break;
        }
        if (piece.empty()) return;
        if (StartsEventLine(piece)) {
            flush();
            current.assign(piece);
            hasCurrent = true;
            return;
        }
        if (afterPrompt) return;  // the rest of a prompt line
        // Continues the line before it; a junction that would form a CR LF starts a line of its own.
        if (hasCurrent && !(current.back() == '\r' && piece.front() == '\n')) {
            current.append(piece);
            return;
        }
        flush();
        current.assign(piece);
        hasCurrent = true;
    };

    // A CR LF may straddle the old and the new text.
    std::size_t start = 0;
    std::size_t scan = oldLength > 0 ? oldLength - 1 : 0;
    for (;;) {
        std::size_t pos = buf.find("\r\n", scan);
        if (pos == std::string::npos) break;
        echo(start, pos);
        handle(std::string_view(buf).substr(start, pos - start), start == 0 && firstAfterPrompt);
        start = pos + 2;
        scan = start;
    }
    echo(start, buf.size());

    std::string_view last = std::string_view(buf).substr(start);
    // A prompt at the end is known from its first bytes: it is dropped now, and what follows it
    // on its line is read as the rest of a prompt line.
    bool lastAfterPrompt = start == 0 && firstAfterPrompt;
    if (lastAfterPrompt) skipBlanks(last);
    while (std::size_t n = PromptLength(last)) {
        last.remove_prefix(n);
        skipBlanks(last);
        lastAfterPrompt = true;
    }
    if (!lastAfterPrompt && !last.empty() && !StartsEventLine(last) && hasCurrent) {
        // The unfinished text may continue the current line: keep that line back until it ends.
        held_ = std::move(current);
        hasCurrent = false;
    } else {
        flush();
    }
    afterPrompt_ = lastAfterPrompt;
    if (last.size() == buf.size()) partial_ = std::move(buf);  // no line ended: keep it without a copy
    else partial_.assign(last);

    std::size_t shown = 0;
    auto showEchoes = [&](std::size_t upTo) {
        for (; shown < upTo; ++shown) out_.ShowDebug(echoes[shown] + "\r\n");
    };
    for (std::size_t i = 0; i < actions.size(); ++i) {
        showEchoes(actionAt[i]);
        if (actions[i] == ActionKind::Accepted) {
            out_.ShowTxt("Battle.net Accepted the connection\r\n");
        } else {
            out_.ShowRed("Invalid Password.\r\n");
            if (loginIncorrect_) loginIncorrect_();
        }
    }
    showEchoes(echoes.size());

    try {
        for (const auto& line : lines) parseEvent_(line);
    } catch (const std::bad_alloc&) {
        out_.ShowTxt("Error Occured in parser, Nunber: 7, Description: Out of memory\r\n");
    } catch (const std::out_of_range& e) {
        out_.ShowTxt(std::string("Error Occured in parser, Nunber: 9, Description: ") + e.what() + "\r\n");
    } catch (const std::exception& e) {
        out_.ShowTxt(std::string("Error Occured in parser, Nunber: 5, Description: ") + e.what() + "\r\n");
    }
}

}  // namespace net
