/*
 * Builds the scene's lookup tables, each inside its accessor on the first call and handed out by
 * const reference. Any caller, even one running during static initialisation, therefore finds a
 * filled table, and no caller can change it. A key without an entry means no special handling, so
 * look keys up with find() or count(); at() would throw.
 */
#include "qvgame/scene/model/consts/ObjectConsts.h"

#include "config/AttributeConsts.h"

namespace ObjectConsts {

const std::unordered_map<int, core::EventId>& EventsKey() {
  using namespace AttributeConsts;
  // Current and maximum mana share MpChange, while hit points have an event for each, so an
  // MpChange listener must read both values.
  static const std::unordered_map<int, core::EventId> m = {
      {_ROLEATTRIB_HP, Events::HpChange},
      {_ROLEATTRIB_MAXHP, Events::MaxHpChange},
      {_ROLEATTRIB_MP, Events::MpChange},
      {_ROLEATTRIB_MAXMP, Events::MpChange},
      {_ROLEATTRIB_LEVEL, Events::LevelChange},
      {_ROLEATTRIB_TURNPOST_TIMES, Events::ZhuanZhiChange},
      {_ROLEATTRIB_OFFICIAL_TITLE_LEVEL, Events::GuanZhiChange},
      {_ROLEATTRIB_SHOW_ARTIFACT_TYPE, Events::ShenQiChange},
      {_ROLEATTRIB_GHOST_LEVEL, Events::HuanLing},
      {_ROLEATTRIB_PET_CUR_SKIN_TYPE, Events::PetSkinChange},
      {_ROLEATTRIB_GUILD_NAME, Events::GuildInfoChange},
      {29, Events::RideChange},
  };
  return m;
}

const std::unordered_map<int, core::EventId>& STATUS_EVENTS() {
  using namespace STATUS_TYPE;
  // Three statuses share NameColorChange, so a cleared flag from one does not prove that the other
  // two are clear. The speed statuses have no event here; STATUS_MOVESPD() covers them.
  static const std::unordered_map<int, core::EventId> m = {
      {STATUS_DIE, Events::DieStateChange},         {STATUS_CRIME, Events::NameColorChange},
      {STATUS_YELLOWNAME, Events::NameColorChange}, {STATUS_REDNAME, Events::NameColorChange},
      {STATUS_PALSY, Events::Palsy},                {STATUS_STIFF, Events::Stiff},
      {STATUS_POISON, Events::Poison},              {STATUS_FROZEN_BODY, Events::MoveStopChange},
      {STATUS_HIDE, Events::HideChange},           {STATUS_DAMAGE_DEC, Events::DamageDec},
      {STATUS_INVISIBLE, Events::AddBuff},         {STATUS_BUFF_GRUB, Events::Wajue},
      {STATUS_UNATKABLE, Events::Unatkable},       {STATUS_MS_APPEND, Events::MoShenFuTi},
      {STATUS_INTERACTIVE, Events::CaiJi},
  };
  return m;
}

const std::unordered_map<int, double>& STATUS_MOVESPD() {
  // At power 50 a speed-up gives -0.2 * 50 / 100 = -0.1, a shorter step.
  static const std::unordered_map<int, double> m = {
      {STATUS_TYPE::STATUS_SPEED_UP, -0.2},
      {STATUS_TYPE::STATUS_SPEED_DOWN, 0.2},
  };
  return m;
}

const std::set<int64_t>& HIDE_SCENE() {
  // Separate from HIDE_SCENENAME(): a map that needs both effects must be listed in both sets.
  static const std::set<int64_t> s = {206};
  return s;
}

const std::set<int64_t>& HIDE_SCENENAME() {
  static const std::set<int64_t> s = {206};
  return s;
}

const std::set<int>& MAPINTERACTIVE_CLICK() {
  static const std::set<int> s = {MAPINTERACTIVE_TYPE_TRANS, MAPINTERACTIVE_TYPE_EXP, MAPINTERACTIVE_TYPE_TRANS2};
  return s;
}

const std::map<int64_t, int>& TIELE_POS_FIX() {
  static const std::map<int64_t, int> fix = {{3, 12}};
  return fix;
}

}  // namespace ObjectConsts
