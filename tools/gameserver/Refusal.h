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
  KillGodTooLow = 143, // the kill-god level is below the boss map's
  StarLodgeTooLow = 144,  // no star lodge reached as far as the boss map's
  OfficialTooLow = 145,   // the official level is below the boss map's
  // Timed activities and the daily liveness.
  ActivityClosed = 220,     // the activity is not open now
  EventItemInEvent = 221,   // a holiday item is used in its event's window while the event runs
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

  // Divine power, the holy equipment and the star lodges.
  NoSuchPower = 340,          // no divine-power type of that number
  PowerAtTop = 341,           // the type has no next level
  PowerLocked = 342,          // the next level wants another type at a higher level first
  PieceSlotLocked = 343,          // the piece's slot is not open yet (divine power or lodge level)
  SoulSuitShort = 344,        // the holy piece wants a fuller or higher god-soul set
  WrongPackage = 345,         // the piece does not belong in that package or slot
  NoSuchLodge = 346,          // no lodge type of that number, or not open yet
  LodgeAtTop = 347,           // the lodge has no next level
  EssenceShort = 348,         // too little star essence for the lodge's next level
  RebirthShort = 349,         // the lodge's next level wants more reincarnations
  LodgeStageShort = 350,      // the star piece's next level wants a higher lodge stage
  NoExchangeRow = 351,        // no essence exchange for the character's level
  ExchangesUsedUp = 352,      // today's essence exchanges are used up
  CoinsShort = 353,           // too few coins for the exchange
  ExpShort = 354,             // too little experience for the exchange
  // Martial souls, artifacts and the ingot phantom.
  MartialSoulNotHeld = 360,        // not a soul of that kind the role holds there
  MartialSoulSlotLocked = 361,     // no such soul slot, or the soul level has not opened it
  MartialSoulSlotEmpty = 362,      // no soul worn in that slot
  MartialSoulLevelTop = 363,       // the soul level is at its top
  MartialSoulPowerShort = 364,     // too little soul power for the next level
  MartialSoulStarTop = 365,        // the soul takes no (further) star
  MartialSoulStarShort = 366,      // too little material for the next star
  MartialSoulRecycleBatch = 367,   // no ids, or more than one request may carry
  MartialSoulNotRecyclable = 368,  // an id is not a recyclable bag soul of the role, or is listed twice
  ArtifactTop = 369,               // the artifact is at its own last level
  ArtifactShort = 370,             // too little material or soul level for the artifact's next level
  MartialSoulBagFull = 371,        // no free bag grid for the soul
  ArtifactInactive = 372,          // that artifact is not active
  IncubationNotRipe = 373,         // the incubation slot holds no ripe soul
  PhantomActive = 374,             // the phantom is active already
  PhantomGateUnmet = 375,          // neither the job changes nor the VIP level meet the phantom's gate
  NoSuchPhantom = 376,             // no phantom of that number
  PiggySlotsFull = 377,            // every piggy-bank slot holds a piggy bank
  // Guardians, star fate, dragon seals and god equipment.
  NoSuchGuardian = 320,         // no guardian of that type
  GuardiansBeforeMerge = 321,   // the guardians open once the server has merged
  GuardiansBelowRebirth = 322,  // the guardians want the third rebirth
  GuardianTopLevel = 323,       // the guardian is at its last level row
  GuardianItemShort = 324,      // the bag lacks the level's item
  NotAStarFate = 325,           // no star-fate piece of the role's for that slot
  StarFateSlotLocked = 326,     // the tower floors cleared do not open the slot yet
  StarFateTopLevel = 327,       // the piece is at its last soul level
  StarFateEssenceShort = 328,   // too little star-fate essence for the next soul level
  NoSuchCard = 329,             // no collection card of that id (or more than one named)
  CardTopLevel = 330,           // the card is at its last level
  TotemShort = 331,             // the bag lacks the totems the card's next level takes
  NotASeal = 332,               // no dragon seal of the role's for that position
  NoSuchUpgrade = 333,          // no god-equipment upgrade of that id for the role
  NotTheWornPiece = 334,        // the piece named is not the one the upgrade raises
  GodEquipLevelLow = 335,       // the role is below the upgrade's level
  FragmentsShort = 336,         // the bag lacks the legend fragments
  // The official rank, synthesis, the equipment collection and reincarnation.
  OfficialAtTop = 400,        // no official level, title or seal beyond
  OfficialLevelShort = 401,   // the combined level is below the next official level's
  FeatShort = 402,            // too few feat points for the next official level
  SealNotReached = 403,       // the seal's stage is above the official stage
  SuitIncomplete = 404,       // the next stage's official suit is not worn whole
  PrestigeShort = 405,        // too little prestige for the next title
  OfficialGearLocked = 406,   // the piece wants a higher official level
  NoSuchRecipe = 407,         // no synthesis recipe, advance row or decomposition of that item
  RecipeUnfit = 408,          // the recipe wants a higher level, another profession or sex
  NoSuchStage = 409,          // no collection stage running, or no such prize
  StageUnmet = 410,           // too few fitting pieces worn for the prize
  PathAtTop = 411,            // the path or slot is at its last level
  PathShort = 412,            // the reincarnation power or the first path's tier is short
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
  RuneEssenceShort = 390,        // too little rune essence
  RuneStoreFull = 391,       // the rune store has no room for the runes made
  BadReplacement = 392,      // the two attributes named may not replace each other
  // Star-fate exchanges and the hot-blood god equipment.
  StarFateBagFull = 440,     // the star-fate bag has no room for the piece made
  HotBloodPieceMissing = 441,  // the bag holds no piece the hot-blood upgrade consumes
  // The extra attributes of the legend skills.
  NoSuchSkillAttr = 480,       // the skill is not learnt, or has no such attribute slot
  SkillAttrActive = 481,       // the slot is activated already
  SkillAttrNeedsJobChange = 482,  // no job change made yet
  SkillAttrLevelShort = 483,   // the skill is below the slot's level
  NoSuchAddition = 484,        // the legend skill has no addition of that number
  AdditionUnlearnt = 485,      // the legend skill is not learnt yet
  AdditionActive = 486,        // the addition is active already
  AdditionVipShort = 487,      // the VIP level is below the addition's
  StoveTop = 420,            // the stove is at its highest level
  StoveEssenceShort = 421,   // too little of the stove's essence
  StoveLevelShort = 422,     // the combined level is below the next stove level's
  StoveCoinsShort = 423,     // too few coins for the next stove level
  SoulBoneLocked = 424,      // the soul refining has not reached the bone's stage
  SoulBoneTop = 425,         // the bone is at its highest level
  SoulBoneItemShort = 426,   // too few of the bone's material
  RefiningTop = 427,         // the soul refining is at its highest level
  SoulPowerShort = 428,      // too little soul power for the next refining level
  ArtifactTrackTop = 429,    // the artifact's level or step is at its top
  ArtifactMaterialShort = 430,  // too few of the artifact's material
  ArtifactNotActive = 431,   // a step asked of an artifact not yet activated
  TreasureGoldShort = 432,   // no keys and too little gold for the draws asked
  TreasurePrizeNone = 433,   // no milestone prize is reached and unclaimed
  LotteryClosed = 434,       // no treasure lottery runs today
  LotteryKeysShort = 435,    // too few keys, and no diamonds allowed or enough
  LotteryStageRefused = 436,  // the stage is not reached, already taken or out of order
  JadeNoUsesLeft = 437,      // no experience-jade uses left today
  JadeNotFull = 438,         // the jade is not the role's or not full
  BlessingRefused = 439,     // no weapon, luck at its top, or no oil and no diamonds to buy one
  ExpPoolEmpty = 442,        // the experience pool holds nothing today
  LegendGodEquipMissing = 580,  // no legend god-equipment in the first equipment slot
  MapsNotOpenYet = 581,      // the maps open on a later server day
  HealthFull = 582,          // the health is full already
  ComboPieceNotWorn = 660,   // no such combo-suit piece is worn
  ComboPieceTop = 661,       // the combo-suit piece is at its top tier
  ComboStageShort = 662,     // the combo stage is below the tier raise's
  ComboFragmentsShort = 663,  // too few combo fragments for the tier raise
  QuickBuyRefused = 664,     // a quick buy past its daily limit, unpaid, of a bad count or with a full bag
  SpecialRingTop = 700,      // the special ring is at its highest level, or no such ring
  SpecialRingItemShort = 701,  // too few of the special ring's material
  MineSpotTaken = 620,       // another miner holds the spot
  MiningGoing = 621,         // a mining of the role's own goes on
  MineAwardWaiting = 622,    // a finished mining's reward waits to be taken
  NoMineAward = 623,         // no finished mining to take a reward of
  MinerGone = 626,           // no miner at work there (any more)
  MinerOwn = 627,            // the role's own miner, not to be robbed
  MinerRobbed = 628,         // that owner's miner was robbed by the role today
  NoRobsLeft = 629,          // the day's robberies are used up
  SpiritNotYours = 640,      // the holy spirit of a place the player did not reach
  SpiritTaken = 641,         // the holy spirit has been claimed already
  ClaimPhaseOver = 642,      // no claim phase of the holy-spirit war runs
  SecretRealmNeedsRecharge = 600,  // the realm's second entry of the day waits for a recharge today
  SecretRealmDone = 601,     // both of the realm's entries of the day are used
  // Wearing signets and slaughter pieces.
  KillerPieceUnfit = 680,    // not the slot's piece, or another profession's or sex's
  MysticalBoxExpired = 720,  // the box's time is up
  MysticalBoxUnmet = 721,    // the box kind's condition is not met (recharge, diamonds held)
  MysticalBoxNoAward = 722,  // no award row serves the box, or the bag has no room for it
  MaterialGradeClosed = 602,  // the material grade asked is not one the role's level has opened
  PkTooHighToLeave = 624,    // the prison keeps a role of PK 1000 or more
  PkAlreadyZero = 625,       // no PK value left to lower
  HeroNotOut = 750,          // no hero of the role is out
  // Gated boss maps.
  BossMapBeforeMerge = 770,  // the map opens some days after the server merge
  SpiritTotalTooLow = 771,   // the role's spirit-injection total is below the map's
  DiamondsShort = 772,       // fewer unbound diamonds than the map's entry takes
  PalaceShut = 773,          // the palace opens once the royal city's statue has fallen
  ChestCapReached = 760,     // the skill-chest activity's chests of the player are at their cap
  NotEnoughFireworks = 761,  // fewer fireworks than the demon-realm floor's way up asks
  // Creating a role.
  RoleNameTooLong = 780,     // more characters than a role's name holds
  RoleNameSpecial = 781,     // a character a role's name may not hold
  RoleNameExists = 782,      // another role carries the name
  RolesFull = 783,           // the account holds its most roles
};

inline int64_t errorNo(Refusal r) { return static_cast<int64_t>(r); }

// Every refusal, for the checks that each has its text.
inline constexpr Refusal kAllRefusals[] = {
    Refusal::UnknownTarget,
    Refusal::DeadTarget,
    Refusal::OutOfRange,
    Refusal::SkillCooldown,
    Refusal::PublicCooldown,
    Refusal::NoMana,
    Refusal::NotLearned,
    Refusal::Dead,
    Refusal::NotAttackable,
    Refusal::DropGone,
    Refusal::TooFar,
    Refusal::NotOwner,
    Refusal::BagFull,
    Refusal::NoSuchTeleport,
    Refusal::LevelTooLow,
    Refusal::NoDestination,
    Refusal::DestinationBlocked,
    Refusal::ObjectGone,
    Refusal::NotGatherable,
    Refusal::Busy,
    Refusal::NotDiggable,
    Refusal::DugAlready,
    Refusal::DigsUsedUp,
    Refusal::BadPkMode,
    Refusal::NoviceProtected,
    Refusal::NoSuchTask,
    Refusal::NotReached,
    Refusal::AlreadyClaimed,
    Refusal::NoAttemptsLeft,
    Refusal::TaskRunning,
    Refusal::VipTooLow,
    Refusal::ScoreTooLow,
    Refusal::BadCount,
    Refusal::NotEnoughMoney,
    Refusal::NotRunning,
    Refusal::NoSuchFormula,
    Refusal::TooFewMaterials,
    Refusal::NotAMaterial,
    Refusal::NotOpenYet,
    Refusal::NoSuchSummons,
    Refusal::SummonsLapsed,
    Refusal::CallerGone,
    Refusal::NoTeamToCall,
    Refusal::MapForbidsCall,
    Refusal::NoSuchPlayer,
    Refusal::NoSuchSkin,
    Refusal::SkinNotOwned,
    Refusal::SkinOwned,
    Refusal::NotWorn,
    Refusal::TitleNotOwned,
    Refusal::NoSuchRanking,
    Refusal::BadPage,
    Refusal::AtTopLevel,
    Refusal::NotActivated,
    Refusal::ActivatedAlready,
    Refusal::SlotLocked,
    Refusal::SlotTaken,
    Refusal::NotABook,
    Refusal::NameRefused,
    Refusal::NameTaken,
    Refusal::TopLevel,
    Refusal::TooFewTowerFloors,
    Refusal::SoulSlotLocked,
    Refusal::NotASoul,
    Refusal::SoulExpShort,
    Refusal::CombatTooLow,
    Refusal::NotFull,
    Refusal::UseLimit,
    Refusal::TooFewTokens,
    Refusal::CurseTooHigh,
    Refusal::StillWaiting,
    Refusal::KillGodTooLow,
    Refusal::StarLodgeTooLow,
    Refusal::OfficialTooLow,
    Refusal::ActivityClosed,
    Refusal::EventItemInEvent,
    Refusal::NotInGuild,
    Refusal::NoSuchPiece,
    Refusal::NoNextStep,
    Refusal::BelowAdvance,
    Refusal::NoPremium,
    Refusal::BadLocks,
    Refusal::ConvertedAlready,
    Refusal::BelowOutfitGrade,
    Refusal::JobChangeAtLast,
    Refusal::JobChangeUnmet,
    Refusal::JobChangeCoins,
    Refusal::NoSuchTalent,
    Refusal::TalentAtTop,
    Refusal::TalentNeedsJobChange,
    Refusal::TalentPointsShort,
    Refusal::NothingToReset,
    Refusal::ComboAtCap,
    Refusal::ComboShort,
    Refusal::ThroneNoGuild,
    Refusal::ThroneHeld,
    Refusal::NoSuchPrivilege,
    Refusal::NoSuchPlan,
    Refusal::NoSuchRebate,
    Refusal::NoSuchPersonalBoss,
    Refusal::PersonalBossKilled,
    Refusal::SkillNotLearnable,
    Refusal::SkillLevelShort,
    Refusal::SkillNeedsJobChange,
    Refusal::SkillExpShort,
    Refusal::SkillItemShort,
    Refusal::NoSuchPower,
    Refusal::PowerAtTop,
    Refusal::PowerLocked,
    Refusal::PieceSlotLocked,
    Refusal::SoulSuitShort,
    Refusal::WrongPackage,
    Refusal::NoSuchLodge,
    Refusal::LodgeAtTop,
    Refusal::EssenceShort,
    Refusal::RebirthShort,
    Refusal::LodgeStageShort,
    Refusal::NoExchangeRow,
    Refusal::ExchangesUsedUp,
    Refusal::CoinsShort,
    Refusal::ExpShort,
    Refusal::MartialSoulNotHeld,
    Refusal::MartialSoulSlotLocked,
    Refusal::MartialSoulSlotEmpty,
    Refusal::MartialSoulLevelTop,
    Refusal::MartialSoulPowerShort,
    Refusal::MartialSoulStarTop,
    Refusal::MartialSoulStarShort,
    Refusal::MartialSoulRecycleBatch,
    Refusal::MartialSoulNotRecyclable,
    Refusal::ArtifactTop,
    Refusal::ArtifactShort,
    Refusal::MartialSoulBagFull,
    Refusal::ArtifactInactive,
    Refusal::IncubationNotRipe,
    Refusal::PhantomActive,
    Refusal::PhantomGateUnmet,
    Refusal::NoSuchPhantom,
    Refusal::PiggySlotsFull,
    Refusal::NoSuchGuardian,
    Refusal::GuardiansBeforeMerge,
    Refusal::GuardiansBelowRebirth,
    Refusal::GuardianTopLevel,
    Refusal::GuardianItemShort,
    Refusal::NotAStarFate,
    Refusal::StarFateSlotLocked,
    Refusal::StarFateTopLevel,
    Refusal::StarFateEssenceShort,
    Refusal::NoSuchCard,
    Refusal::CardTopLevel,
    Refusal::TotemShort,
    Refusal::NotASeal,
    Refusal::NoSuchUpgrade,
    Refusal::NotTheWornPiece,
    Refusal::GodEquipLevelLow,
    Refusal::FragmentsShort,
    Refusal::OfficialAtTop,
    Refusal::OfficialLevelShort,
    Refusal::FeatShort,
    Refusal::SealNotReached,
    Refusal::SuitIncomplete,
    Refusal::PrestigeShort,
    Refusal::OfficialGearLocked,
    Refusal::NoSuchRecipe,
    Refusal::RecipeUnfit,
    Refusal::NoSuchStage,
    Refusal::StageUnmet,
    Refusal::PathAtTop,
    Refusal::PathShort,
    Refusal::KillGodTop,
    Refusal::KillGodEnergyShort,
    Refusal::KillGodRebirthShort,
    Refusal::NoConversionLeft,
    Refusal::ConversionLevelShort,
    Refusal::NoPurchaseLeft,
    Refusal::KillGodStageShort,
    Refusal::RuneSlotClosed,
    Refusal::NoSuchRune,
    Refusal::RuneTop,
    Refusal::RuneEssenceShort,
    Refusal::RuneStoreFull,
    Refusal::BadReplacement,
    Refusal::StarFateBagFull,
    Refusal::HotBloodPieceMissing,
    Refusal::NoSuchSkillAttr,
    Refusal::SkillAttrActive,
    Refusal::SkillAttrNeedsJobChange,
    Refusal::SkillAttrLevelShort,
    Refusal::NoSuchAddition,
    Refusal::AdditionUnlearnt,
    Refusal::AdditionActive,
    Refusal::AdditionVipShort,
    Refusal::StoveTop,
    Refusal::StoveEssenceShort,
    Refusal::StoveLevelShort,
    Refusal::StoveCoinsShort,
    Refusal::SoulBoneLocked,
    Refusal::SoulBoneTop,
    Refusal::SoulBoneItemShort,
    Refusal::RefiningTop,
    Refusal::SoulPowerShort,
    Refusal::ArtifactTrackTop,
    Refusal::ArtifactMaterialShort,
    Refusal::ArtifactNotActive,
    Refusal::TreasureGoldShort,
    Refusal::TreasurePrizeNone,
    Refusal::LotteryClosed,
    Refusal::LotteryKeysShort,
    Refusal::LotteryStageRefused,
    Refusal::JadeNoUsesLeft,
    Refusal::JadeNotFull,
    Refusal::BlessingRefused,
    Refusal::ExpPoolEmpty,
    Refusal::LegendGodEquipMissing,
    Refusal::MapsNotOpenYet,
    Refusal::HealthFull,
    Refusal::ComboPieceNotWorn,
    Refusal::ComboPieceTop,
    Refusal::ComboStageShort,
    Refusal::ComboFragmentsShort,
    Refusal::QuickBuyRefused,
    Refusal::SpecialRingTop,
    Refusal::SpecialRingItemShort,
    Refusal::MineSpotTaken,
    Refusal::MiningGoing,
    Refusal::MineAwardWaiting,
    Refusal::NoMineAward,
    Refusal::MinerGone,
    Refusal::MinerOwn,
    Refusal::MinerRobbed,
    Refusal::NoRobsLeft,
    Refusal::SpiritNotYours,
    Refusal::SpiritTaken,
    Refusal::ClaimPhaseOver,
    Refusal::SecretRealmNeedsRecharge,
    Refusal::SecretRealmDone,
    Refusal::KillerPieceUnfit,
    Refusal::MysticalBoxExpired,
    Refusal::MysticalBoxUnmet,
    Refusal::MysticalBoxNoAward,
    Refusal::MaterialGradeClosed,
    Refusal::PkTooHighToLeave,
    Refusal::PkAlreadyZero,
    Refusal::HeroNotOut,
    Refusal::BossMapBeforeMerge,
    Refusal::SpiritTotalTooLow,
    Refusal::DiamondsShort,
    Refusal::PalaceShut,
    Refusal::ChestCapReached,
    Refusal::NotEnoughFireworks,
    Refusal::RoleNameTooLong,
    Refusal::RoleNameSpecial,
    Refusal::RoleNameExists,
    Refusal::RolesFull,
};

// A refusal reaches the player as the system message of its text, numbered
// from here (the text table's rows 5400000 + the refusal's number).
inline constexpr int64_t kRefusalTextBase = 5400000;
inline int64_t refusalText(Refusal r) { return kRefusalTextBase + static_cast<int64_t>(r); }

}  // namespace gameserver
