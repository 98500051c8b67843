/*
 * Derives the whole ledger from the frame number alone, so a store found after a kill can be
 * checked without any record of the run. Start puts the shopper into the menu scene; Write stores
 * the state At gives for a frame, and Judge reads a state back, takes the frame number from it and
 * compares the rest with At for that frame. PurchasesWhole is a separate, weaker test of cash
 * against owned items, which tells a half purchase from other torn frames.
 */
#include "LedgerFlow.h"

#include "LedgerShopper.h"
#include "app/game/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/Settings.h"
#include "progress/Keys.h"

namespace brenko {

namespace {

constexpr int32_t kStartingCash = 500;
constexpr int32_t kWinCash = 2500;
constexpr int32_t kFramesPerWin = 100;

constexpr const char* kFrameKey = "KillFrame";
constexpr const char* kWinsKey = "KillWins";
constexpr const char* kNoteKey = "KillNote";

struct Item {
    std::string key;
    int32_t price;
};

const std::array<Item, LedgerFlow::kItems>& Items() {
    using keys::PartKind;
    // The position in this list is part of the scheme: frame f toggles item f % kItems, so
    // reordering or repricing makes stores written earlier judge as wrong.
    static const std::array<Item, LedgerFlow::kItems> items{{
        {keys::Vehicle(1), 100},
        {keys::Vehicle(2), 200},
        {keys::Vehicle(3), 350},
        {keys::Vehicle(4), 500},
        {keys::Vehicle(5), 800},
        {keys::CarPartOwned(0, PartKind::Spoiler, 1), 15},
        {keys::CarPartOwned(0, PartKind::Spoiler, 2), 25},
        {keys::CarPartOwned(0, PartKind::Spoiler, 3), 40},
    }};
    return items;
}

// How many of the frames 1..frame toggled item k (frames f with f % kItems == k).
int32_t Toggles(int32_t frame, int k) {
    if (frame < k) return 0;
    // With eight items, frame 17 and k = 1 give 16 / 8 + 1 = 3, for frames 1, 9 and 17. For k = 0
    // the sum also counts frame 0, which is taken off: 3 - 1 = 2, for 8 and 16.
    const int32_t count = (frame - k) / LedgerFlow::kItems + 1;
    return k == 0 ? count - 1 : count;
}

}  // namespace

LedgerFlow::State LedgerFlow::At(int32_t frame) {
    State state;
    state.frame = frame;
    if (frame == 0) return state;
    // The first win falls in frame 1, the second in frame 100. Frame 1 thus has 500 + 2500 = 3000,
    // less 200 for item 1, leaving 2800.
    state.wins = 1 + frame / kFramesPerWin;
    state.cash = kStartingCash + kWinCash * state.wins;
    for (int k = 0; k < kItems; ++k) {
        state.owned[k] = Toggles(frame, k) % 2 == 1;
        if (state.owned[k]) state.cash -= Items()[k].price;
    }
    state.control = frame % 3;
    state.music = static_cast<float>(frame % 1000) / 1000.0f;
    state.note = "frame " + std::to_string(frame);
    return state;
}

void LedgerFlow::Write(Settings& store, int32_t frame) {
    const State state = At(frame);
    store.SetInt(keys::TotalCash, state.cash);
    for (int k = 0; k < kItems; ++k) store.SetInt(Items()[k].key, state.owned[k] ? 1 : 0);
    store.SetInt(kWinsKey, state.wins);
    store.SetInt(keys::Control, state.control);
    store.SetFloat(keys::Music, state.music);
    store.SetString(kNoteKey, state.note);
    store.SetInt(kFrameKey, frame);
}

LedgerFlow::State LedgerFlow::Read(const Settings& store) {
    State state;
    state.frame = store.GetInt(kFrameKey);
    state.wins = store.GetInt(kWinsKey);
    state.cash = store.GetInt(keys::TotalCash);
    for (int k = 0; k < kItems; ++k) state.owned[k] = store.GetInt(Items()[k].key) == 1;
    state.control = store.GetInt(keys::Control);
    state.music = store.GetFloat(keys::Music);
    state.note = store.GetString(kNoteKey);
    return state;
}

bool LedgerFlow::PurchasesWhole(const State& state) {
    int32_t spent = 0;
    for (int k = 0; k < kItems; ++k) spent += state.owned[k] ? Items()[k].price : 0;
    // With no wins, cash cancels out of the comparison below and only spent == 0 remains, so an
    // owned item then counts as a half purchase.
    const int32_t grant = state.wins == 0 ? state.cash : kStartingCash;  // before the first frame: the menu's grant or nothing
    return state.cash == grant + kWinCash * state.wins - spent;
}

void LedgerFlow::Start(Game& game) const {
    game.StartOn("MainMenu");
    Engine& engine = game.engine();
    Engine::BuildScope build(engine);
    engine.CreateObject("LedgerShopper")->AddComponent<LedgerShopper>();
}

// Before the first frame the menu's grant may have landed with nothing else
// (the shopper's first frame is the menu's first); anything else of the
// ledger's is then a torn frame.
KillVerdict LedgerFlow::Judge(const Settings& store) const {
    const State stored = Read(store);
    KillVerdict verdict;
    verdict.frame = stored.frame;
    verdict.purchasesWhole = PurchasesWhole(stored);
    if (stored.frame == 0) {
        State expected;
        expected.cash = store.HasKey(keys::TotalCash) ? kStartingCash : 0;
        verdict.wholeFrames = stored == expected;
        return verdict;
    }
    verdict.wholeFrames = stored == At(stored.frame);
    return verdict;
}

}  // namespace brenko
