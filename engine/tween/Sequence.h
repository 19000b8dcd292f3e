#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens and callbacks that plays as one tween and owns what it holds. Tweens are
// placed at a time of the sequence (Append at its end, Join beside the last one placed, Insert at a
// given time, Prepend before everything); a nested tween's delay is part of its place. Callbacks run
// when the playhead passes their time, and on the way back of a yoyo loop too.
//
// Children are added before the sequence starts; a tween that has started, is in another sequence
// or has been killed is refused with a log line. An endless tween plays once inside a sequence.
class Sequence : public Tween {
public:
    Sequence();
    ~Sequence() override;

    bool Append(Tween* tween);
    bool Join(Tween* tween);
    bool Insert(float atPosition, Tween* tween);
    bool Prepend(Tween* tween);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(Callback callback);
    void InsertCallback(float atPosition, Callback callback);

    size_t ChildCount() const;

protected:
    void Render(float position, int64_t loop) override;
    void OnLoopRestart() override;
    void OnKilled(bool withCallbacks) override;

private:
    struct Entry {
        float start = 0;
        float span = 0;  // the child's delay plus its loops
        std::unique_ptr<Tween> tween;
        Callback callback;
        float shown = -1;  // child time last shown; -1 while not reached
    };

    enum class Where { At, End, WithLast, Front };

    bool CanChange(const char* operation) const;
    bool Add(Tween* tween, const char* operation, Where where, float atPosition);
    bool Take(Tween* tween, const char* operation, std::unique_ptr<Tween>& out);
    void Place(float start, Entry entry, bool first);
    void Drive(float from, float to, bool fireCallbacks);
    void Pass(float from, float to, bool fireCallbacks);
    float NextBorder(float from, float to) const;
    void Rewind();

    std::vector<Entry> entries_;  // by start time; equal times keep the order they were added in
    float lastStart_ = 0;
    float shownLocal_;
    int64_t shownLoop_ = 0;
};

}  // namespace engine
