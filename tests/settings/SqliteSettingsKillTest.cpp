// THE KILL TEST: a process that writes frames into a store is killed with
// SIGKILL at some moment; the reopened store holds whole frames only. The
// writer is either a loop of plain writes or the game's garage making one
// purchase a frame; then the whole game at random moments through the kill
// tool's trials (`make killtest` runs 1000 of them).

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "KillTrial.h"
#include "LedgerFlow.h"
#include "SettingsTestSupport.h"
#include "app/game/Game.h"
#include "garage/VehicleSelectionN.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/store/SqliteSettings.h"
#include "progress/Keys.h"
#include "scenes/GarageScene.h"

namespace brenko::settings_test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kIntKeys = 20;
constexpr int kStoreTrouble = 3;
constexpr int kChildTimedOut = 4;

std::vector<std::string> IntKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kIntKeys; ++i) keys.push_back("Car" + std::to_string(i) + "_Rim");
    return keys;
}

// The child: continues from the last whole frame and writes frames until it
// is killed. Each frame sets every int key, a string and "frame" to the
// frame number, then commits. Never returns.
[[noreturn]] void WriteFramesUntilKilled(const std::string& path) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::string messages;
    auto store = SqliteSettings::Open(path, &messages);
    if (!messages.empty() || dynamic_cast<SqliteSettings*>(store.get()) == nullptr) _exit(kStoreTrouble);
    const std::vector<std::string> keys = IntKeys();
    const auto deadline = Clock::now() + 60s;  // the parent is gone or stuck
    for (int32_t frame = store->GetInt("frame") + 1;; ++frame) {
        for (const std::string& key : keys) store->SetInt(key, frame);
        store->SetString("Name", "frame " + std::to_string(frame));
        store->SetInt("frame", frame);
        store->Commit();
        if (Clock::now() > deadline) _exit(kChildTimedOut);
    }
}

// Polls the file, as another process would, until it holds frame `target`
// or later; returns the frame seen (0 when the child died or time ran out).
int32_t WaitForFrame(const std::string& path, int32_t target, pid_t child) {
    const auto deadline = Clock::now() + 20s;
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            ADD_FAILURE() << "the writer exited early, status " << status;
            return 0;
        }
        if (fs::exists(path)) {
            RawDb raw(path);
            if (raw.Ok()) {
                const auto frame = raw.Text("frame");
                if (frame && std::stoi(*frame) >= target) return std::stoi(*frame);
            }
        }
        std::this_thread::sleep_for(200us);
    }
    ADD_FAILURE() << "frame " << target << " never reached the file";
    return 0;
}

// A busy wait of a few microseconds, to vary the moment of the kill within
// a frame.
void Spin(std::chrono::microseconds duration) {
    const auto until = Clock::now() + duration;
    while (Clock::now() < until) {
    }
}

// Starts `writer` in a child process, waits until the file holds frame
// `target` or later, kills the child at a moment that varies with `round`,
// and returns the frame seen before the kill (0 on trouble).
int32_t KillWhenFrameSeen(const std::string& path, int32_t target, int round,
                          const std::function<void()>& writer) {
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return 0;
    }
    if (child == 0) {
        writer();
        _exit(kChildTimedOut);
    }
    const int32_t seen = WaitForFrame(path, target, child);
    Spin(std::chrono::microseconds(round * 97 % 250));
    EXPECT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    return seen;
}

std::unique_ptr<Settings> ReopenAsItIs(const std::string& path) {
    std::string messages;
    auto store = SqliteSettings::Open(path, &messages);
    EXPECT_EQ(messages, "") << "the killed writer's store must reopen as it is";
    EXPECT_NE(dynamic_cast<SqliteSettings*>(store.get()), nullptr);
    return store;
}

TEST(SqliteSettingsKill, AKilledWriterLeavesWholeFramesOnly) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    const std::vector<std::string> keys = IntKeys();
    // Frames to see on disk beyond the previous round's, before the kill:
    // the first frames of a fresh file, mid-WAL, around and past the
    // checkpoint threshold (background checkpoints and WAL restarts).
    const int32_t framesBeforeKill[] = {1, 3, 40, SqliteSettings::kCheckpointPages - 10,
                                        SqliteSettings::kCheckpointPages * 3, 2000};
    int32_t lastFrame = 0;
    int round = 0;
    for (const int32_t frames : framesBeforeKill) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int32_t seen =
            KillWhenFrameSeen(path, lastFrame + frames, round, [&path] { WriteFramesUntilKilled(path); });
        ASSERT_GT(seen, 0);
        auto store = ReopenAsItIs(path);
        ASSERT_NE(store, nullptr);
        const int32_t frame = store->GetInt("frame");
        EXPECT_GE(frame, seen) << "a frame seen committed was lost";
        for (const std::string& key : keys) EXPECT_EQ(store->GetInt(key), frame) << key;
        EXPECT_EQ(store->GetString("Name"), "frame " + std::to_string(frame));
        lastFrame = frame;
        ++round;
    }
}

// The garage's purchases, one per frame: every vehicle but the free one,
// then options 1 to 3 of every kind for every vehicle.
using keys::PartKind;

struct Purchase {
    int vehicle;
    bool isVehicle;
    PartKind kind;
    int option;
};

constexpr PartKind kKinds[] = {PartKind::Texture, PartKind::Rim, PartKind::Spoiler, PartKind::Plate};

std::vector<Purchase> GaragePurchases(const GarageContent& content) {
    std::vector<Purchase> purchases;
    for (int v = 1; v < int(content.vehicles.size()); ++v) purchases.push_back({v, true, PartKind::Texture, 0});
    for (int v = 0; v < int(content.vehicles.size()); ++v)
        for (PartKind kind : kKinds)
            for (int j = 1; j < 4; ++j) purchases.push_back({v, false, kind, j});
    return purchases;
}

const std::vector<GarageContent::Option>& OptionsOf(const GarageContent& content, PartKind kind) {
    switch (kind) {
        case PartKind::Texture: return content.parts.textures;
        case PartKind::Rim: return content.parts.rims;
        case PartKind::Spoiler: return content.parts.spoilers;
        case PartKind::Plate: break;
    }
    return content.parts.plates;
}

int PriceOf(const GarageContent& content, const Purchase& p) {
    return p.isVehicle ? content.vehicles[size_t(p.vehicle)].price : OptionsOf(content, p.kind)[size_t(p.option)].price;
}

// As the player does it: browse to the vehicle, open the panel, preview
// the option, press buy.
void Buy(VehicleSelectionN& garage, const Purchase& p) {
    VehicleSelectionN::_index = p.vehicle;
    garage.LoadCarCustomization(p.vehicle);
    garage.SetVehicle();
    if (p.isVehicle) {
        garage.ChangeCustomizationPanel(0);
    } else {
        switch (p.kind) {
            case PartKind::Texture: garage.ChangeCustomizationPanel(1); garage.ChangeBodyTexture(p.option); break;
            case PartKind::Rim: garage.ChangeCustomizationPanel(2); garage.SelectRim(p.option); break;
            case PartKind::Spoiler: garage.ChangeCustomizationPanel(3); garage.SelectSpoiler(p.option); break;
            case PartKind::Plate: garage.ChangeCustomizationPanel(4); garage.SelectPlate(p.option); break;
        }
    }
    garage.BuyBton();
}

constexpr int32_t kGrant = 1'000'000;

// The child: the game on the store, in the garage, making one purchase a
// frame and counting them in "frame"; then idle frames until killed.
[[noreturn]] void PurchaseUntilKilled(const std::string& path) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::string messages;
    auto store = SqliteSettings::Open(path, &messages);
    if (!messages.empty() || dynamic_cast<SqliteSettings*>(store.get()) == nullptr) _exit(kStoreTrouble);
    store->SetInt(keys::PrivacyStep, 2);
    store->SetInt(keys::First, 2);
    store->SetInt(keys::TotalCash, kGrant);
    Game game(std::move(store), 1);
    Engine& engine = game.engine();
    if (!game.StartOn("MainMenu")) _exit(kStoreTrouble);
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);  // the garage is open, its free parts stored
    std::vector<VehicleSelectionN*> garages = engine.ComponentsOf<VehicleSelectionN>();
    if (garages.size() != 1) _exit(kStoreTrouble);
    int32_t frame = 0;
    for (const Purchase& p : GaragePurchases(GarageContent::Load())) {
        Buy(*garages.front(), p);
        engine.settings().SetInt("frame", ++frame);
        engine.Frame(1.0 / 60);
    }
    const auto deadline = Clock::now() + 60s;  // the parent is gone or stuck
    while (Clock::now() < deadline) engine.Frame(1.0 / 60);
    _exit(kChildTimedOut);
}

// A purchase takes the price and gives the ownership in the same frame: a
// kill keeps both or neither, so the balance always pays for what is owned.
TEST(SqliteSettingsKill, AKilledGarageNeverKeepsOneHalfOfAPurchase) {
    const GarageContent content = GarageContent::Load();
    const std::vector<Purchase> purchases = GaragePurchases(content);
    const int32_t purchasesBeforeKill[] = {1, 5, 20, int32_t(purchases.size()) - 10};
    int round = 0;
    for (const int32_t count : purchasesBeforeKill) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        const std::string path = dir.File("settings.db");
        const int32_t seen = KillWhenFrameSeen(path, count, round, [&path] { PurchaseUntilKilled(path); });
        ASSERT_GT(seen, 0);
        auto store = ReopenAsItIs(path);
        ASSERT_NE(store, nullptr);
        const int32_t done = store->GetInt("frame");
        EXPECT_GE(done, seen) << "a purchase seen committed was lost";
        int32_t spent = 0, owned = 0;
        for (const Purchase& p : purchases) {
            const std::string key =
                p.isVehicle ? keys::Vehicle(p.vehicle) : keys::CarPartOwned(p.vehicle, p.kind, p.option);
            if (store->GetInt(key) != 1) continue;
            spent += PriceOf(content, p);
            ++owned;
        }
        EXPECT_EQ(owned, done) << "every counted purchase owns its item, and only those";
        EXPECT_EQ(store->GetInt(keys::TotalCash) + spent, kGrant) << "the balance pays exactly for what is owned";
        ++round;
    }
}

// A short run of the kill tool: the game on the main menu buying, winning
// and changing settings every frame, killed at random moments, a fresh
// store every fifth trial so that some kills come while it is created.
TEST(SqliteSettingsKill, TheGameKilledAtRandomMomentsKeepsWholePurchasesAndEveryFrameItSaved) {
    TempDir dir;
    const LedgerFlow flow;
    KillTrial trial(flow, dir.File("settings.db"), 120'000);
    KillCounts counts;
    std::mt19937_64 random(::testing::UnitTest::GetInstance()->random_seed());
    for (int i = 0; i < 20; ++i) trial.Run(random, i % 5 == 0, counts);

    EXPECT_EQ(counts.trials, 20);
    EXPECT_EQ(counts.corruptStores, 0);
    EXPECT_EQ(counts.halfAppliedPurchases, 0);
    EXPECT_EQ(counts.tornFrames, 0);
    EXPECT_EQ(counts.lostFrames, 0);
    EXPECT_EQ(counts.childrenDied, 0);
    EXPECT_GT(counts.framesWritten, 0) << "the game never got to write";
}

}  // namespace
}  // namespace brenko::settings_test
