#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gameplay/board/GridCellData.h"
#include "gameplay/board/GridUnitData.h"
#include "gameplay/board/IMatchScorer.h"
#include "gameplay/board/LevelData.h"
#include "gameplay/board/SimpleMatchScorer.h"

// Where a level on the board stands. The values follow the game states Playing, Lose and Win.
enum class EBoardState : int32_t { Playing = 0, Lose = 1, Win = 2 };

// Why a move was not made.
enum class EMoveRefusal : int32_t {
    None = 0,      // the move was made
    NotPlaying,    // the level has ended
    NoSuchUnit,    // a unit index outside the board
    NoSuchSlot,    // a slot index outside 0 to 2
    NoShelf,       // an empty position (kind None) neither gives nor takes items
    EmptySlot,     // the source slot holds no item
    AwaitingDraw,  // the source shelf matched and has not been drawn again yet
    NotDroppable,  // the target shelf takes no items (Limited)
    SlotTaken,     // the target slot holds an item
};

// One front layer that matched: reported in the order the match rule cleared them.
struct MatchRecord {
    int unitIndex = -1;
    int32_t itemId = 0;
    int combo = 0;   // the combo reached by this match
    int points = 0;  // the points it added (the combo reached)
    EGridType gridType = EGridType::None;
    int32_t value = 0;  // the unit's value (a Bonus shelf's points)
};

struct MoveResult {
    EMoveRefusal refusal = EMoveRefusal::None;
    std::vector<MatchRecord> matches;  // the source's matches first (a revealed layer), then the target's
    EBoardState state = EBoardState::Playing;

    bool Moved() const { return refusal == EMoveRefusal::None; }
    int Points() const;
};

// The live board of a level as plain data: its units, the move of one item between slots, and the
// match rule with the lose and win tests that follow every match check. Views animate what it
// reports and call it back when they have drawn a shelf again.
//
// The match rule, on one unit: while its front layer holds three equal items (hidden or not), the
// combo rises by 1, the points rise by the combo reached, match listeners are told, and the front
// layer is removed (a unit left without layers gets one empty layer). Then the lose test (every
// front layer full; None, Limited and layerless units count as full) and the win test (no item
// left) run, in that order; a board that has lost is not also won.
class BoardModel {
public:
    BoardModel() = default;
    // A board playing `level` (its units are kept; a Clone of a table row shares the row's records).
    // Without a scorer the board counts combo and points itself (OwnScorer).
    explicit BoardModel(LevelData level, IMatchScorer* scorer = nullptr);

    // Starts `level` afresh: state Playing, no shelf awaiting a draw, the own scorer reset.
    void Load(LevelData level);

    void SetScorer(IMatchScorer* scorer) { _scorer = scorer; }
    IMatchScorer& Scorer() { return _scorer ? *_scorer : _ownScorer; }
    SimpleMatchScorer& OwnScorer() { return _ownScorer; }

    // Told of every matched layer, after scoring and before the layer leaves the model.
    using MatchListener = std::function<void(const MatchRecord&)>;
    void SetMatchListener(MatchListener listener) { _onMatch = std::move(listener); }
    // Told once when the level ends (Lose or Win).
    using StateListener = std::function<void(EBoardState)>;
    void SetStateListener(StateListener listener) { _onState = std::move(listener); }

    LevelData& Level() { return _level; }
    const LevelData& Level() const { return _level; }
    int UnitCount() const { return static_cast<int>(_level.gridUnitDatas.size()); }
    GridUnitData* Unit(int index);
    const GridUnitData* Unit(int index) const;
    // The index of a unit of this board, or -1.
    int IndexOf(const GridUnitData* unit) const;
    EBoardState State() const { return _state; }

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
    // runs the match rule. A refused move changes nothing.
    MoveResult Move(int fromUnit, int fromSlot, int toUnit, int toSlot);

    // What writing a front layer did to its unit.
    enum class EFrontUpdate { Kept, NextLayer, Emptied, NotFound };
    // Writes a shelf's front layer (as its view shows it) into the model. A front layer without
    // items is removed: NextLayer when a layer is left (the view draws it and runs CheckMatchThree),
    // Emptied when the unit got one new empty layer instead. NotFound (logged) for a unit outside the
    // board.
    EFrontUpdate UpdateGridData(int unit, const GridCellData& front);
    // The match rule on one unit, then the lose and win tests (also for a unit outside the board,
    // which scores nothing). Returns the number of layers cleared; each is appended to `matches`.
    int CheckMatchThree(int unit, std::vector<MatchRecord>* matches = nullptr);

    // Every unit's front layer is full (None, Limited and layerless units count as full).
    bool CheckLose() const;
    // No unit holds an item.
    bool CheckWin() const;

    // A shelf whose front layer just matched keeps showing the matched items until it is drawn
    // again; until then its items cannot be picked.
    bool IsAwaitingDraw(int unit) const;
    void OnShelfDrawn(int unit);
    void OnBoardDrawn();

private:
    EFrontUpdate AfterFrontChanged(GridUnitData& unit);
    void RunEndTests();
    void SetState(EBoardState state);

    LevelData _level;
    EBoardState _state = EBoardState::Playing;
    std::vector<bool> _awaitingDraw;
    IMatchScorer* _scorer = nullptr;
    SimpleMatchScorer _ownScorer;
    MatchListener _onMatch;
    StateListener _onState;
};
