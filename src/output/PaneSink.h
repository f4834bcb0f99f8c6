#pragma once
#include <string_view>

#include "output/Colour.h"

// The narrow port through which the logic writes the two output panes. The screen (any View)
// implements it; the logic sees nothing else of the screen. Texts are Windows-1252 bytes.
namespace output {

enum class Pane { Log, Whisper };

class PaneSink {
public:
    virtual ~PaneSink() = default;
    // Appends one piece of text in one colour; line ends are part of the text.
    virtual void append(Pane pane, std::string_view text, Rgb colour) = 0;
    virtual void clearPane(Pane pane) = 0;
};

}  // namespace output
