/*
 * Runs the rules of a board on plain level data and reports each step through callbacks. Move
 * checks both ends, lifts the item, settles the source, places the item and lets RunMatchRule
 * score and clear matching front layers; the end tests follow once no item is between slots.
 * Boosters rewrite slot records in place, and some leave the match rule or end tests to the
 * caller. Slot records are shared pointers, so a record is recycled only while the board is its
 * sole holder. The lists of listening units depend on the shelf kinds and must be rebuilt when a
 * kind changes.
 */
#include "gameplay/board/BoardModel.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "gameplay/board/GridKindRule.h"
#include "gameplay/board/ItemSetSelection.h"

// Two matches worth 1 and 2 points, the first with a bonus of 5, give 1 + 5 + 2 = 8.
int MoveResult::Points() const {
    int points = 0;
    for (const auto& match : matches) points += match.points + match.bonusPoints;
    return points;
}

BoardModel::BoardModel(LevelData level, IMatchScorer* scorer) : _scorer(scorer) {
    // No listener can be set yet, so a level that is already decided at its start shows this only
    // through State().
    Load(std::move(level));
}

// The layers must be cloned because a plain copy would share the slot records, and a move on one
// board would then alter the other. Spares stay behind for the same reason, and the search hints
// start at 0, which costs only time.
BoardModel BoardModel::Snapshot() const {
    BoardModel copy;
    copy._level = _level.DeepClone();
    copy._units = _units;
    copy._doneDragUnits = _doneDragUnits;
    copy._boardMatchUnits = _boardMatchUnits;
    copy._boosterUnits = _boosterUnits;
    copy._state = _state;
    copy._ownScorer = _ownScorer;
    return copy;
}

void BoardModel::Load(LevelData level) {
    _level = std::move(level);
    _state = EBoardState::Playing;
    // Every state is replaced, so disabled flags and turn counts of the previous level cannot leak
    // into this one; OnLoad then fills in what the kind needs.
    _units.assign(_level.gridUnitDatas.size(), GridUnitState{});
    for (size_t i = 0; i < _units.size(); ++i) {
        GridKindRule::For(_level.gridUnitDatas[i].gridType).OnLoad(_units[i]);
    }
    IndexListeningUnits();
    _ownScorer.ResetCombo();
    _ownScorer.ResetPoint();
    // The board's records are all that can come back to it as spares (and a few of new layers).
    size_t records = 0;
    for (const GridUnitData& unit : _level.gridUnitDatas)
        records += unit.grids.size() * GridCellData::kSlotCount;
    _spareRecords.clear();
    // Reserving up front keeps spares from growing the vector during play. With three slots per
    // layer, 15 units of 2 layers give 90 records plus 3, so room for 93.
    _spareRecords.reserve(records + GridCellData::kSlotCount);
    _openFrontHint = 0;
    _itemHint = 0;
    _moveMatches = nullptr;
    _itemInFlight = false;
    // Comes last because it may call the state listener, which must find the board fully set up.
    RunEndTests();
}

// The pointer aims into the level's own vector and stays valid only until the next Load replaces
// it.
GridUnitData* BoardModel::Unit(int index) {
    if (index < 0 || index >= UnitCount()) return nullptr;
    return &_level.gridUnitDatas[index];
}

const GridUnitData* BoardModel::Unit(int index) const {
    if (index < 0 || index >= UnitCount()) return nullptr;
    return &_level.gridUnitDatas[index];
}

// Compares addresses and not contents, so a copy of a unit, such as one from a snapshot, is not
// found.
int BoardModel::IndexOf(const GridUnitData* unit) const {
    for (int i = 0; i < UnitCount(); ++i) {
        if (&_level.gridUnitDatas[i] == unit) return i;
    }
    return -1;
}

CellItemRef BoardModel::FrontRecord(int unit, int slot) const {
    const GridUnitData* data = Unit(unit);
    if (!data || data->grids.empty() || slot < 0 || slot >= GridCellData::kSlotCount) return nullptr;
    // The caller gets a share of the record. While it holds that share the record cannot become a
    // spare, so its contents are not wiped for another slot.
    return data->grids.front().gridCells[slot];
}

const GridUnitState* BoardModel::UnitState(int unit) const {
    if (unit < 0 || unit >= static_cast<int>(_units.size())) return nullptr;
    return &_units[unit];
}

bool BoardModel::IsDisabled(int unit) const {
    const GridUnitState* state = UnitState(unit);
    return state && state->disabled;
}

void BoardModel::SetDisabled(int unit, bool disabled) {
    if (unit >= 0 && unit < static_cast<int>(_units.size())) _units[unit].disabled = disabled;
}

void BoardModel::Unlock(int unit) {
    // The kind stays Locked; only the turns drop to zero, which is also how UnlockRandomLockedGrid
    // tells an opened shelf from a closed one.
    if (unit >= 0 && unit < static_cast<int>(_units.size())) _units[unit].lockedTurnLeft = 0;
}

void BoardModel::TakeAdsOffer(int unit) {
    if (unit >= 0 && unit < static_cast<int>(_units.size())) _units[unit].adsLeft = 0;
}

void BoardModel::IndexListeningUnits() {
    // The lists are rebuilt from scratch, so this may run again at any time. It has to after any
    // change of gridType, or the new kind would miss its events and the old one would still get
    // them.
    _doneDragUnits.clear();
    _boardMatchUnits.clear();
    _boosterUnits.clear();
    for (int i = 0; i < UnitCount(); ++i) {
        const GridKindRule& rule = GridKindRule::For(_level.gridUnitDatas[i].gridType);
        if (rule.HearsDoneDrag()) _doneDragUnits.push_back(i);
        if (rule.HearsBoardMatch()) _boardMatchUnits.push_back(i);
        if (rule.HearsBooster()) _boosterUnits.push_back(i);
    }
}

inline CellItemRef BoardModel::TakeEmptyRecord() {
    if (_spareRecords.empty()) return NewCellItem();
    // The record may still hold its former item, as KeepSpare stores it unchanged, so it is wiped
    // here before it serves as an empty slot.
    CellItemRef record = std::move(_spareRecords.back());
    _spareRecords.pop_back();
    *record = CellItemData{};
    return record;
}

inline void BoardModel::KeepSpare(CellItemRef& record) {
    // A count of 1 means that the passed reference is the only one. The move leaves the caller's
    // reference null, so the caller must drop it or refill it. A record held elsewhere is left
    // alone, and its holder can still read the item.
    if (record && record.use_count() == 1) _spareRecords.push_back(std::move(record));
}

GridCellData BoardModel::EmptyLayer() {
    CellItemRef left = TakeEmptyRecord();
    CellItemRef middle = TakeEmptyRecord();
    return GridCellData(std::move(left), std::move(middle), TakeEmptyRecord());
}

void BoardModel::OnDoneDrag() {
    for (const int i : _doneDragUnits) {
        GridKindRule::For(_level.gridUnitDatas[i].gridType).OnDoneDrag(_units[i]);
    }
}

EMoveRefusal BoardModel::KindPickRefusal(int unit) const {
    // Asks only about the kind and its state; the level state, the slot and its contents are
    // tested by PickRefusal.
    if (unit < 0 || unit >= UnitCount()) return EMoveRefusal::NoSuchUnit;
    const GridUnitData& data = _level.gridUnitDatas[unit];
    return GridKindRule::For(data.gridType).PickRefusal(data, _units[unit]);
}

EMoveRefusal BoardModel::KindDropRefusal(int unit) const {
    if (unit < 0 || unit >= UnitCount()) return EMoveRefusal::NoSuchUnit;
    const GridUnitData& data = _level.gridUnitDatas[unit];
    return GridKindRule::For(data.gridType).DropRefusal(data, _units[unit]);
}

EMoveRefusal BoardModel::PickRefusal(int unit, int slot) const {
    // The first failed test names the reason, so an empty slot on a shelf that refuses picks
    // reports the shelf's reason. The range tests must precede the lookups that index with these
    // values.
    if (_state != EBoardState::Playing) return EMoveRefusal::NotPlaying;
    if (unit < 0 || unit >= UnitCount()) return EMoveRefusal::NoSuchUnit;
    if (slot < 0 || slot >= GridCellData::kSlotCount) return EMoveRefusal::NoSuchSlot;
    if (const EMoveRefusal kind = KindPickRefusal(unit); kind != EMoveRefusal::None) return kind;
    const GridUnitData& data = _level.gridUnitDatas[unit];
    if (data.grids.empty() || data.grids.front().IdAt(slot) == 0) return EMoveRefusal::EmptySlot;
    return EMoveRefusal::None;
}

EMoveRefusal BoardModel::DropRefusal(int unit, int slot) const {
    if (_state != EBoardState::Playing) return EMoveRefusal::NotPlaying;
    if (unit < 0 || unit >= UnitCount()) return EMoveRefusal::NoSuchUnit;
    if (slot < 0 || slot >= GridCellData::kSlotCount) return EMoveRefusal::NoSuchSlot;
    if (const EMoveRefusal kind = KindDropRefusal(unit); kind != EMoveRefusal::None) return kind;
    const GridUnitData& data = _level.gridUnitDatas[unit];
    // A unit without layers passes, as Move adds a layer for it. The item being moved still lies
    // in its slot at this point, so dropping it onto its own slot is refused as taken.
    if (!data.grids.empty() && data.grids.front().IdAt(slot) != 0) return EMoveRefusal::SlotTaken;
    return EMoveRefusal::None;
}

// A move is the board's hot path: what it calls is inlined into it, so the checks and the match rule
// share what they already looked up.
[[gnu::flatten]] MoveResult BoardModel::Move(int fromUnit, int fromSlot, int toUnit, int toSlot) {
    MoveResult result;
    result.fromUnit = fromUnit;
    result.fromSlot = fromSlot;
    result.toUnit = toUnit;
    result.toSlot = toSlot;
    // Both ends are checked before anything is touched, which is what lets a refused move leave
    // the board as it was.
    result.refusal = PickRefusal(fromUnit, fromSlot);
    if (result.refusal == EMoveRefusal::None) result.refusal = DropRefusal(toUnit, toSlot);
    if (result.refusal != EMoveRefusal::None) {
        result.state = _state;
        return result;
    }

    // Match checks that name no list now report into this result. The former target is kept and
    // put back at the end, so a move started from a listener does not cut off the outer one.
    MatchList* outerMatches = std::exchange(_moveMatches, &result.matches);
    // Until the item arrives it is on no shelf: the end tests would count a board without it.
    _itemInFlight = true;
    CellItemRef record =
        std::exchange(_level.gridUnitDatas[fromUnit].grids.front().gridCells[fromSlot], TakeEmptyRecord());
    // A move within one unit must not settle here. If the front's only item goes from slot 0 to
    // slot 2, the layer looks empty for a moment; settling would remove it and drop the item into
    // the layer behind.
    if (fromUnit != toUnit) result.sourceUpdate = SettleFront(_level.gridUnitDatas[fromUnit]);
    // The end tests look first at the shelves this move touched, which are in the cache: the
    // source's front has just lost an item, and the source still holds items unless it emptied,
    // when the target does.
    _openFrontHint = fromUnit;
    _itemHint = result.sourceUpdate == EFrontUpdate::Emptied ? toUnit : fromUnit;
    if (const GridKindRule& rule = GridKindRule::For(_level.gridUnitDatas[fromUnit].gridType);
        rule.HearsItemTaken())
        rule.OnItemTaken(_level.gridUnitDatas[fromUnit], _units[fromUnit]);
    if (_listener.onItemTaken) _listener.onItemTaken(fromUnit, fromSlot, result.sourceUpdate);
    // Only a newly revealed layer can match here, since a kept front has just lost an item. The
    // listener has heard of the taken item by now, so it learns of the reveal before its match.
    if (result.sourceUpdate == EFrontUpdate::NextLayer) CheckMatchThree(fromUnit);

    GridUnitData& target = _level.gridUnitDatas[toUnit];
    if (target.grids.empty()) target.grids.push_back(EmptyLayer());
    // The slot gets the very record that left the source, so anyone holding it keeps following the
    // item. The empty record it displaces becomes a spare if nobody else holds it.
    CellItemRef replaced = std::exchange(target.grids.front().gridCells[toSlot], std::move(record));
    KeepSpare(replaced);
    // Cleared before the target's match check, because that check is what runs the end tests for
    // the whole move.
    _itemInFlight = false;
    if (_listener.onItemPlaced) _listener.onItemPlaced(toUnit, toSlot);
    CheckMatchThree(toUnit);
    // A completed drop is a turn for the shelf kinds that count drops.
    OnDoneDrag();

    _moveMatches = outerMatches;
    // Read only now, since the target's match check may have ended the level.
    result.state = _state;
    return result;
}

// When the front layer was the last one, its slot records that nothing outside the board holds are
// emptied and kept as the new layer's, which no one can tell from new ones; so are the records of a
// layer that goes, kept for the next slots and layers.
void BoardModel::RemoveFrontLayer(GridUnitData& unit) {
    // The unit must have at least one layer; both callers test this first.
    if (unit.grids.size() != 1) {
        for (CellItemRef& record : unit.grids.front().gridCells) KeepSpare(record);
        // The layers behind move up by one, so references to layers of this unit do not survive
        // the call.
        unit.grids.erase(unit.grids.begin());
        return;
    }
    for (CellItemRef& record : unit.grids.front().gridCells) {
        if (record && record.use_count() == 1) {
            *record = CellItemData{};
        } else {
            // A record held outside is swapped for another, so its holder still sees the item that
            // was matched.
            record = TakeEmptyRecord();
        }
    }
}

EFrontUpdate BoardModel::SettleFront(GridUnitData& unit) {
    if (unit.grids.empty()) {
        unit.grids.push_back(EmptyLayer());
        return EFrontUpdate::Emptied;
    }
    if (unit.grids.front().HasItem()) return EFrontUpdate::Kept;
    // Must be read before the removal: a unit with two layers and a unit with one both have
    // exactly one afterwards.
    const bool last = unit.grids.size() == 1;
    RemoveFrontLayer(unit);
    return last ? EFrontUpdate::Emptied : EFrontUpdate::NextLayer;
}

// Neither matches nor the end of the level are checked here; a caller that needs them calls
// CheckMatchThree afterwards.
EFrontUpdate BoardModel::UpdateGridData(int unit) {
    GridUnitData* data = Unit(unit);
    if (!data) {
        engine::Log::Error("Can't update data");
        return EFrontUpdate::NotFound;
    }
    return SettleFront(*data);
}

int BoardModel::CheckMatchThree(int unit, std::vector<MatchRecord>* matches) {
    // Without a list the matches go to the running move. Outside a move that target is null, and
    // they are scored and announced but not collected.
    return matches ? RunMatchRule(unit, matches) : RunMatchRule(unit, _moveMatches);
}

template <class Matches>
int BoardModel::RunMatchRule(int unit, Matches* matches) {
    int cleared = 0;
    if (GridUnitData* data = Unit(unit)) {
        // Each removal can reveal another match, so the loop continues until the front no longer
        // matches. When the scorer returns combos 1 and then 2, two layers in a row add 1 + 2 = 3
        // points.
        while (!data->grids.empty() && data->grids.front().IsMatch()) {
            MatchRecord match;
            match.unitIndex = unit;
            match.itemId = data->grids.front().IdAt(0);
            match.gridType = data->gridType;
            match.value = data->value;
            // Taken before the removal, which leaves one layer in either case.
            match.lastLayer = data->grids.size() == 1;
            match.combo = Scorer().StartCombo(1);
            match.points = match.combo;
            Scorer().AddPoint(match.points);
            // The kind may fill in the bonus, extra time or gift offer of this record, so it has
            // to run before those fields are read and before the listener sees them.
            if (const GridKindRule& rule = GridKindRule::For(data->gridType); rule.HearsOwnMatch())
                rule.OnOwnMatch(_units[unit], match);
            // The shelf's gift is offered once a move, however many of its layers match in it.
            if (match.adsOffer && matches)
                for (const MatchRecord& earlier : *matches)
                    if (earlier.unitIndex == unit && earlier.adsOffer) match.adsOffer = false;
            // The bonus goes to the scorer separately and is not folded into match.points;
            // MoveResult::Points adds the two, so folding it in would count it twice.
            if (match.bonusPoints != 0) Scorer().AddPoint(match.bonusPoints);
            if (_listener.onMatch) _listener.onMatch(match);
            if (matches) matches->push_back(match);
            ++cleared;
            // Units on the list hear of every match, including one of their own.
            for (const int i : _boardMatchUnits) {
                GridKindRule::For(_level.gridUnitDatas[i].gridType).OnBoardMatch(_units[i]);
            }
            // A listener may have run the rule on this unit already; look again before removing.
            data = Unit(unit);
            if (!data || data->grids.empty() || !data->grids.front().IsMatch()) break;
            RemoveFrontLayer(*data);
        }
    }
    // While an item is in flight the check of the source's revealed layer skips the tests. The
    // target's check then runs them with the item back on the board.
    if (!_itemInFlight) RunEndTests();
    return cleared;
}

namespace {

// Whether no unit passes `test`, asking unit `from` first and then the units after it, round the
// board; `from` is left at the unit that passed.
template <class Test>
inline bool NoneFrom(const std::vector<GridUnitData>& units, int& from, Test test) {
    const size_t count = units.size();
    // A hint from an earlier state may lie outside the board. A negative one turns into a huge
    // unsigned value, so this single comparison catches both ends and starts at 0.
    const size_t first = static_cast<size_t>(from) < count ? static_cast<size_t>(from) : 0;
    if (count == 0) return true;
    if (test(units[first])) return false;
    // Visits every other unit once. With 5 units and a start at 3 the order is 3, 4, 0, 1, 2.
    for (size_t seen = 1, u = first + 1; seen < count; ++seen, ++u) {
        if (u == count) u = 0;
        if (test(units[u])) {
            from = static_cast<int>(u);
            return false;
        }
    }
    // With no unit passing, `from` keeps its old value.
    return true;
}

}  // namespace

inline bool BoardModel::LostFrom(int& from) const {
    // The test looks for a unit that keeps the game open, so a single front not counted as full is
    // enough to stop the search. A board without units has none and counts as lost.
    return NoneFrom(_level.gridUnitDatas, from, [](const GridUnitData& unit) {
        return !GridKindRule::For(unit.gridType).FrontCountsAsFull(unit);
    });
}

inline bool BoardModel::WonFrom(int& from) const {
    return NoneFrom(_level.gridUnitDatas, from, [](const GridUnitData& unit) { return !unit.IsEmpty(); });
}

bool BoardModel::CheckLose() const {
    // A local start keeps this query from changing the hints that RunEndTests maintains.
    int from = 0;
    return LostFrom(from);
}

void BoardModel::OnUseBooster(BoosterType type) {
    for (const int i : _boosterUnits) {
        GridKindRule::For(_level.gridUnitDatas[i].gridType).OnUseBooster(_units[i], type);
    }
}

ChangeItemResponse BoardModel::RemoveItemSets(int setCount, engine::SystemRandom& random) {
    std::vector<int32_t> candidates =
        ItemSetSelection::PrepareSetsToDissapear(_level.gridUnitDatas, setCount);
    // Sorting makes the draw depend on the ids and the random sequence alone, not on the order in
    // which the selection listed them.
    std::sort(candidates.begin(), candidates.end());
    ChangeItemResponse response = ChangeItemSets(ItemSetSelection::DrawSets(candidates, setCount, random), 0);
    // Taking items off may have emptied the board, and no match check follows here to notice it.
    RunEndTests();
    return response;
}

ChangeItemResponse BoardModel::TransformItemSets(int setCount, engine::SystemRandom& random) {
    int32_t newItemId = -1;
    const std::vector<int32_t> candidates =
        ItemSetSelection::PrepareSetsToChange(_level.gridUnitDatas, setCount, newItemId);
    // No target item was found. Returning before the draw also leaves the random sequence
    // untouched.
    if (newItemId <= 0) return {};
    return ChangeItemSets(ItemSetSelection::DrawSets(candidates, setCount, random), newItemId);
}

// Works in two passes: the first only collects slots and strikes found ids off the list, the
// second writes. A search that fails halfway has therefore changed nothing. Repeated ids each need
// their own slot: with {7, 7, 7}, two 7s in front layers and one behind them, depth 0 finds two
// and depth 1 the third.
ChangeItemResponse BoardModel::ChangeItemSets(std::vector<int32_t> ids, int32_t newItemId) {
    ChangeItemResponse response;
    if (ids.empty()) return response;
    size_t depthLimit = 0;
    for (const auto& unit : _level.gridUnitDatas) depthLimit = std::max(depthLimit, unit.grids.size());
    for (size_t depth = 0; depth < depthLimit && !ids.empty(); ++depth) {
        for (int u = 0; u < UnitCount() && !ids.empty(); ++u) {
            GridUnitData& unit = _level.gridUnitDatas[u];
            if (unit.gridType == EGridType::None) continue;
            // The layer at this depth among the layers that hold an item.
            GridCellData* layer = nullptr;
            size_t seen = 0;
            for (GridCellData& candidate : unit.grids) {
                if (candidate.ItemCount() == 0) continue;
                // Layers without items do not count towards the depth. For an empty layer followed
                // by A and B, depth 0 is A. The depth stored in the response is this count, which
                // can differ from the layer's index in the unit.
                if (seen++ == depth) {
                    layer = &candidate;
                    break;
                }
            }
            if (!layer) continue;
            for (int s = 0; s < GridCellData::kSlotCount && !ids.empty(); ++s) {
                auto it = std::find(ids.begin(), ids.end(), layer->IdAt(s));
                if (layer->IdAt(s) == 0 || it == ids.end()) continue;
                // Strikes off one occurrence only, so the remaining copies of the id still have to
                // be found.
                ids.erase(it);
                response.items.emplace_back(u, layer->gridCells[s], static_cast<int32_t>(depth), s);
            }
        }
    }
    // A set that was not found whole changes nothing.
    if (!ids.empty()) return {};
    for (const ChangeItemItemData& entry : response.items) {
        // Writes through the shared record, so the board's slot and the returned entry both show
        // the new id. An emptied slot also loses its hidden flag, while a transformed item keeps
        // it.
        entry.cell->ItemId = newItemId;
        if (newItemId == 0) entry.cell->isUnknown = false;
    }
    // Tidying waits until all writes are done. The response shares the records, so they outlive
    // layers that go.
    for (const ChangeItemItemData& entry : response.items)
        _level.gridUnitDatas[entry.unitIndex].RefreshGridUnitData();
    return response;
}

ChangeItemResponse BoardModel::RepositionAllItems(engine::SystemRandom& random) {
    ChangeItemResponse response;
    for (int u = 0; u < UnitCount(); ++u) {
        GridUnitData& unit = _level.gridUnitDatas[static_cast<size_t>(u)];
        if (unit.gridType == EGridType::None) continue;
        for (int g = 0; g < static_cast<int>(unit.grids.size()); ++g) {
            for (int s = 0; s < GridCellData::kSlotCount; ++s) {
                const CellItemRef& record =
                    unit.grids[static_cast<size_t>(g)].gridCells[static_cast<size_t>(s)];
                // Here the layer number is the real index in the unit, empty layers included,
                // unlike the depth in ChangeItemSets.
                if (record && record->ItemId != 0) response.items.emplace_back(u, record, g, s);
            }
        }
    }
    std::vector<ChangeItemItemData>& slots = response.items;
    std::vector<size_t> dealt(slots.size());
    for (size_t i = 0; i < dealt.size(); ++i) dealt[i] = i;
    // A Fisher-Yates shuffle: the last open place swaps with a random one up to and including
    // itself. Three items give 3 choices and then 2, so each of the 6 orders is equally likely.
    for (int k = static_cast<int>(dealt.size()); k > 1; --k) {
        const int j = random.Next(0, k);
        if (j != k - 1) std::swap(dealt[static_cast<size_t>(j)], dealt[static_cast<size_t>(k - 1)]);
    }
    // The contents are copied first, because writing slot by slot would overwrite items that are
    // still to be dealt.
    std::vector<CellItemData> copies;
    copies.reserve(slots.size());
    for (const auto& slot : slots) copies.push_back(*slot.cell);
    // The records stay in their slots and only their contents change. With dealt = {2, 0, 1}, slot
    // 0 takes the item of slot 2 and names slot 2's place as its origin.
    for (size_t i = 0; i < slots.size(); ++i) {
        *slots[i].cell = copies[dealt[i]];
        slots[i].from = slots[dealt[i]].Place();
    }
    return response;
}

int BoardModel::CheckAllMatches(std::vector<MatchRecord>* matches) {
    int cleared = 0;
    for (int u = 0; u < UnitCount(); ++u) {
        // The end tests run after each shelf, so the level can end partway; the remaining shelves
        // are still checked and scored.
        if (_level.gridUnitDatas[u].gridType != EGridType::None) cleared += CheckMatchThree(u, matches);
    }
    return cleared;
}

int BoardModel::UnlockRandomLockedGrid(engine::SystemRandom& random) {
    std::vector<int> locked;
    for (int u = 0; u < UnitCount(); ++u) {
        // An opened shelf keeps its Locked kind, so the turns left decide whether it can be drawn.
        if (_level.gridUnitDatas[u].gridType == EGridType::Locked && _units[u].lockedTurnLeft > 0)
            locked.push_back(u);
    }
    if (locked.empty()) return -1;
    const int unit = locked[static_cast<size_t>(random.Next(0, static_cast<int>(locked.size())))];
    Unlock(unit);
    return unit;
}

int BoardModel::TransformRandomNoneGrid(engine::SystemRandom& random) {
    std::vector<int> empty;
    for (int u = 0; u < UnitCount(); ++u) {
        if (_level.gridUnitDatas[u].gridType == EGridType::None) empty.push_back(u);
    }
    if (empty.empty()) return -1;
    const int unit = empty[static_cast<size_t>(random.Next(0, static_cast<int>(empty.size())))];
    GridUnitData& data = _level.gridUnitDatas[unit];
    // The kind has to change before the lists are rebuilt, since these read it. The added layer
    // gives the new shelf a front, and OnLoad replaces whatever state the empty place had.
    data.gridType = EGridType::Normal;
    data.grids.emplace_back();
    GridKindRule::For(EGridType::Normal).OnLoad(_units[unit]);
    IndexListeningUnits();
    return unit;
}

std::vector<int> BoardModel::ShowNextSetGridLimited() {
    std::vector<int> shown;
    for (int u = 0; u < UnitCount(); ++u) {
        if (_level.gridUnitDatas[u].gridType != EGridType::Limited) continue;
        // Only a flag in the unit's state is set; the items and layers stay untouched.
        _units[u].showNextSet = true;
        shown.push_back(u);
    }
    return shown;
}

bool BoardModel::CheckWin() const {
    int from = 0;
    return WonFrom(from);
}

void BoardModel::RunEndTests() {
    // A decided level stays decided until the next Load, whatever boosters or late match checks
    // do.
    if (_state != EBoardState::Playing) return;
    // Each test gets its own member as starting point and updates it, so the next search begins at
    // the unit that last kept the level going.
    if (LostFrom(_openFrontHint)) {
        SetState(EBoardState::Lose);
    } else if (WonFrom(_itemHint)) {
        SetState(EBoardState::Win);
    }
}

void BoardModel::SetState(EBoardState state) {
    if (_state == state) return;
    // Stored before the call, so a listener that asks State() gets the new value and a nested end
    // test stops at once.
    _state = state;
    if (_listener.onState) _listener.onState(state);
}
