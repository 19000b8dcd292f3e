#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/molvane/ValueEquality.h"

namespace molvane {

// A list that tells its subscribers about every change, with the items concerned.
//
// The list is held through a shared pointer so that a list handed in is wrapped, not copied: the
// giver sees every change. Each change is made first; then, only when someone listens, the
// subscribers get (the list after the change, the items concerned). Index and range arguments must
// lie within the list; one that does not throws std::out_of_range and changes nothing.
template <class T>
class ObservableList {
public:
    using List = std::vector<T>;

    ObservableList() : _list(std::make_shared<List>()) {}
    // Wraps that very list; an empty pointer starts a new empty list.
    explicit ObservableList(std::shared_ptr<List> initList)
        : _list(initList ? std::move(initList) : std::make_shared<List>()) {}
    ObservableList(const ObservableList&) = delete;
    ObservableList& operator=(const ObservableList&) = delete;

    int Count() const { return static_cast<int>(_list->size()); }
    const List& ReadOnlyList() const { return *_list; }

    const T& operator[](int index) const {
        CheckIndex(index, "index");
        return (*_list)[static_cast<size_t>(index)];
    }

    // The indexer's write: nothing happens when the held item is not an empty reference and equals
    // the new one; otherwise the item is replaced and reported.
    void Set(int index, T item) {
        CheckIndex(index, "index");
        T& held = (*_list)[static_cast<size_t>(index)];
        if (IsSameHeldValue(held, item)) return;
        held = std::move(item);
        if (OnListChanged.HasListeners()) Raise(List{held});
    }

    // Replaces the wrapped list and reports the previous list itself.
    void ForceSetList(std::shared_ptr<List> list) {
        std::shared_ptr<List> previous =
            std::exchange(_list, list ? std::move(list) : std::make_shared<List>());
        if (OnListChanged.HasListeners()) Raise(*previous);
    }

    void SetListWithoutNotify(std::shared_ptr<List> list) {
        _list = list ? std::move(list) : std::make_shared<List>();
    }

    bool Contains(const T& value) const { return IndexOf(value) >= 0; }

    int IndexOf(const T& item) const {
        for (size_t i = 0; i < _list->size(); ++i) {
            if ((*_list)[i] == item) return static_cast<int>(i);
        }
        return -1;
    }

    void ForEach(const std::function<void(const T&)>& callback) const {
        if (!callback) return;
        for (const T& item : *_list) callback(item);
    }

    void Add(T item) {
        _list->push_back(item);
        if (OnListChanged.HasListeners()) Raise(List{std::move(item)});
    }

    // The collection is taken by value, so a list may add its own items.
    void AddRange(List collection) {
        _list->insert(_list->end(), collection.begin(), collection.end());
        if (OnListChanged.HasListeners()) Raise(collection);
    }

    void Insert(int index, T item) {
        CheckInsertIndex(index);
        _list->insert(_list->begin() + index, item);
        if (OnListChanged.HasListeners()) Raise(List{std::move(item)});
    }

    void InsertRange(int index, List collection) {
        CheckInsertIndex(index);
        _list->insert(_list->begin() + index, collection.begin(), collection.end());
        if (OnListChanged.HasListeners()) Raise(collection);
    }

    // Removes the first equal item when there is one; the item is reported either way.
    void Remmove(T item) {
        int index = IndexOf(item);
        if (index >= 0) _list->erase(_list->begin() + index);
        if (OnListChanged.HasListeners()) Raise(List{std::move(item)});
    }

    void RemoveAt(int index) {
        CheckIndex(index, "index");
        T removed = std::move((*_list)[static_cast<size_t>(index)]);
        _list->erase(_list->begin() + index);
        if (OnListChanged.HasListeners()) Raise(List{std::move(removed)});
    }

    void RemoveRange(int index, int count) {
        if (index < 0 || count < 0 || index > Count() - count)
            throw std::out_of_range("RemoveRange: index " + std::to_string(index) + " and count " +
                                    std::to_string(count) + " do not lie within a list of " +
                                    std::to_string(Count()));
        List removed(_list->begin() + index, _list->begin() + index + count);
        _list->erase(_list->begin() + index, _list->begin() + index + count);
        if (OnListChanged.HasListeners()) Raise(removed);
    }

    // Walks a copy of the list in order; each item the predicate holds for is removed (its first
    // equal occurrence) and reported.
    void RemoveAll(const std::function<bool(const T&)>& predicate) {
        if (!predicate) throw std::invalid_argument("RemoveAll: no predicate given");
        const List copy = *_list;
        List removed;
        for (const T& item : copy) {
            if (!predicate(item)) continue;
            int index = IndexOf(item);
            if (index >= 0) _list->erase(_list->begin() + index);
            removed.push_back(item);
        }
        if (OnListChanged.HasListeners()) Raise(removed);
    }

    void Clear() {
        List previous;
        previous.swap(*_list);
        if (OnListChanged.HasListeners()) Raise(previous);
    }

    // Raised with (the list after the change, the items concerned).
    engine::Event<const List&, const List&> OnListChanged;

private:
    void Raise(const List& items) {
        // Hold the list so that a subscriber replacing it leaves the others a valid view.
        std::shared_ptr<List> current = _list;
        OnListChanged.Invoke(*current, items);
    }

    void CheckIndex(int index, const char* what) const {
        if (index < 0 || index >= Count())
            throw std::out_of_range(std::string(what) + " " + std::to_string(index) +
                                    " is outside a list of " + std::to_string(Count()));
    }

    void CheckInsertIndex(int index) const {
        if (index < 0 || index > Count())
            throw std::out_of_range("insert index " + std::to_string(index) + " is outside a list of " +
                                    std::to_string(Count()));
    }

    std::shared_ptr<List> _list;
};

}  // namespace molvane
