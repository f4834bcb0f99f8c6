#include "net/Framer.h"

#include <algorithm>
#include <exception>
#include <new>
#include <stdexcept>
#include <vector>

#include "text/Text.h"

namespace net {

namespace {

// The banners and the refused logons of the two kinds of gateway a bot meets.
constexpr std::string_view kBanners[] = {"Connection from [", "BOT or Telnet Connection from ["};
constexpr std::string_view kLoginRefusals[] = {"Login incorrect", "Login failed."};
constexpr std::string_view kPrompts[] = {
    "Enter your account name and password.",
    "Use 'anonymous' if you only want to issue queries.",
    "Username:",
    "Password:",
};

bool IsBanner(std::string_view piece) {
    return std::any_of(std::begin(kBanners), std::end(kBanners), [&](auto b) { return piece.starts_with(b); });
}

bool IsLoginRefusal(std::string_view piece) {
    return std::any_of(std::begin(kLoginRefusals), std::end(kLoginRefusals), [&](auto r) { return piece == r; });
}

bool StartsEventLine(std::string_view piece) {
    return !piece.empty() && (piece[0] == '1' || piece[0] == '2' || piece[0] == '3');
}

std::size_t PromptLength(std::string_view piece) {
    for (auto p : kPrompts)
        if (piece.starts_with(p)) return p.size();
    return 0;
}

enum class ActionKind { Accepted, LoginIncorrect, Dropped };

constexpr std::string_view kDroppedLine = "A received line longer than 64 KB was dropped.\r\n";

}  // namespace

Framer::Framer(const settings::Switches& boxes, output::Output& out, platform::TimerFactory& timers,
               std::function<void(const std::string&)> parseEvent, std::function<void()> loginIncorrect)
    : boxes_(boxes),
      out_(out),
      parseEvent_(std::move(parseEvent)),
      loginIncorrect_(std::move(loginIncorrect)),
      holdTimer_(platform::CreateSingleShotTimer(timers, kHoldMs, [this] { Flush(); })) {}

void Framer::Reset() {
    // A complete line of the old connection is still handed on; its unfinished text goes.
    Flush();
    partial_.clear();
    afterPrompt_ = false;
    skipping_ = skipCr_ = dropping_ = false;
}

void Framer::Flush() {
    holdTimer_->stop();
    if (framing_ > 0) {
        // Called by a handler of this chunk (a teardown): the held line is the chunk's last and
        // goes after the chunk's other lines, when the chunk is done.
        flushAfterChunk_ = true;
        return;
    }
    if (held_.empty()) return;
    std::string line;
    line.swap(held_);
    dispatch(std::span<const std::string>(&line, 1));
    if (held_.empty()) {  // its storage serves the next held line
        held_.swap(line);
        held_.clear();
    }
}

std::string_view Framer::skipLongLine(std::string_view chunk) {
    std::size_t end = std::string_view::npos;
    if (skipCr_ && !chunk.empty() && chunk.front() == '\n') end = 1;
    else if (std::size_t p = chunk.find("\r\n"); p != std::string_view::npos) end = p + 2;
    if (end == std::string_view::npos) {
        if (!chunk.empty()) skipCr_ = chunk.back() == '\r';
        return {};
    }
    skipping_ = skipCr_ = false;
    return chunk.substr(end);
}

void Framer::dispatch(std::span<const std::string> lines) {
    try {
        for (const auto& line : lines) parseEvent_(line);
        return;
    } catch (const std::bad_alloc&) {
        out_.ShowTxt("Error Occured in parser, Nunber: 7, Description: Out of memory\r\n");
    } catch (const std::out_of_range& e) {
        out_.ShowTxt(std::string("Error Occured in parser, Nunber: 9, Description: ") + e.what() + "\r\n");
    } catch (const std::exception& e) {
        out_.ShowTxt(std::string("Error Occured in parser, Nunber: 5, Description: ") + e.what() + "\r\n");
    }
    // The lines not yet dispatched go, the one held back too.
    holdTimer_->stop();
    held_.clear();
}

void Framer::FrameLines(std::string_view chunk) {
    ++framing_;
    frameChunk(chunk);
    --framing_;
    if (framing_ == 0 && flushAfterChunk_) {
        flushAfterChunk_ = false;
        Flush();
    }
}

void Framer::frameChunk(std::string_view chunk) {
    if (holdTimer_->isActive()) holdTimer_->stop();
    if (skipping_) {
        chunk = skipLongLine(chunk);
        if (skipping_) return;
    }
    // The work is done on locals and the carried state is stored before anything is shown or
    // dispatched, so a handler that ends or restarts the connection finds a consistent framer.
    // The outermost call works in buffers kept from chunk to chunk, so that a line that arrives
    // alone costs no allocation; a call made by a handler of this chunk has its own. A chunk that
    // continues nothing is cut where it lies: it is read only until its lines are stored.
    const bool outermost = framing_ == 1;
    std::string ownText;
    std::string& joined = outermost ? text_ : ownText;
    std::vector<std::string> ownLines;
    std::vector<std::string>& lines = outermost ? lines_ : ownLines;
    std::size_t lineCount = 0;
    const std::size_t oldLength = partial_.size();
    std::string_view buf = chunk;
    if (oldLength > 0) {
        joined.clear();
        joined.swap(partial_);
        joined.append(chunk);
        buf = joined;
    }

    const bool firstAfterPrompt = afterPrompt_;
    afterPrompt_ = false;
    std::string current;
    current.swap(held_);
    bool hasCurrent = !current.empty();

    std::vector<ActionKind> actions;  // in the order the pieces came
    std::vector<std::size_t> actionAt;  // how many debug echoes came before each action
    std::vector<std::string> echoes;

    // Shows the new bytes of the piece [pieceStart, to), unless the piece is too long to keep.
    auto echo = [&](std::size_t pieceStart, std::size_t to) {
        if (!boxes_.on(settings::Switch::DebugView) || to - pieceStart > kMaxLine) return;
        const std::size_t from = std::max(pieceStart, oldLength);
        if (to > from) echoes.emplace_back(buf.substr(from, to - from));
    };
    // The finished line goes into the next slot of lines; current takes the slot's old storage.
    auto flush = [&] {
        if (hasCurrent && !current.empty()) {
            if (lineCount == lines.size()) lines.emplace_back();
            lines[lineCount++].swap(current);
        }
        current.clear();
        hasCurrent = false;
    };
    auto act = [&](ActionKind kind) {
        actions.push_back(kind);
        actionAt.push_back(echoes.size());
    };
    auto drop = [&] {
        current.clear();
        hasCurrent = false;
        dropping_ = true;
        act(ActionKind::Dropped);
    };
    auto skipBlanks = [](std::string_view& p) {
        while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
    };
    // One complete piece; afterPrompt when it is the rest of a line that began with a prompt.
    auto handle = [&](std::string_view piece, bool afterPrompt) {
        if (afterPrompt) skipBlanks(piece);
        // A banner, a refused logon and a prompt all begin with a letter: an event line is none.
        while (!StartsEventLine(piece)) {
            // The banner, a refused logon and a prompt are emptied: the line before them is
            // finished, and a piece after them does not continue it.
            if (IsBanner(piece)) {
                flush();
                dropping_ = false;
                act(ActionKind::Accepted);
                return;
            }
            if (IsLoginRefusal(piece)) {
                flush();
                dropping_ = false;
                act(ActionKind::LoginIncorrect);
                return;
            }
            if (std::size_t n = PromptLength(piece)) {
                flush();
                dropping_ = false;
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
            dropping_ = false;
            if (piece.size() > kMaxLine) return drop();
            current.assign(piece);
            hasCurrent = true;
            return;
        }
        if (afterPrompt) return;  // the rest of a prompt line
        if (dropping_) return;    // continues a dropped line
        // Continues the line before it; a junction that would form a CR LF starts a line of its own.
        if (hasCurrent && !(current.back() == '\r' && piece.front() == '\n')) {
            if (current.size() + piece.size() > kMaxLine) return drop();
            current.append(piece);
            return;
        }
        flush();
        if (piece.size() > kMaxLine) return drop();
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
        handle(buf.substr(start, pos - start), start == 0 && firstAfterPrompt);
        start = pos + 2;
        scan = start;
    }

    std::string_view last = buf.substr(start);
    // A prompt at the end is known from its first bytes: it is dropped now, and what follows it
    // on its line is read as the rest of a prompt line.
    bool lastAfterPrompt = start == 0 && firstAfterPrompt;
    if (lastAfterPrompt) skipBlanks(last);
    while (std::size_t n = PromptLength(last)) {
        last.remove_prefix(n);
        skipBlanks(last);
        lastAfterPrompt = true;
        dropping_ = false;
    }
    const bool startsEvent = StartsEventLine(last);
    const bool continues = !lastAfterPrompt && !last.empty() && !startsEvent;
    const bool overCap = last.size() > kMaxLine ||
                         (continues && !dropping_ && hasCurrent && current.size() + last.size() > kMaxLine);
    if (overCap || (continues && dropping_)) {
        // The unfinished line goes, and the rest of it up to its CR LF with it.
        if (startsEvent) {
            flush();
            dropping_ = false;
        }
        if (!dropping_ && (startsEvent || continues)) drop();
        skipping_ = true;
        skipCr_ = last.back() == '\r';
        last = {};
    } else {
        echo(start, buf.size());
    }
    bool hold = false;
    if (!last.empty() && continues && hasCurrent) {
        // The unfinished text continues the current line: keep that line back until it ends, or
        // for the hold, after which it goes on alone and the text becomes a line of its own.
        held_.swap(current);
        hasCurrent = false;
        hold = true;
    } else if (last.empty() && !lastAfterPrompt && !skipping_ && hasCurrent && !current.empty()) {
        // The chunk ended with the line: the next chunk may still continue it.
        held_.swap(current);
        hasCurrent = false;
        hold = true;
    } else {
        flush();
    }
    afterPrompt_ = lastAfterPrompt;
    if (oldLength > 0 && last.size() == buf.size()) partial_.swap(joined);  // no line ended: kept without a copy
    else partial_.assign(last);
    if (hold) holdTimer_->start();

    std::size_t shown = 0;
    auto showEchoes = [&](std::size_t upTo) {
        for (; shown < upTo; ++shown) out_.ShowDebug(echoes[shown] + "\r\n");
    };
    for (std::size_t i = 0; i < actions.size(); ++i) {
        showEchoes(actionAt[i]);
        if (actions[i] == ActionKind::Accepted) {
            out_.ShowTxt("Battle.net Accepted the connection\r\n");
        } else if (actions[i] == ActionKind::Dropped) {
            out_.ShowRed(std::string(kDroppedLine));
        } else {
            out_.ShowRed("Invalid Password.\r\n");
            if (loginIncorrect_) loginIncorrect_();
        }
    }
    showEchoes(echoes.size());
    dispatch(std::span<const std::string>(lines.data(), lineCount));
}

}  // namespace net
