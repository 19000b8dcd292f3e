#pragma once

namespace tessaro {

// A listener of the back key; true when it handled the key, which then goes no further.
class IKeyBack {
public:
    virtual ~IKeyBack() = default;
    virtual bool OnKeyBack() = 0;
};

}  // namespace tessaro
