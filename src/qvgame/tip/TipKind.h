// What a shown tip was: each operation of the tip service records the kind
// of what it showed.
#pragma once

#include <string_view>

namespace game {

enum class TipKind {
  // short messages
  Tip,
  RunTip,
  ChatTip,
  SystemMsg,
  // dialogs
  Confirm,
  Message,
  TextTips,
  Invite,
  OnceAgain,
  NpcTip,
  CzTips,
  VipNotEnough,
  ZsTips,
  // waiting and connection
  WaitView,
  KfEnterEffect,
  // death and the main screen's tip zones
  Reborn,
  RebornClose,
  AttrChange,
  FightChange,
  LevelChange,
  Progress,
  // item, reward and selection windows
  ItemTips,
  SkillTip,
  Award,
  BoxAwards,
  JumpView,
  QuickBuy,
  BuyItem,
  VipBuyCnt,
  ChaiFen,
  SelectTip,
  TipBuffFC,
  // gain effects and result panels
  GetItem,
  FbGetTips,
  FbGetTipsA2,
};

// The kind's name in logs ("tip", "runTip", "confirm" ...).
constexpr std::string_view tipKindName(TipKind kind) {
  switch (kind) {
    case TipKind::Tip: return "tip";
    case TipKind::RunTip: return "runTip";
    case TipKind::ChatTip: return "chatTip";
    case TipKind::SystemMsg: return "systemMsg";
    case TipKind::Confirm: return "confirm";
    case TipKind::Message: return "message";
    case TipKind::TextTips: return "textTips";
    case TipKind::Invite: return "invite";
    case TipKind::OnceAgain: return "onceAgain";
    case TipKind::NpcTip: return "npcTip";
    case TipKind::CzTips: return "czTips";
    case TipKind::VipNotEnough: return "vipNotEnough";
    case TipKind::ZsTips: return "zsTips";
    case TipKind::WaitView: return "waitView";
    case TipKind::KfEnterEffect: return "kfEnterEffect";
    case TipKind::Reborn: return "reborn";
    case TipKind::RebornClose: return "rebornClose";
    case TipKind::AttrChange: return "attrChange";
    case TipKind::FightChange: return "fightChange";
    case TipKind::LevelChange: return "levelChange";
    case TipKind::Progress: return "progress";
    case TipKind::ItemTips: return "itemTips";
    case TipKind::SkillTip: return "skillTip";
    case TipKind::Award: return "award";
    case TipKind::BoxAwards: return "boxAwards";
    case TipKind::JumpView: return "jumpView";
    case TipKind::QuickBuy: return "quickBuy";
    case TipKind::BuyItem: return "buyItem";
    case TipKind::VipBuyCnt: return "vipBuyCnt";
    case TipKind::ChaiFen: return "chaiFen";
    case TipKind::SelectTip: return "selectTip";
    case TipKind::TipBuffFC: return "tipBuffFC";
    case TipKind::GetItem: return "getItem";
    case TipKind::FbGetTips: return "fbGetTips";
    case TipKind::FbGetTipsA2: return "fbGetTipsA2";
  }
  return "?";
}

}  // namespace game
