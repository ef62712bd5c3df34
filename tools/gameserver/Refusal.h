// Why the stand-in game server refuses a client's request: the error number
// it answers with in `system_failed` (message id, error number).
#pragma once

#include <cstdint>

namespace gameserver {

enum class Refusal : int64_t {
  None = 0,
  // Fights.
  UnknownTarget = 1,   // no such actor on the attacker's map
  DeadTarget = 2,
  OutOfRange = 3,      // farther than the skill reaches
  SkillCooldown = 4,
  PublicCooldown = 5,
  NoMana = 6,
  NotLearned = 7,      // a skill or level the role does not have
  Dead = 8,            // the asking player is dead
  NotAttackable = 9,   // a player, an NPC: no fights between players here
  // Ground items.
  DropGone = 10,       // no such item on the ground (any more)
  TooFar = 11,
  NotOwner = 12,       // still protected for the player who won it
  BagFull = 13,        // the bag has no room for it
  // Teleports.
  NoSuchTeleport = 20,
  LevelTooLow = 21,
  NoDestination = 22,  // the row's map is not in this world
  DestinationBlocked = 23,
  // Gatherable objects.
  ObjectGone = 30,     // no such object here (gathered, or never)
  NotGatherable = 31,  // a portal, a tombstone
  Busy = 32,           // another player gathers it
  // Boss corpses.
  NotDiggable = 40,    // no corpse of a diggable boss lies there
  DugAlready = 41,     // the player has dug this corpse
  DigsUsedUp = 42,     // the day's digs are used up
  // PK modes.
  BadPkMode = 50,        // no such mode here (the camp mode is for cross servers)
  NoviceProtected = 51,  // new-player protection: the mode cannot change

  NoSuchTask = 60,      // no such daily task, bounty task or ladder tier
  NotReached = 61,      // the task's target is not reached
  AlreadyClaimed = 62,
  NoAttemptsLeft = 63,  // today's attempts are used up
  TaskRunning = 64,     // a task of the kind is already accepted
  VipTooLow = 65,
  ScoreTooLow = 66,     // the bounty score is below the tier's
  BadCount = 67,        // a count or multiple outside what the request allows
  NotEnoughMoney = 68,
  NotRunning = 69,      // no task of the kind is accepted

  // Combining.
  NoSuchFormula = 80,    // no formula makes that item, or not for this role's profession
  TooFewMaterials = 81,  // the items sent hold fewer materials than the count needs
  NotAMaterial = 82,     // an item sent is not the role's, not in its bag, or no material of the formula
  NotOpenYet = 83,       // the formula opens some days after the server merge

  // Summons.
  NoSuchSummons = 90,    // no summons of that id waits for this role
  SummonsLapsed = 91,    // its time ran out
  CallerGone = 92,       // the caller left the world or the summons' map
  NoTeamToCall = 93,     // the caller is in no team, or alone in it
  MapForbidsCall = 94,   // summons orders do not work on this map

  // Other players and looks.
  NoSuchPlayer = 120,    // no such player in the world to inspect
  NoSuchSkin = 121,      // no skin of that id, or none at the next level
  SkinNotOwned = 122,    // the skin is not activated
  SkinOwned = 123,       // the skin is activated already
  NotWorn = 124,         // taking off a skin the slot does not show
  TitleNotOwned = 125,   // no such title held, or it ran out
  // Leaderboards.
  NoSuchRanking = 100,   // the server ranks nothing of that type
  BadPage = 101,         // page 0, or rows per page outside 1..50

  // Pets, mounts, wings, transform skins and skill books.
  AtTopLevel = 130,      // the pet, mount, wing, skin or book is at its last level
  NotActivated = 131,    // no pet, mount, wing or skin yet to act on
  ActivatedAlready = 132,
  SlotLocked = 133,      // a skill-book slot not open at this level
  SlotTaken = 134,       // a skill-book slot that holds a book, or a kind already socketed
  NotABook = 135,        // not a skill book of that mount or wing

  // Character growth.
  NameRefused = 110,        // too short, too long, or characters a name may not hold
  NameTaken = 111,          // another role carries it (or it is the role's own)
  TopLevel = 112,           // already at the top of the ladder
  TooFewTowerFloors = 113,  // the towers' floors the step needs are not passed
  SoulSlotLocked = 114,     // the war-soul slot is not open at the role's level
  NotASoul = 115,           // no war soul there, or one of another slot
  SoulExpShort = 116,       // the experience held does not pay for the rise
  CombatTooLow = 117,
  NotFull = 118,            // the jade's store is not full yet
  UseLimit = 119,           // the item's uses in this band are used up

  // Boss maps.
  TooFewTokens = 140,  // the demon-slaying tokens held are fewer than the map asks
  CurseTooHigh = 141,  // the curse of the cursed land is full
  StillWaiting = 142,  // the wait after the last challenge has not run out
  // Timed activities and the daily liveness.
  ActivityClosed = 220,     // the activity is not open now
  NotInGuild = 255,         // the guild's events take guild members only

  // Legend equipment.
  NoSuchPiece = 150,        // no such piece in that package of the role, or of another package kind
  NoNextStep = 151,         // the piece has no upgrade, spirit-link or war-outfit step left
  BelowAdvance = 152,       // the piece is below level 10: no spirit link, no refining
  NoPremium = 153,          // the piece has no premium attribute to refine
  BadLocks = 154,           // the lock list is not one 0 or 1 per attribute, or leaves none unlocked
  ConvertedAlready = 155,   // the piece is a war outfit already
  BelowOutfitGrade = 210,   // the piece is below eleven turns: no war outfit

  // Job changes, talents and the combo strike.
  JobChangeAtLast = 160,       // every job change is made
  JobChangeUnmet = 161,        // a condition of the next job change is not met
  JobChangeCoins = 162,        // the coins of the next job change are not there
  NoSuchTalent = 163,          // no talent of that type
  TalentAtTop = 164,           // the talent is at its last level
  TalentNeedsJobChange = 165,  // the talent's next level needs more job changes
  TalentPointsShort = 166,     // too few talent points for the next level
  NothingToReset = 167,        // no talent point is spent
  ComboAtCap = 168,            // the combo is at its last level
  ComboShort = 169,            // the combo's next level wants a higher level or more crystals

  // The castle siege.
  ThroneNoGuild = 175,      // only a guild's member may take the throne
  ThroneHeld = 176,         // the player's guild holds the throne already

  // Privileges, the month card, investment and the daily rebate.
  NoSuchPrivilege = 230,    // no privilege card of that id
  NoSuchPlan = 231,         // no investment plan of that type on offer
  NoSuchRebate = 232,       // no rebate of that day on the ladder

  // The personal bosses.
  NoSuchPersonalBoss = 245,  // no boss of that id on the personal-boss list
  PersonalBossKilled = 246,  // the personal boss asked for is killed today

  // Learning and raising skills.
  SkillNotLearnable = 250,    // not the skill's next level, or no such level
  SkillLevelShort = 251,      // the character is below the level's required level
  SkillNeedsJobChange = 252,  // the level wants more job changes
  SkillExpShort = 253,        // the skill holds too little experience for the level
  SkillItemShort = 254,       // the level wants an item the role does not hold

  // The kill-god track, signets, the slaughter suit and divine runes.
  KillGodTop = 380,          // the kill-god level is the table's last
  KillGodEnergyShort = 381,  // the energy is below the next level's
  KillGodRebirthShort = 382, // the combined level is below the next level's
  NoConversionLeft = 383,    // no energy conversion left today
  ConversionLevelShort = 384,  // the conversion would fall below the rebirth's lowest level
  NoPurchaseLeft = 385,      // the VIP level allows no more conversions today
  KillGodStageShort = 386,   // the piece made needs a higher kill-god stage
  RuneSlotClosed = 387,      // the rune slot is not open, or not the rune's
  NoSuchRune = 388,          // no such rune in the store (or worn)
  RuneTop = 389,             // the rune is at its highest level
  EssenceShort = 390,        // too little rune essence
  RuneStoreFull = 391,       // the rune store has no room for the runes made
  BadReplacement = 392,      // the two attributes named may not replace each other
};

inline int64_t errorNo(Refusal r) { return static_cast<int64_t>(r); }

}  // namespace gameserver
