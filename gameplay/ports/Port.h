#pragma once

// The one accessor of a port: an interface that this layer declares for a service of a higher layer
// (meta, home, services). The composition root wires the upper class once at start-up; tests wire
// fakes. Until something is wired, Port<T>() is null and callers skip the call.
template <class T>
struct PortSlot {
    static inline T* wired = nullptr;
};

template <class T>
T* Port() {
    return PortSlot<T>::wired;
}

template <class T>
void WirePort(T* implementation) {
    PortSlot<T>::wired = implementation;
}

// Unwires `implementation` when it is the one wired (an upper class going away).
template <class T>
void UnwirePort(T* implementation) {
    if (PortSlot<T>::wired == implementation) PortSlot<T>::wired = nullptr;
}
