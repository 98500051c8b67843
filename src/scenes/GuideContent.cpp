/*
 * Turns the "guide" and "chases" entries of the play data into steps and chase cars, refusing data
 * that breaks a rule with a message naming the key. Read walks the missions by index beside
 * `places`, so a step is checked against the places of its own mission. ReadStep and ReadChase
 * each take one entry apart and share Expect for checking names. Nothing is kept between calls:
 * the allowed names are constants here or come in as arguments.
 */
#include "scenes/GuideContent.h"

#include <algorithm>

#include "content/ContentEntry.h"

namespace brenko {

namespace {

using Step = MissionGuide::Step;

// The cars a chase may set off: the enemies' drivable cars.
const std::vector<std::string> kChaseCars = {"EnemyCar", "EnemyCar2"};
// The stages a fight may name besides the named enemies; the match is exact, case included.
const std::vector<std::string> kFightStages = {"first", "midpoint", "middle"};

bool Among(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The separator is left out while the list is still empty, so "first" and "middle" give "first,
// middle".
std::string Listed(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

// `what` has to read on after "is no": a chase of "Van" fails with: chase: "Van" is no car that
// flees (EnemyCar, EnemyCar2).
void Expect(const ContentEntry& entry, const std::string& key, const std::string& name,
            const std::vector<std::string>& names, const std::string& what) {
    if (!Among(names, name)) entry.Fail(key + ": \"" + name + "\" is no " + what + " (" + Listed(names) + ")");
}

// {"to": PLACE} or {"fight": STAGE or NAME} or {"chase": CAR, "to": PLACE},
// with "say", and "byCar" (a place) or "engaged" (a fight) if wanted.
Step ReadStep(const ContentEntry& entry, const std::vector<std::string>& places, const std::vector<std::string>& named) {
    Step step;
    step.say = entry.String("say");
    if (step.say.empty()) entry.Fail("say: the objective needs words");
    // The keys are tried in a fixed order: an entry with both "fight" and "to" is read as a fight
    // and its "to" is ignored.
    if (entry.Has("fight")) {
        step.kind = Step::Kind::Fight;
        step.target = entry.String("fight");
        // A copy, so that the named enemies can join the list for this step without touching the
        // constant.
        std::vector<std::string> fights = kFightStages;
        fights.insert(fights.end(), named.begin(), named.end());
        Expect(entry, "fight", step.target, fights, "stage of enemies nor named enemy");
        step.engaged = entry.Flag("engaged");
        return step;
    }
    if (entry.Has("chase")) {
        step.kind = Step::Kind::Chase;
        step.target = entry.String("chase");
        Expect(entry, "chase", step.target, kChaseCars, "car that flees");
        // The place goes to `then` because `target` already holds the car. A "byCar" in the entry
        // is not read here: a chase is by car in any case.
        step.then = entry.String("to");
        Expect(entry, "to", step.then, places, "trigger volume of this mission");
        step.byCar = true;
        return step;
    }
    step.target = entry.String("to");
    Expect(entry, "to", step.target, places, "trigger volume of this mission");
    step.byCar = entry.Flag("byCar");
    return step;
}

std::vector<Step> ReadSteps(const ContentEntry& parent, const std::string& key,
                            const std::vector<std::string>& places, const std::vector<std::string>& named) {
    std::vector<Step> steps;
    for (const ContentEntry& entry : parent.List(key)) steps.push_back(ReadStep(entry, places, named));
    return steps;
}

float Positive(const ContentEntry& entry, const std::string& key) {
    double value = entry.Number(key);
    if (value <= 0) entry.Fail(key + ": must be above 0");
    return float(value);
}

GuideContent::Chase ReadChase(const ContentEntry& entry) {
    GuideContent::Chase chase;
    chase.car = entry.String("car");
    Expect(entry, "car", chase.car, kChaseCars, "car that flees");
    chase.paint = entry.String("paint");
    chase.cruiseKmh = Positive(entry, "cruiseKmh");
    chase.cornerKmh = Positive(entry, "cornerKmh");
    // Equal speeds pass; corner 70 with cruise 60 fails.
    if (chase.cornerKmh > chase.cruiseKmh) entry.Fail("cornerKmh: must be at most cruiseKmh");
    chase.keepAhead = Positive(entry, "keepAhead");
    chase.waitFor = Positive(entry, "waitFor");
    // Strictly beyond: a keepAhead of 30 with a waitFor of 30 fails, 31 passes.
    if (chase.waitFor <= chase.keepAhead) entry.Fail("waitFor: must be beyond keepAhead");
    for (const ContentEntry& point : entry.List("route"))
        chase.route.push_back({point.Float("x"), point.Float("y"), point.Float("z")});
    if (chase.route.empty()) entry.Fail("route: needs at least one point");
    return chase;
}

}  // namespace

GuideContent GuideContent::Read(const ContentEntry& play, const std::vector<std::vector<std::string>>& places,
                                const std::vector<std::string>& sparePlaces, const std::vector<std::string>& named) {
    GuideContent content;
    ContentEntry guide = play["guide"];
    content.getIn = guide.String("getIn");
    std::vector<ContentEntry> missions = guide.List("missions");
    // Must come before the loop below, which uses the mission's index on `places` too.
    if (missions.size() != places.size())
        guide.Fail("missions: needs one list of steps per mission (" + std::to_string(places.size()) + "), got " +
                   std::to_string(missions.size()));
    for (size_t n = 0; n < missions.size(); ++n) content.missions.push_back(ReadSteps(missions[n], "steps", places[n], named));
    content.spare = ReadSteps(guide, "spare", sparePlaces, named);
    std::vector<ContentEntry> chases = play.List("chases");
    ContentEntry::UniqueNames(chases, "car");
    for (const ContentEntry& chase : chases) content.chases.push_back(ReadChase(chase));
    return content;
}

}  // namespace brenko
