#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// Asks the player which local account to sign in with. The answer (nothing: cancelled) comes on
// the main thread.
class IAccountNamePrompt {
public:
    virtual ~IAccountNamePrompt() = default;
    virtual void Ask(std::function<void(std::optional<std::string>)> onAnswer) = 0;
};

// Answers every question with the same name (tests, the command line).
class FixedAccountNamePrompt : public IAccountNamePrompt {
public:
    explicit FixedAccountNamePrompt(std::optional<std::string> name) : name_(std::move(name)) {}
    void SetName(std::optional<std::string> name) { name_ = std::move(name); }
    void Ask(std::function<void(std::optional<std::string>)> onAnswer) override { onAnswer(name_); }

private:
    std::optional<std::string> name_;
};

}  // namespace platform
