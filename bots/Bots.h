#pragma once
// Bots for headless runs, chosen with `--bot KIND`:
//   fight    plays the hero in the scene's fight (see FightBot)
//   defense  plays a base defense round: triggers, towers, fighting (see DefenseBot)
// A run with a bot prints, at its end, one JSON line on standard output:
//   {"scene":"Grass","steps":6000,"seed":3,"health":64,"killed":12,
//    "coins":{"zoded":0,"ruby":0,"candy":0},"won":false,"lost":false}
// The defense bot's line adds the level reached and the round's prizes (the coins it pays out,
// with the round-end prize table once the round has ended):
//    ...,"lost":false,"level":1,"prizes":{"zoded":15,"ruby":0}}
// An unknown bot kind ends the run at once with exit code 2 and a usage line.
#include <cstdint>
#include <string>

// Registers the --bot flag with the application and its start and exit hooks.
void RegisterBots();

// The summary line of the current round.
std::string BotSummaryLine(const std::string& scene, long long steps, uint64_t seed);
