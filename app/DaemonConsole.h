#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/qt/LineReader.h"
#include "ui/View.h"

namespace session { class BotSession; }
namespace ui::terminal { class TerminalView; }

// felkbotd's console: the lines typed on standard input, read in bounded steps and not while
// the send queue is full, so an endless input costs bounded memory and the bot keeps answering.
namespace felkbotd {

// Lines waiting in the send queue past which standard input is not read until it drains.
constexpr std::size_t kQueueFullLines = 100;

using Notice = std::function<void(const std::string& text, ui::Rgb colour)>;

// Nothing when standard input is closed.
std::unique_ptr<platform::qt::LineReader> ReadConsole(ui::terminal::TerminalView& terminal,
                                                      const session::BotSession& session, Notice notice);

}  // namespace felkbotd
