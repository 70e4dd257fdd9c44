/*
 * Follows a Mission through play. Start checks each objective against the host's vessels, then
 * builds state shared with an event callback; the callback marks game over and counts each wreck
 * against the objectives. Update turns those per-objective states and the elapsed time into one
 * outcome, which stays fixed once it leaves Open. ObjectiveLines shows each objective with its
 * state or progress. The callback holds its own shared_ptr to the state, so the state lives as
 * long as either the callback or the tracker holds it.
 */
#include "MissionTracker.h"

#include "base/Error.h"
#include "base/Text.h"
#include "core/Host.h"
#include "core/PlayerScore.h"
#include "scenario/Document.h"

namespace host::mission {

namespace {

bool Counts(const Objective& o, const VesselRecord& lost) {
    // A named objective matches by name alone. Otherwise a set team must match, and an unset team
    // matches any wreck not on the player's side.
    if (!o.name.empty()) return lost.name == o.name;
    return o.team ? *lost.team == *o.team : !OnPlayersSide(*lost.team);
}

void OnWreck(std::vector<ObjectiveState>& states, const Mission& mission, const VesselRecord& lost) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        const Objective& o = mission.objectives[i];
        ObjectiveState& s = states[i];
        if (s.state != State::Open) continue;
        // Only Open Destroy objectives count wrecks. Reaching count marks them Done, after which
        // later wrecks are skipped.
        if (o.kind == Objective::Kind::Destroy && Counts(o, lost) && ++s.destroyed >= o.count) s.state = State::Done;
        // Any wreck bearing the protected name fails the objective.
        if (o.kind == Objective::Kind::Protect && lost.name == o.name) s.state = State::Failed;
    }
}

// What keeps the objective from meaning what it says in this game, or empty.
std::string ObjectiveProblem(const Host& host, const Objective& o) {
    // Counts vessels that are not deleted and carry the objective's name, and notes whether the
    // objective's team has any such vessel.
    std::size_t named = 0;
    bool teamFlies = false;
    for (const VesselRecord* rec : host.vessels.InOrder()) {
        if (rec->deleted) continue;
        if (rec->name == o.name) ++named;
        if (o.team && rec->team == o.team) teamFlies = true;
    }
    if (!o.name.empty()) {
        if (named == 0) return "no fighter is called " + Quote(o.name);
        // Only DESTROY NAME is further limited; for PROTECT it is enough that the name exists,
        // even on several fighters.
        if (o.kind != Objective::Kind::Destroy) return {};
        // Either would meet it, whichever fell first.
        if (named > 1)
            return std::to_string(named) + " fighters are called " + Quote(o.name) + ": DESTROY NAME needs a name one alone bears";
        const VesselRecord* focus = host.vessels.Find(host.view.focus);
        if (focus && focus->name == o.name) return "DESTROY NAME " + Quote(o.name) + " is the player's own fighter";
    }
    if (o.team && !teamFlies) return "no fighter of team " + std::to_string(*o.team) + " is in the scenario";
    return {};
}

}  // namespace

void MissionTracker::Start(Host& host, const Mission& mission, const std::string& fileName) {
    // Every objective is checked before any state is built, so a rejected mission leaves the
    // tracker as it was.
    for (const Objective& o : mission.objectives)
        if (const std::string problem = ObjectiveProblem(host, o); !problem.empty())
            throw Error(scenario::Where(fileName, o.line) + ": " + problem);
    state = std::make_shared<Shared>();
    state->mission = mission;
    state->objectives.assign(mission.objectives.size(), {});
    state->start = host.clock.Now();
    std::shared_ptr<Shared> s = state;
    // The callback keeps a reference to host, so host must outlive the subscription.
    host.events.Subscribe([s, &host](const Event& e) {
        if (e.kind == Event::Kind::GameOver) s->gameOver = true;
        if (const VesselRecord* lost = WreckedBy(host, e)) OnWreck(s->objectives, s->mission, *lost);
    });
}

void MissionTracker::Update(const Host& host) {
    Shared& s = *state;
    // Once the outcome is settled, later calls change nothing.
    if (s.outcome.state != State::Open) return;
    const double flown = host.clock.Now() - s.start;
    bool allDone = true;
    for (std::size_t i = 0; i < s.objectives.size(); ++i) {
        const Objective& o = s.mission.objectives[i];
        ObjectiveState& st = s.objectives[i];
        // Survive is met only while the player is not out of the game and once the elapsed time
        // reaches its seconds.
        if (o.kind == Objective::Kind::Survive && st.state == State::Open && !s.gameOver && flown >= o.seconds)
            st.state = State::Done;
        // Only Protect objectives can be Failed. The first one found ends the mission with its
        // name, e.g. "Tanker was lost".
        if (st.state == State::Failed) {
            s.outcome = {State::Failed, o.name + " was lost"};
            return;
        }
        // Protect objectives never hold back success, since they cannot be met.
        if (o.kind != Objective::Kind::Protect && st.state != State::Done) allDone = false;
    }
    // Game over outranks objectives completed in the same update.
    if (s.gameOver) {
        s.outcome = {State::Failed, "you were shot down with no lives left"};
    } else if (allDone) {
        s.outcome = {State::Done, {}};
        // On success, Protect objectives still open are shown as done.
        for (std::size_t i = 0; i < s.objectives.size(); ++i)
            if (s.mission.objectives[i].kind == Objective::Kind::Protect) s.objectives[i].state = State::Done;
    } else if (s.mission.deadline && flown >= *s.mission.deadline) {
        s.outcome = {State::Failed, "out of time"};
    }
}

std::vector<std::string> MissionTracker::ObjectiveLines() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < state->objectives.size(); ++i) {
        const Objective& o = state->mission.objectives[i];
        const ObjectiveState& s = state->objectives[i];
        std::string line = ObjectiveText(o);
        if (s.state == State::Done)
            line += ": done";
        else if (s.state == State::Failed)
            line += ": lost";
        else if (o.kind == Objective::Kind::Destroy && o.name.empty() && o.count > 1)
            line += " (" + std::to_string(s.destroyed) + "/" + std::to_string(o.count) + ")";
        lines.push_back(line);
    }
    return lines;
}

}  // namespace host::mission
