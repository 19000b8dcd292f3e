#pragma once

#include <deque>
#include <functional>
#include <string>

namespace platform {

// What the local store asks before it takes a payment.
struct PurchaseQuestion {
    std::string productId;
    std::string price;
};

// Asks the player whether to pay; the answer comes on the main thread.
class IPurchasePrompt {
public:
    virtual ~IPurchasePrompt() = default;
    virtual void Ask(const PurchaseQuestion& question, std::function<void(bool)> onAnswer) = 0;
};

// Follows a script: each question takes the next answer; with the script used up, the default.
class ScriptedPurchasePrompt : public IPurchasePrompt {
public:
    explicit ScriptedPurchasePrompt(bool defaultAnswer = true) : defaultAnswer_(defaultAnswer) {}
    void Push(bool answer) { script_.push_back(answer); }
    // A question is kept unanswered until Answer is called.
    void SetHold(bool hold) { hold_ = hold; }
    void Ask(const PurchaseQuestion& question, std::function<void(bool)> onAnswer) override {
        asked.push_back(question);
        if (hold_) {
            held_ = std::move(onAnswer);
            return;
        }
        onAnswer(Next());
    }
    // Answers the held question; false when none is held.
    bool Answer(bool yes) {
        if (!held_) return false;
        auto answer = std::move(held_);
        held_ = nullptr;
        answer(yes);
        return true;
    }

    std::deque<PurchaseQuestion> asked;

private:
    bool Next() {
        if (script_.empty()) return defaultAnswer_;
        bool answer = script_.front();
        script_.pop_front();
        return answer;
    }
    std::deque<bool> script_;
    bool defaultAnswer_;
    bool hold_ = false;
    std::function<void(bool)> held_;
};

}  // namespace platform
