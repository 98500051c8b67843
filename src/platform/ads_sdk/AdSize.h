#pragma once

namespace brenko {

// The size of a banner, in density-independent pixels. A width of FullWidth
// means the full width of the screen, which only the front end knows.
class AdSize {
public:
    enum class Type { Banner, MediumRectangle, SmartBanner, AnchoredAdaptive };

    static constexpr int FullWidth = -1;

    static constexpr AdSize Banner() { return {Type::Banner, 320, 50}; }
    static constexpr AdSize MediumRectangle() { return {Type::MediumRectangle, 300, 250}; }
    static constexpr AdSize SmartBanner() { return {Type::SmartBanner, FullWidth, 50}; }

    // The anchored adaptive size for the current orientation at `width`
    // (FullWidth or a width in dp). The phone is held in one orientation, so
    // the height is that of a banner strip.
    static constexpr AdSize AnchoredAdaptive(int width) { return {Type::AnchoredAdaptive, width, 50}; }

    constexpr Type GetType() const { return type_; }
    constexpr int Width() const { return width_; }
    constexpr int Height() const { return height_; }

    constexpr bool operator==(const AdSize&) const = default;

private:
    constexpr AdSize(Type type, int width, int height) : type_(type), width_(width), height_(height) {}

    Type type_;
    int width_;
    int height_;
};

}  // namespace brenko
