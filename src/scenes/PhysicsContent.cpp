/*
 * Reads the "physics" part of the play entry into plain numbers, checking each against its range
 * before it is stored. ReadSurface and ReadWithin serve the ground and the ball alike, and a bad
 * number ends the read through the entry's Fail, with a message that gives the key, the limit and
 * the value found.
 */
#include "scenes/PhysicsContent.h"

#include <cstdio>
#include <string>

#include "content/ContentEntry.h"
#include "platform/engine/physics/Physics.h"

namespace brenko {

namespace {

constexpr double kMostFriction = 10;
// The largest ball: beyond it, no ball of a park.
constexpr double kLargestRadius = 100;
constexpr double kMostMass = 1e6;

std::string Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A number from `least` to `most`; above `least` only, when `open`.
float ReadWithin(const ContentEntry& entry, const std::string& key, double least, double most, bool open = false) {
    // With `open` the lower bound itself is refused: a radius of 0 fails as "must be above 0, got
    // 0", while a friction of 0 passes.
    double value = entry.Number(key);
    if (open ? value <= least : value < least)
        entry.Fail(key + ": must be " + (open ? "above " : "at least ") + Shown(least) + ", got " + Shown(value));
    if (value > most) entry.Fail(key + ": must be at most " + Shown(most) + ", got " + Shown(value));
    return float(value);
}

PhysicsContent::Surface ReadSurface(const ContentEntry& entry, bool rolls) {
    PhysicsContent::Surface surface;
    surface.friction = ReadWithin(entry, "friction", 0, kMostFriction);
    surface.bounciness = ReadWithin(entry, "bounciness", 0, 1);
    // The ground is read with `rolls` false, so its rollingFriction stays 0 and the entry isn't
    // asked for one.
    if (rolls) surface.rollingFriction = ReadWithin(entry, "rollingFriction", 0, 1);
    return surface;
}

}  // namespace

PhysicsContent PhysicsContent::Read(const ContentEntry& play) {
    ContentEntry physics = play["physics"];
    PhysicsContent content;
    double substep = physics.Number("substep");
    // Negating the in-range test also turns away a NaN, for which both comparisons are false.
    if (!(substep >= Physics::kShortestSubstep && substep <= Physics::kLongestSubstep))
        physics.Fail("substep: must be from 1/1000 to 1/30 of a second, got " + Shown(substep));
    content.substep = substep;
    content.ground = ReadSurface(physics["ground"], false);
    ContentEntry ball = physics["ball"];
    content.ball.radius = ReadWithin(ball, "radius", 0, kLargestRadius, true);
    content.ball.mass = ReadWithin(ball, "mass", 0, kMostMass, true);
    content.ball.surface = ReadSurface(ball, true);
    return content;
}

}  // namespace brenko
