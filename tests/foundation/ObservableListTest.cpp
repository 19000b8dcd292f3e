/*
 * Pins down what ObservableList does to the vector it wraps and what it tells its subscribers. One
 * table runs a single change on a fresh list and compares the list and the notice; another makes
 * calls with bad indices and expects an exception, an unchanged list and silence. In both, a
 * Recorder subscribes before the change and keeps what was reported. The single tests cover
 * sharing and replacing the wrapped vector, plain reads, and a subscriber that swaps the list
 * during a notice.
 */
#include "foundation/molvane/ObservableList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using molvane::ObservableList;
using IntList = std::vector<int>;

// Holds copies, because a subscriber is handed references that need not outlive the call.
struct Notice {
    IntList after;
    IntList items;
};

// Records what each change reports: the view of the list after the change and the items concerned.
struct Recorder {
    // The handler captures this and is never removed, so a Recorder must stay in place for as long
    // as the list can still report.
    explicit Recorder(ObservableList<int>& list) {
        list.OnListChanged.Add([this](const IntList& view, const IntList& items) {
            notices.push_back({view, items});
        });
    }
    std::vector<Notice> notices;
};

// One row of the table: change runs on a list made from start. The name becomes part of the test's
// name, so it must be unique and free of spaces and punctuation.
struct ChangeCase {
    const char* name;
    IntList start;
    std::function<void(ObservableList<int>&)> change;
    IntList after;
    // An empty list is not the same as nothing: it asks for a notice without items, as in
    // RemoveRangeEmpty.
    std::optional<IntList> reported;  // nothing: no notice at all
};

class ObservableListChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(ObservableListChange, ChangesTheListThenReportsTheItemsConcerned) {
    const ChangeCase& c = GetParam();
    ObservableList<int> list(std::make_shared<IntList>(c.start));
    Recorder recorder(list);
    c.change(list);
    EXPECT_EQ(list.ReadOnlyList(), c.after);
    if (!c.reported) {
        EXPECT_TRUE(recorder.notices.empty());
        return;
    }
    // Asserted, not just expected, because the next lines index the first notice.
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].after, c.after) << "the view shows the list after the change";
    EXPECT_EQ(recorder.notices[0].items, *c.reported);
}

// Some rows are easy to break: Remmove takes out the first equal item only and reports even a
// missing one, RemoveAll reports the removed items in list order with duplicates, and AddRange of
// the list's own items must append the two original items once, although its source is the list
// being grown.
INSTANTIATE_TEST_SUITE_P(
    Table, ObservableListChange,
    testing::Values(
        ChangeCase{"SetSameItem", {1, 2, 3}, [](auto& l) { l.Set(1, 2); }, {1, 2, 3}, std::nullopt},
        ChangeCase{"SetOtherItem", {1, 2, 3}, [](auto& l) { l.Set(1, 9); }, {1, 9, 3}, IntList{9}},
        ChangeCase{"Add", {1}, [](auto& l) { l.Add(4); }, {1, 4}, IntList{4}},
        ChangeCase{"AddRange",
                   {1},
                   [](auto& l) {
                       l.AddRange({5, 6});
                   },
                   {1, 5, 6},
                   IntList{5, 6}},
        ChangeCase{"AddRangeOfItsOwnItems",
                   {1, 2},
                   [](auto& l) { l.AddRange(l.ReadOnlyList()); },
                   {1, 2, 1, 2},
                   IntList{1, 2}},
        ChangeCase{"Insert", {1, 3}, [](auto& l) { l.Insert(1, 2); }, {1, 2, 3}, IntList{2}},
        ChangeCase{"InsertAtEnd", {1}, [](auto& l) { l.Insert(1, 2); }, {1, 2}, IntList{2}},
        ChangeCase{"InsertRange",
                   {1, 4},
                   [](auto& l) {
                       l.InsertRange(1, {2, 3});
                   },
                   {1, 2, 3, 4},
                   IntList{2, 3}},
        ChangeCase{"RemmoveFirstEqual", {1, 2, 1}, [](auto& l) { l.Remmove(1); }, {2, 1}, IntList{1}},
        ChangeCase{"RemmoveMissingStillReports", {1, 2}, [](auto& l) { l.Remmove(7); }, {1, 2}, IntList{7}},
        ChangeCase{"RemoveAt", {1, 2, 3}, [](auto& l) { l.RemoveAt(0); }, {2, 3}, IntList{1}},
        ChangeCase{
            "RemoveRange", {1, 2, 3, 4, 5}, [](auto& l) { l.RemoveRange(1, 2); }, {1, 4, 5}, IntList{2, 3}},
        ChangeCase{"RemoveRangeEmpty", {1, 2}, [](auto& l) { l.RemoveRange(2, 0); }, {1, 2}, IntList{}},
        ChangeCase{"RemoveAll",
                   {1, 2, 3, 4, 6},
                   [](auto& l) { l.RemoveAll([](const int& v) { return v % 2 == 0; }); },
                   {1, 3},
                   IntList{2, 4, 6}},
        ChangeCase{"RemoveAllDuplicates",
                   {2, 1, 2},
                   [](auto& l) { l.RemoveAll([](const int& v) { return v == 2; }); },
                   {1},
                   IntList{2, 2}},
        ChangeCase{"Clear", {1, 2, 3}, [](auto& l) { l.Clear(); }, {}, IntList{1, 2, 3}}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

struct BadIndexCase {
    const char* name;
    std::function<void(ObservableList<int>&)> change;
};

class ObservableListBadIndex : public testing::TestWithParam<BadIndexCase> {};

// A call must check its index before it touches the vector or tells anyone.
TEST_P(ObservableListBadIndex, ThrowsAndChangesNothing) {
    ObservableList<int> list(std::make_shared<IntList>(IntList{1, 2, 3}));
    Recorder recorder(list);
    EXPECT_THROW(GetParam().change(list), std::out_of_range);
    EXPECT_EQ(list.ReadOnlyList(), (IntList{1, 2, 3}));
    EXPECT_TRUE(recorder.notices.empty());
}

// The limits differ by call: on three items Set and RemoveAt stop at index 2, while Insert also
// takes 3, the end. RemoveRange(2, 2) would need index 3.
INSTANTIATE_TEST_SUITE_P(
    Table, ObservableListBadIndex,
    testing::Values(BadIndexCase{"ReadPastEnd", [](auto& l) { (void)l[3]; }},
                    BadIndexCase{"ReadNegative", [](auto& l) { (void)l[-1]; }},
                    BadIndexCase{"SetPastEnd", [](auto& l) { l.Set(3, 0); }},
                    BadIndexCase{"InsertPastEnd", [](auto& l) { l.Insert(4, 0); }},
                    BadIndexCase{"InsertRangeNegative", [](auto& l) { l.InsertRange(-1, {0}); }},
                    BadIndexCase{"RemoveAtPastEnd", [](auto& l) { l.RemoveAt(3); }},
                    BadIndexCase{"RemoveRangeTooLong", [](auto& l) { l.RemoveRange(2, 2); }},
                    BadIndexCase{"RemoveRangeNegativeCount", [](auto& l) { l.RemoveRange(0, -1); }}),
    [](const testing::TestParamInfo<BadIndexCase>& info) { return std::string(info.param.name); });

TEST(ObservableList, WrapsTheGivenListInsteadOfCopyingIt) {
    auto source = std::make_shared<IntList>(IntList{1});
    ObservableList<int> list(source);
    list.Add(2);
    EXPECT_EQ(*source, (IntList{1, 2}));
    // A change made directly on the vector shows through the wrapper, since both share it.
    source->push_back(3);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[2], 3);
}

TEST(ObservableList, ForceSetListReportsThePreviousListItself) {
    auto first = std::make_shared<IntList>(IntList{1, 2});
    auto second = std::make_shared<IntList>(IntList{7});
    ObservableList<int> list(first);
    const IntList* reported = nullptr;
    IntList reportedItems;
    list.OnListChanged.Add([&](const IntList&, const IntList& items) {
        // Keeps the address as well as a copy, to prove that the old vector itself is handed over.
        reported = &items;
        reportedItems = items;
    });

    list.ForceSetList(second);
    EXPECT_EQ(reported, first.get());
    EXPECT_EQ(reportedItems, (IntList{1, 2}));
    list.Add(8);
    EXPECT_EQ(*second, (IntList{7, 8})) << "the new list is wrapped too";
}

TEST(ObservableList, SetListWithoutNotifyReplacesSilently) {
    ObservableList<int> list;
    Recorder recorder(list);
    list.SetListWithoutNotify(std::make_shared<IntList>(IntList{4, 5}));
    EXPECT_TRUE(recorder.notices.empty());
    EXPECT_EQ(list.ReadOnlyList(), (IntList{4, 5}));
}

TEST(ObservableList, ReadsPassStraightToTheList) {
    ObservableList<int> list(std::make_shared<IntList>(IntList{4, 5, 4}));
    EXPECT_TRUE(list.Contains(5));
    EXPECT_FALSE(list.Contains(6));
    // The first of the two 4s wins; -1 stands for not found.
    EXPECT_EQ(list.IndexOf(4), 0);
    EXPECT_EQ(list.IndexOf(6), -1);
    IntList visited;
    list.ForEach([&](const int& v) { visited.push_back(v); });
    EXPECT_EQ(visited, (IntList{4, 5, 4}));
}

// A subscriber that replaces the list must leave the later subscribers a list they can still read.
TEST(ObservableList, SubscriberReplacingTheListLeavesOthersAValidView) {
    ObservableList<int> list(std::make_shared<IntList>(IntList{1}));
    list.OnListChanged.Add([&](const IntList&, const IntList&) {
        // The list is the only owner of the vector {1, 2} and lets go of it here, while the notice
        // is still going round. The vector must therefore be kept alive until the last subscriber
        // has read it.
        list.SetListWithoutNotify(std::make_shared<IntList>(IntList{9}));
    });
    IntList seen;
    list.OnListChanged.Add([&](const IntList& view, const IntList&) { seen = view; });
    list.Add(2);
    EXPECT_EQ(seen, (IntList{1, 2}));
    EXPECT_EQ(list.ReadOnlyList(), (IntList{9}));
}

TEST(ObservableList, EmptyReferenceHeldIsReplacedAndReported) {
    ObservableList<std::shared_ptr<int>> list;
    // Added before the subscription, so this change is not counted.
    list.Add(nullptr);
    int calls = 0;
    list.OnListChanged.Add([&](const auto&, const auto&) { ++calls; });
    list.Set(0, nullptr);
    EXPECT_EQ(calls, 1) << "an empty held item never counts as equal";
    auto item = std::make_shared<int>(1);
    // Replaces an empty item and so makes the second call; setting the same pointer again adds
    // none.
    list.Set(0, item);
    list.Set(0, item);
    EXPECT_EQ(calls, 2);
}

}  // namespace
