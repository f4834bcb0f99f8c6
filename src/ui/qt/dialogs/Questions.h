#pragma once
#include <optional>
#include <string>

class QWidget;

// The boxes and prompts the settings dialogs put to the operator. The Qt form shows real
// message boxes and text prompts; tests answer from a script.
namespace ui::qt {

class Questions {
public:
    virtual ~Questions() = default;
    // A modal text prompt; nullopt when cancelled.
    virtual std::optional<std::string> prompt(const std::string& title, const std::string& text) = 0;
    // A message with Retry and Cancel; true for Retry.
    virtual bool askRetryCancel(const std::string& title, const std::string& text) = 0;
    // A message with the error icon and OK.
    virtual void showError(const std::string& title, const std::string& text) = 0;
};

class QtQuestions : public Questions {
public:
    explicit QtQuestions(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> prompt(const std::string& title, const std::string& text) override;
    bool askRetryCancel(const std::string& title, const std::string& text) override;
    void showError(const std::string& title, const std::string& text) override;

private:
    QWidget* parent_;
};

}  // namespace ui::qt
