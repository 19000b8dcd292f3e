#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "services/ads/IAdService.h"

// What the ad services share: the last request's placement, options and close action, the showing
// flag and the count of failed loads in a row.
class BaseAdService : public IAdService {
public:
    static constexpr int MaxRetry = 3;

    ~BaseAdService() override;

    bool IsShow() const override { return isShow_; }
    const std::string& AdWhere() const override { return adWhere; }
    // Stores the request; every service calls it first.
    void ShowAd(const std::string& adWhere, const AdOptions& options,
                std::function<void()> onClosed) override;

    virtual void LoadAd() = 0;
    int CountRetry() const { return countRetry; }

protected:
    void SetIsShow(bool value) { isShow_ = value; }
    // Keeps a network event subscription until the service ends.
    template <class... Args, class F>
    void Subscribe(engine::Event<Args...>& event, F&& handler) {
        auto token = event.Add(std::forward<F>(handler));
        unsubscribe_.push_back([&event, token] { event.Remove(token); });
    }

    // `action` wrapped so that it does nothing once the service has ended (delayed retries).
    std::function<void()> WhileAlive(std::function<void()> action) const {
        std::weak_ptr<int> alive = life_;
        return [alive, action = std::move(action)] {
            if (alive.lock()) action();
        };
    }

    // Reads as expired once the service has ended (answers that arrive late).
    std::weak_ptr<int> Life() const { return life_; }

    std::string adWhere;
    int countRetry = 0;
    std::function<void()> OnClosed;
    AdOptions Options;

private:
    bool isShow_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::vector<std::function<void()>> unsubscribe_;
};
