#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace brenko {

// The persistent key-value store of the game's progress and preferences.
//
// Contract (main thread only):
// - Keys are case-sensitive. Each key holds one int, float or string; reading
//   a key that is absent, or that holds another type, yields 0, 0.0f or "".
// - A write is seen by every later read at once. Writes are held in memory
//   and reach the disk only at commit(), which the engine calls once per
//   frame (and at quit and at the pause report): all the writes of one frame
//   land together or not at all.
// - Writing the value a key already holds changes nothing and costs no disk
//   work.
// - Saved() is the one word a caller may take for "this is kept": true only
//   when every write made so far is where the next run of the game will read
//   it. A caller that tells the player something is done for good (a
//   purchase) asks it after the frame's commit; while it is false the writes
//   live in memory only and the store keeps trying.
class Settings {
public:
    using Stored = std::variant<int32_t, float, std::string>;

    virtual ~Settings() = default;

    virtual int32_t GetInt(const std::string& key) const = 0;
    virtual float GetFloat(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;

    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // Makes the writes held since the last commit durable, in one transaction.
    virtual void Commit() = 0;

    // A store that cannot tell claims nothing.
    virtual bool Saved() const { return false; }

    // Every key with the value it holds now, in key order (a recording of
    // play notes what the store held and what the game wrote). A store that
    // cannot list its keys lists none.
    virtual std::map<std::string, Stored> Contents() const { return {}; }
};

}  // namespace brenko
