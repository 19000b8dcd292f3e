#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "gameplay/board/ChangeItemResponse.h"
#include "gameplay/board/EMoveRefusal.h"
#include "gameplay/board/GridCellData.h"
#include "gameplay/board/GridUnitData.h"
#include "gameplay/board/GridUnitState.h"
#include "gameplay/board/IMatchScorer.h"
#include "gameplay/board/LevelData.h"
#include "gameplay/board/SimpleMatchScorer.h"
#include "gameplay/core/BoosterType.h"

namespace engine {
class SystemRandom;
}

// Where a level on the board stands. The values follow the game states Playing, Lose and Win.
enum class EBoardState : int32_t { Playing = 0, Lose = 1, Win = 2 };

// What settling a unit's front layer did to it.
enum class EFrontUpdate : int32_t {
    Kept,       // the front layer still holds an item
    NextLayer,  // the emptied front layer went and the layer behind it is the front now
    Emptied,    // the emptied front layer was the last one; the unit got one new empty layer
    NotFound,   // a unit outside the board
};

// One front layer that matched: reported in the order the match rule cleared them.
struct MatchRecord {
    int unitIndex = -1;
    int32_t itemId = 0;
    int combo = 0;   // the combo reached by this match
    int points = 0;  // the points it added (the combo reached)
    EGridType gridType = EGridType::None;
    int32_t value = 0;  // the unit's value (a Bonus shelf's points)
    // What the shelf's kind pays for the match besides `points`:
    int32_t bonusPoints = 0;  // a Bonus shelf's value at its first match (already added)
    float extraTime = 0;      // seconds an Extra shelf adds to the countdown at its first match
    bool adsOffer = false;    // an Ads shelf still offers its coin gift
    // The matched layer was the unit's last: the shelf stands empty after the match.
    bool lastLayer = false;
};

// The matches of one move, in the order cleared. A move seldom clears more than a few layers: those
// are kept inside the list itself, and only a longer chain moves them all to the heap.
class MatchList {
    static_assert(std::is_trivially_copyable_v<MatchRecord> && std::is_trivially_destructible_v<MatchRecord>);

public:
    static constexpr size_t kInPlace = 4;

    MatchList() {}
    MatchList(const MatchList& other) { *this = other; }
    MatchList(MatchList&& other) noexcept { *this = std::move(other); }
    MatchList& operator=(const MatchList& other) {
        if (this != &other) {
            clear();
            for (const MatchRecord& match : other) push_back(match);
        }
        return *this;
    }
    MatchList& operator=(MatchList&& other) noexcept {
        if (this == &other) return *this;
        _spill = std::move(other._spill);
        _size = other._size;
        if (_spill.empty()) std::uninitialized_copy_n(other._inPlace, _size, _inPlace);
        other.clear();
        return *this;
    }

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    MatchRecord* data() { return _spill.empty() ? _inPlace : _spill.data(); }
    const MatchRecord* data() const { return _spill.empty() ? _inPlace : _spill.data(); }
    MatchRecord* begin() { return data(); }
    MatchRecord* end() { return data() + _size; }
    const MatchRecord* begin() const { return data(); }
    const MatchRecord* end() const { return data() + _size; }
    MatchRecord& operator[](size_t index) { return data()[index]; }
    const MatchRecord& operator[](size_t index) const { return data()[index]; }
    const MatchRecord& at(size_t index) const {
        if (index >= _size) throw std::out_of_range("MatchList::at");
        return data()[index];
    }
    const MatchRecord& front() const { return data()[0]; }
    const MatchRecord& back() const { return data()[_size - 1]; }

    void push_back(const MatchRecord& match) {
        if (_spill.empty() && _size < kInPlace) {
            CopyRecord(_inPlace + _size, match);
        } else {
            if (_spill.empty()) _spill.assign(_inPlace, _inPlace + _size);
            _spill.push_back(match);
        }
        ++_size;
    }
    void clear() {
        _spill.clear();
        _size = 0;
    }

private:
    // A copy in three plain moves: on a path the compiler thinks rare it copies a record with a
    // string move, which costs more than the rest of the match.
    static void CopyRecord(MatchRecord* to, const MatchRecord& from) {
        static_assert(sizeof(MatchRecord) > 32 && sizeof(MatchRecord) <= 48);
        auto* bytes = reinterpret_cast<unsigned char*>(static_cast<void*>(to));
        const auto* source = reinterpret_cast<const unsigned char*>(&from);
        std::memcpy(bytes, source, 16);
        std::memcpy(bytes + 16, source + 16, 16);
        std::memcpy(bytes + 32, source + 32, sizeof(MatchRecord) - 32);
    }

    // The first kInPlace records while the list has not spilled; only the first _size are alive.
    union {
        MatchRecord _inPlace[kInPlace];
    };
    // Every record once the list outgrew kInPlace.
    std::vector<MatchRecord> _spill;
    size_t _size = 0;
};

// What a move did, for the views to animate: where the item flew, what the source showed next, every
// match in the order cleared (the source's revealed layer first, then the target's) and how the level
// stands afterwards.
struct MoveResult {
    EMoveRefusal refusal = EMoveRefusal::None;
    int fromUnit = -1;
    int fromSlot = -1;
    int toUnit = -1;
    int toSlot = -1;
    EFrontUpdate sourceUpdate = EFrontUpdate::Kept;  // Kept for a move within one unit
    MatchList matches;
    EBoardState state = EBoardState::Playing;

    bool Moved() const { return refusal == EMoveRefusal::None; }
    int Points() const;
};

// The live board of a level as plain data, and the only code that changes it: the pick and drop
// tests, the move of one item between slots, the match rule with the lose and win tests that follow
// every match check, and the state that the shelf kinds' rules (GridKindRule) keep. Views ask it and
// animate what it reports through its listener.
//
// The match rule, on one unit: while its front layer holds three equal items (hidden or not), the
// combo rises by 1, the points rise by the combo reached, the listener is told, every shelf kind
// hears of the match, and the front layer is removed (a unit left without layers gets one empty
// layer). Then the lose test (every front layer full, as the kinds count it) and the win test (no
// item left) run, in that order; a board that has lost is not also won.
//
// A board is not copied by accident: Snapshot() makes an explicit deep copy that shares no slot
// record, listener or outside scorer with this one.
class BoardModel {
public:
    // Told what happens on the board, in order. Each member may be empty.
    struct Listener {
        // A move took the item out of a front slot (the slot got a new empty record); `update` says
        // what settling the source's front layer did (Kept for a move within one unit).
        std::function<void(int unit, int slot, EFrontUpdate update)> onItemTaken;
        // A move put the item into a front slot.
        std::function<void(int unit, int slot)> onItemPlaced;
        // A front layer matched: after scoring, before the layer leaves the model.
        std::function<void(const MatchRecord&)> onMatch;
        // The level ended (Lose or Win); told once.
        std::function<void(EBoardState)> onState;
    };

    BoardModel() = default;
    // A board playing `level` (its units are kept; a Clone of a table row shares the row's records).
    // Without a scorer the board counts combo and points itself (OwnScorer).
    explicit BoardModel(LevelData level, IMatchScorer* scorer = nullptr);
    BoardModel(const BoardModel&) = delete;
    BoardModel& operator=(const BoardModel&) = delete;
    BoardModel(BoardModel&&) = default;
    BoardModel& operator=(BoardModel&&) = default;

    // A deep copy for a hint, a solver or an undo: new layers and new slot records of the same
    // contents, the same shelf states and level state, and the own scorer with the combo and points
    // it stands at; no listener and no outside scorer.
    BoardModel Snapshot() const;

    // Starts `level` afresh: state Playing, every shelf in its kind's starting state, the own scorer
    // reset; then the lose and win tests run, so a board that starts with every front full is lost.
    void Load(LevelData level);

    void SetScorer(IMatchScorer* scorer) { _scorer = scorer; }
    IMatchScorer& Scorer() { return _scorer ? *_scorer : _ownScorer; }
    SimpleMatchScorer& OwnScorer() { return _ownScorer; }
    const SimpleMatchScorer& OwnScorer() const { return _ownScorer; }

    void SetListener(Listener listener) { _listener = std::move(listener); }
    Listener& GetListener() { return _listener; }
    void SetMatchListener(std::function<void(const MatchRecord&)> listener) {
        _listener.onMatch = std::move(listener);
    }
    void SetStateListener(std::function<void(EBoardState)> listener) {
        _listener.onState = std::move(listener);
    }

    const LevelData& Level() const { return _level; }
    int UnitCount() const { return static_cast<int>(_level.gridUnitDatas.size()); }
    GridUnitData* Unit(int index);
    const GridUnitData* Unit(int index) const;
    // The index of a unit of this board, or -1.
    int IndexOf(const GridUnitData* unit) const;
    EBoardState State() const { return _state; }
    // The record in a front slot; null outside the board or for a unit without layers.
    CellItemRef FrontRecord(int unit, int slot) const;

    // The state the shelf kinds keep (null outside the board).
    const GridUnitState* UnitState(int unit) const;
    // A disabled shelf neither gives nor takes items.
    bool IsDisabled(int unit) const;
    void SetDisabled(int unit, bool disabled);
    // Opens a Locked shelf at once (an ad watched, the Key booster).
    void Unlock(int unit);
    // The player took an Ads shelf's offer: it offers nothing more.
    void TakeAdsOffer(int unit);
    // A drop was completed: the kinds' rules for it (a Roller opens or closes). Every Move ends with
    // it; whatever else counts as a completed drop calls it too.
    void OnDoneDrag();

    // Whether the shelf's kind lets items be picked from it, or dropped into it, now.
    EMoveRefusal KindPickRefusal(int unit) const;
    EMoveRefusal KindDropRefusal(int unit) const;
    // Whether the item in a front slot may be picked up, and why not.
    EMoveRefusal PickRefusal(int unit, int slot) const;
    bool CanPick(int unit, int slot) const { return PickRefusal(unit, slot) == EMoveRefusal::None; }
    // Whether a front slot may take a dropped item, and why not. A shelf without layers takes it
    // into a layer inserted for it.
    EMoveRefusal DropRefusal(int unit, int slot) const;
    bool CanDrop(int unit, int slot) const { return DropRefusal(unit, slot) == EMoveRefusal::None; }

    // Moves the item of a front slot into a front slot (of another unit or the same one), as a drop
    // does: the source slot gets a new empty record; a source whose front layer emptied shows its
    // next layer and checks it for a match; then the record enters the target slot and the target
    // runs the match rule; last, the kinds hear of the completed drop (OnDoneDrag). The end tests wait
    // until the item has arrived. A refused move changes nothing.
    MoveResult Move(int fromUnit, int fromSlot, int toUnit, int toSlot);

    // Settles a unit's front layer after it changed: a front layer without items is removed (a unit
    // left without layers gets one new empty layer). NotFound (logged "Can't update data") for a unit
    // outside the board.
    EFrontUpdate UpdateGridData(int unit);
    // The match rule on one unit, then the lose and win tests (also for a unit outside the board,
    // which scores nothing). Returns the number of layers cleared; each is appended to `matches`, or,
    // during a move, to the move's result.
    int CheckMatchThree(int unit, std::vector<MatchRecord>* matches = nullptr);

    // The boosters' work on the board. A booster is being used: every shelf kind hears of it first
    // (a Locked shelf loses one turn to a Strike, two to an Earthquake).
    void OnUseBooster(BoosterType type);
    // Strike (1 set) and Earthquake (2): empties the slots of `setCount` sets chosen by
    // ItemSetSelection, front layers first across the board, and tidies the changed units (their
    // emptied layers go). Nothing changes unless every chosen slot was found. Then the win test.
    ChangeItemResponse RemoveItemSets(int setCount, engine::SystemRandom& random);
    // Transformation: up to `setCount` sets take the chosen target item (hidden flags stay). Nothing
    // changes unless every chosen slot was found. No combo, points or end test.
    ChangeItemResponse TransformItemSets(int setCount, engine::SystemRandom& random);
    // Writes `newItemId` into the first slots holding the listed ids, front layers first across the
    // board (board order, then slot order), deeper layers after; writes nothing and returns nothing
    // unless all were found. The changed units are tidied.
    ChangeItemResponse ChangeItemSets(std::vector<int32_t> ids, int32_t newItemId);
    // Refresh: deals every item of the board (ids with their hidden flags) out again at random over
    // the same slots, so every layer keeps its number of items. The match rule is not run here (the
    // views draw first, then run it: CheckAllMatches). Returns every slot that holds an item, in
    // board, layer and slot order, each with the place its item came `from`.
    ChangeItemResponse RepositionAllItems(engine::SystemRandom& random);
    // The match rule on every shelf, in board order. Returns the layers cleared.
    int CheckAllMatches(std::vector<MatchRecord>* matches = nullptr);
    // Key: opens one Locked shelf with turns left, drawn at random; its index, or -1 when none is left.
    int UnlockRandomLockedGrid(engine::SystemRandom& random);
    // Box Adder: one empty position, drawn at random, becomes an empty Normal shelf; its index, or -1.
    int TransformRandomNoneGrid(engine::SystemRandom& random);
    // Reveal: every Limited shelf shows its next item; their indexes.
    std::vector<int> ShowNextSetGridLimited();

    // Every unit's front layer counts as full, as its kind counts it (GridKindRule).
    bool CheckLose() const;
    // No unit holds an item.
    bool CheckWin() const;

private:
    EFrontUpdate SettleFront(GridUnitData& unit);
    // Removes the unit's front layer; a unit left without layers gets one new empty layer.
    void RemoveFrontLayer(GridUnitData& unit);
    // The match rule on one unit, its matches appended to `matches` (when given); then the end tests.
    template <class Matches>
    int RunMatchRule(int unit, Matches* matches);
    // The lose and win tests, looking first at unit `from` and going round the board from there;
    // `from` is left at the unit that decided a board still playing.
    bool LostFrom(int& from) const;
    bool WonFrom(int& from) const;
    // Lists the shelves whose kind hears completed drops, board matches and boosters.
    void IndexListeningUnits();
    // An empty slot record for a slot that an item left or a new layer: a spare one, or a new one.
    CellItemRef TakeEmptyRecord();
    // Keeps a record that left the board for TakeEmptyRecord, when nothing outside the board holds it.
    void KeepSpare(CellItemRef& record);
    // A layer of three empty records.
    GridCellData EmptyLayer();
    void RunEndTests();
    void SetState(EBoardState state);

    LevelData _level;
    std::vector<GridUnitState> _units;
    EBoardState _state = EBoardState::Playing;
    IMatchScorer* _scorer = nullptr;
    SimpleMatchScorer _ownScorer;
    Listener _listener;
    // The shelves, in board order, whose kind does something on a completed drop, on a match
    // anywhere, or when a booster is used: the others are not asked.
    std::vector<int> _doneDragUnits;
    std::vector<int> _boardMatchUnits;
    std::vector<int> _boosterUnits;
    // Slot records that only this board held (a slot's record that a dropped item replaced, the
    // records of a layer that went), handed to the next slot that an item leaves or the next new
    // layer instead of new ones.
    std::vector<CellItemRef> _spareRecords;
    // Where the end tests look first: the unit whose front last kept the board from being lost, and
    // the unit that last held an item; a move points them at the shelves it touched. Either only
    // shortens the search, not its result.
    int _openFrontHint = 0;
    int _itemHint = 0;
    // While a move runs: where its matches go, and whether its item is between two slots.
    MatchList* _moveMatches = nullptr;
    bool _itemInFlight = false;
};
