#pragma once

#include <functional>
#include <map>
#include <string>

// Options of a show request, text to text.
using AdOptions = std::map<std::string, std::string>;

// One kind of ad of one network: loads it, shows it and calls back when it closes.
class IAdService {
public:
    virtual ~IAdService() = default;
    // An ad of this service is on screen.
    virtual bool IsShow() const = 0;
    virtual bool IsLoaded() = 0;
    virtual void ShowAd(const std::string& adWhere, const AdOptions& options,
                        std::function<void()> onClosed) = 0;
    virtual void HideAd() = 0;
    // The placement of the last show request.
    virtual const std::string& AdWhere() const = 0;
};
