// The one player of a loopback run, as every road changes it. A road answers from the sample
// player's records (the character, bag, heroes, troops, equipment, teams and HUD boxes) and writes
// each accepted change back to them, so that a later reply or login carries what earlier requests
// left. The food, iron, gems and recruits are the home's purse, under the home's lock; the login
// record takes them from there. The roads answer on the server's one thread, which is what keeps
// the other records consistent without a lock of their own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "loginroad/LoginRoad.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/hero.pb.h"
#include "protocol/schema/item.pb.h"
#include "protocol/schema/records.pb.h"

namespace loginroad {

// The stack of `sn` in the player's bag, 0 when the bag has none.
std::int32_t HeldItem(const msg::SCItemInit& bag, std::int32_t sn);
std::int32_t HeldItem(const SamplePlayer& player, std::int32_t sn);
// Sets the stacks to these counts (0 empties a stack); the push that tells the client, each stack
// as an addition, a change or a removal.
msg::SCItemChange SetItems(msg::SCItemInit& bag, const std::map<std::int32_t, std::int32_t>& counts);
msg::SCItemChange SetItems(SamplePlayer& player, const std::map<std::int32_t, std::int32_t>& counts);
// Adds to the stacks (a negative amount takes; a stack never goes below 0).
msg::SCItemChange AddItems(msg::SCItemInit& bag, const std::map<std::int32_t, std::int32_t>& amounts);
msg::SCItemChange AddItems(SamplePlayer& player, const std::map<std::int32_t, std::int32_t>& amounts);
// The bag seen: no stack reads as new or newly grown any more.
void ClearNewItems(msg::SCItemInit& bag);
// The new marks of one kind seen, as `CSClearRedPoint` names them: 1 the bag's items and troops,
// 2 the heroes, 4 the equipment; 3 (the bag has counted its marks) clears nothing.
void ClearNewMarks(SamplePlayer& player, std::int32_t type);
// The bag as a map of sn to count, for a road that works on a copy and sets the stacks after.
std::map<std::int32_t, std::int32_t> ItemCounts(const SamplePlayer& player);

// The player's hero of this id, or none.
msg::DHero* FindHero(SamplePlayer& player, std::int32_t id);
// A new hero of the config row `sn` joins the collection at level 1 under the next free id: its
// record, or none for a row the tables lack.
std::optional<msg::DHero> AddHero(msg::SCHeroInit& heroes, std::int32_t sn);
// Replaces the hero of the same id, or adds it.
void StoreHero(SamplePlayer& player, const msg::DHero& hero);

// Whether the campaign's progress lists this level as won.
bool LevelPassed(const SamplePlayer& player, std::int32_t levelId);

// The account's fields that a request changed, as the partial update the client applies: only
// what is set goes out, so an update never repeats the level (which the client takes for a level
// gained).
msg::SCHumanUpdate HumanChange(const msg::DHuman& changed);

// The account's trophies move by `change` (never below 0); the most it ever held follows them up.
// The record's push when the most rose, none otherwise.
std::optional<msg::SCHumanRecordUpdate> ChangeTrophies(SamplePlayer& player, std::int32_t change);

// Takes the gems from the purse, adding its push to `out`; false, and nothing taken, when the
// player holds fewer.
bool PayGems(SamplePlayer& player, std::int64_t gems, std::vector<loopserver::Action>& out);

// The account's experience grows by `exp`, a full bar opening the next level with what is left
// over; the push of the new bar (and level, when one was gained). Nothing for no experience.
std::vector<loopserver::Action> GiveExp(SamplePlayer& player, std::int64_t exp);

// Gives a drop: its food, iron and gems to the purse, its experience to the account, its items to
// the bag. The pushes, the purse's first.
std::vector<loopserver::Action> GiveDrop(SamplePlayer& player, const msg::DDropInfo& drop);

}  // namespace loginroad
