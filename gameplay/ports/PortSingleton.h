#pragma once

#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/ports/Port.h"

// A scene singleton of an upper layer that answers a gameplay port: it wires itself into the port
// when it wakes (as the one instance) and out when it goes.
template <class T, class PortInterface>
class PortSingleton : public molvane::SingletonMono<T>, public PortInterface {
protected:
    void Awake() override {
        molvane::SingletonMono<T>::Awake();
        if (molvane::SingletonMono<T>::I() == static_cast<T*>(this)) WirePort<PortInterface>(this);
    }
    void OnDestroy() override {
        UnwirePort<PortInterface>(this);
        molvane::SingletonMono<T>::OnDestroy();
    }
};
