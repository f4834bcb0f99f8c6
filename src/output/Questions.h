#pragma once
#include <functional>
#include <optional>
#include <string>

// The narrow port through which the logic asks the operator something or tells a message.
// Nothing here holds up the caller: a question is shown and the call returns; the answer comes
// later through the continuation, once, on the event-loop thread (a front-end that answers by
// itself may answer before the call returns). The continuation looks at the state as it is when
// the answer comes. When the program ends first, it is never called. An empty title is the
// program's name.
namespace output {

enum class MessageIcon { Information, Warning, Error };

class Questions {
public:
    using Choice = std::function<void(bool)>;
    using TextAnswer = std::function<void(std::optional<std::string>)>;  // nullopt: cancelled

    virtual ~Questions() = default;
    // A message with OK.
    virtual void showMessage(MessageIcon icon, const std::string& title, const std::string& text) = 0;
    virtual void askOkCancel(const std::string& title, const std::string& text, Choice answered) = 0;     // true = OK
    // A yes/no question asks before something that cannot be undone: its default answer is No.
    virtual void askYesNo(const std::string& title, const std::string& text, Choice answered) = 0;        // true = Yes
    virtual void askRetryCancel(const std::string& title, const std::string& text, Choice answered) = 0;  // true = Retry
    // A text prompt.
    virtual void prompt(const std::string& title, const std::string& text, TextAnswer answered) = 0;
};

}  // namespace output
