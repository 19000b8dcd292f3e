/*
 * Checks when ObservableValue stores a value and when it tells its subscribers. A table walks one
 * object through its three setters; the other tests look at construction, the order of storing and
 * notifying, nested changes, unsubscribing, and what counts as equal for pointers and NaN. The
 * handlers write into local variables of the test, which are read right after the setter returns.
 */
#include "foundation/molvane/ObservableValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using molvane::ObservableValue;

enum class State { Playing = 0, Lose = 1, Win = 2, Idle = 3 };

enum class Setter { Value, Force, Silent };

// raises tells whether the step must cause exactly one notice or none.
struct Step {
    Setter setter;
    State value;
    bool raises;
};

// One subscriber records every notice; each step checks the notices it caused and the held value.
TEST(ObservableValue, SettersFollowTheNotificationTable) {
    // The order matters: after the first, each step starts from the value the one before it left.
    const std::vector<Step> steps = {
        {Setter::Value, State::Idle, false},    // the same value: nothing
        {Setter::Value, State::Playing, true},  // a different value
        {Setter::Value, State::Playing, false},
        {Setter::Force, State::Playing, true},  // forced: always, even when equal
        {Setter::Silent, State::Win, false},    // silent: stores, never raises
        {Setter::Value, State::Win, false},     // the silent write did store
        {Setter::Silent, State::Win, false},
        {Setter::Force, State::Lose, true},
    };
    // Idle is not the zero value, so the first step also shows that the constructor's argument was
    // kept.
    ObservableValue<State> state(State::Idle);
    std::vector<State> notices;
    state.OnValueChanged.Add([&](const State& s) { notices.push_back(s); });

    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // Without this, notices of earlier steps would be counted again.
        notices.clear();
        switch (step.setter) {
            case Setter::Value:
                state.SetValue(step.value);
                break;
            case Setter::Force:
                state.ForceSet(step.value);
                break;
            case Setter::Silent:
                state.SetWithoutNotify(step.value);
                break;
        }
        EXPECT_EQ(state.Value(), step.value) << "step " << i;
        if (step.raises) {
            EXPECT_EQ(notices, std::vector<State>{step.value}) << "step " << i;
        } else {
            EXPECT_TRUE(notices.empty()) << "step " << i;
        }
    }
}

TEST(ObservableValue, ConstructorsDoNotNotifyAndDefaultHoldsTheTypesDefault) {
    ObservableValue<int> plain;
    EXPECT_EQ(plain.Value(), 0);
    ObservableValue<std::string> named(std::string("start"));
    EXPECT_EQ(named.Value(), "start");
}

TEST(ObservableValue, SubscriberSeesTheStoredValue) {
    ObservableValue<int> value(1);
    int seenInside = -1;
    // Reads the object, not the argument, so it proves that the value is stored before subscribers
    // are called.
    value.OnValueChanged.Add([&](const int&) { seenInside = value.Value(); });
    value.SetValue(5);
    EXPECT_EQ(seenInside, 5);
}

// A subscriber that stores another value must not change what the later subscribers are told.
TEST(ObservableValue, EverySubscriberIsToldTheValueOfItsOwnChange) {
    ObservableValue<int> value(0);
    std::vector<int> second;
    value.OnValueChanged.Add([&](const int& v) {
        // Only 1 triggers the nested change, which ends the recursion: SetValue(2) runs to its
        // end, so second gets 2, and then the outer notice goes on with 1.
        if (v == 1) value.SetValue(2);
    });
    value.OnValueChanged.Add([&](const int& v) { second.push_back(v); });
    value.SetValue(1);
    EXPECT_EQ(value.Value(), 2);
    EXPECT_EQ(second, (std::vector<int>{2, 1})) << "the nested change is reported first, then the outer one";
}

TEST(ObservableValue, UnsubscribedHandlerIsNotCalled) {
    ObservableValue<int> value;
    int calls = 0;
    // The token is what Remove needs to find this subscription.
    auto token = value.OnValueChanged.Add([&](const int&) { ++calls; });
    value.SetValue(1);
    value.OnValueChanged.Remove(token);
    value.SetValue(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(value.Value(), 2);
}

// A held empty reference never counts as equal, so writing one over it still notifies.
TEST(ObservableValue, EmptyReferenceAlwaysCountsAsDifferent) {
    auto shared = std::make_shared<int>(3);
    auto otherWithSameNumber = std::make_shared<int>(3);

    ObservableValue<std::shared_ptr<int>> holder;
    int calls = 0;
    holder.OnValueChanged.Add([&](const std::shared_ptr<int>&) { ++calls; });

    holder.SetValue(nullptr);
    EXPECT_EQ(calls, 1) << "empty over empty raises";
    holder.SetValue(shared);
    EXPECT_EQ(calls, 2);
    holder.SetValue(shared);
    EXPECT_EQ(calls, 2) << "the same object does not";
    holder.SetValue(otherWithSameNumber);
    EXPECT_EQ(calls, 3) << "references compare by identity";

    // Raw pointers follow the same rule: null over null raises, &a raises, &a again does not,
    // which makes two.
    int a = 0;
    ObservableValue<int*> pointer;
    int pointerCalls = 0;
    pointer.OnValueChanged.Add([&](int* const&) { ++pointerCalls; });
    pointer.SetValue(nullptr);
    pointer.SetValue(&a);
    pointer.SetValue(&a);
    EXPECT_EQ(pointerCalls, 2);
}

TEST(ObservableValue, NaNEqualsItselfSoRewritingItIsSilent) {
    // By the language's == a NaN differs from itself, so a plain comparison would notify on each
    // write of it.
    ObservableValue<float> value(std::nanf(""));
    int calls = 0;
    value.OnValueChanged.Add([&](const float&) { ++calls; });
    value.SetValue(std::nanf(""));
    EXPECT_EQ(calls, 0);
    value.SetValue(1.5f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
