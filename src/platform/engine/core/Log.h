#pragma once

#include <functional>
#include <string>
#include <vector>

namespace brenko {

// The engine's log: every line is kept, with its level and the game time at
// which it was written, and passed to the sink if one is set.
class Log {
public:
    enum class Level { Info, Error };
    struct Line {
        Level level;
        std::string text;
        double gameTime;
    };

    explicit Log(const double& gameClock) : clock_(gameClock) {}

    void Info(const std::string& text) { Write(Level::Info, text); }
    void Error(const std::string& text) { Write(Level::Error, text); }

    const std::vector<Line>& lines() const { return lines_; }
    void SetSink(std::function<void(const Line&)> sink) { sink_ = std::move(sink); }

private:
    void Write(Level level, const std::string& text) {
        lines_.push_back({level, text, clock_});
        if (sink_) sink_(lines_.back());
    }

    const double& clock_;
    std::vector<Line> lines_;
    std::function<void(const Line&)> sink_;
};

}  // namespace brenko
