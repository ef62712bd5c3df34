// The game-wide event ids. Features dispatch and hear events only by these
// names (core::Event::ItemCountChange); the values are distinct, never zero,
// and compared only with each other. EventNames gives each id its name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace core {

// An event id on a dispatcher. 0 is "no event": dispatch, registration and
// removal with it return at once.
using EventId = int;
inline constexpr EventId kNoEvent = 0;

// Every game-wide event name, in one list.
#define CLIENT_EVENT_LIST(X) \
  X(ActivityHall_ActiveChange) \
  X(ActLunPanResult) \
  X(AddCallMemberInfo) \
  X(AddChatInfo) \
  X(AddMainTask) \
  X(AddPlayerEntity) \
  X(AddSceneDrops) \
  X(AddStatus) \
  X(ArenaInfoUpdate) \
  X(ArenaTeamListUpdate) \
  X(ArenaTeamMatchUpdate) \
  X(ArenaTeamMyTeamUpdate) \
  X(ArenaTeamUpdate) \
  X(AttackCityOnHook) \
  X(AttackerUpdate) \
  X(BackLogin) \
  X(BagMoudel_SynchroEnd) \
  X(Battle_BossFrush) \
  X(BehaviorChange) \
  X(BOSSDIE) \
  X(BossMonsterCreate) \
  X(Click) \
  X(ClickWidget) \
  X(ClientInteractiveClick) \
  X(DelCallMemberInfo) \
  X(DisconnectEvent) \
  X(DownloadExt) \
  X(DownloadExtProgress) \
  X(EnterGameEnd) \
  X(EnterGameEndUI) \
  X(EnterGameScene) \
  X(ExtDownloadFinish) \
  X(FestivalBoysCallInfo) \
  X(FestivalInfoUpdate) \
  X(FestivalLunPanResult) \
  X(FirstEnterGameEnd) \
  X(Frame) \
  X(FuBenInfoChange) \
  X(GAME_START) \
  X(GuildBreakUp) \
  X(GuildMemberLeave) \
  X(GuildRedpaperInfoChange) \
  X(HorseInfoUpdate) \
  X(HuanHua_Data_Change) \
  X(InitPlayInfo) \
  X(IsOtherDayChange) \
  X(ItemCountChange) \
  X(LianHunUpdate) \
  X(LongCheng_UpdateInfo) \
  X(LongCheng_UpdateMemberInfo) \
  X(Lucky_Pool_Result) \
  X(MainPetDataUpdate) \
  X(MainPlayerBuffAdd) \
  X(MainPlayerBuffInit) \
  X(MainPlayerBuffRemove) \
  X(MainPlayerBuffUpdate) \
  X(MainPlayerCampChange) \
  X(MainPlayerInited) \
  X(MainPlayerMove) \
  X(MainPlayerNameChange) \
  X(MainPlayerPublicCd) \
  X(MainPlayerSkillCd) \
  X(MainPlayerSkillUpdate) \
  X(MainPlayerTargetChange) \
  X(MainPlayerTeleport) \
  X(MainPlayerWarSkillInit) \
  X(MainPlayerWarSkillUDel) \
  X(MainPlayerWarSkillUpdate) \
  X(MapChange) \
  X(ModuleInfoChange) \
  X(ModuleInfoClear) \
  X(MultiTouchEvent) \
  X(MyRankChangge) \
  X(NPCClicked) \
  X(OfflineStart) \
  X(OfflineStop) \
  X(OnHookEnd) \
  X(OnHookStart) \
  X(OtherDayChangeBefore) \
  X(OtherInfoChange) \
  X(PetSkinUpdate) \
  X(PK_MODEL_CHANGE) \
  X(PlayEnd) \
  X(PlayerData) \
  X(PlayerDataUpdate) \
  X(PlayFrame) \
  X(RankChangge) \
  X(RankDataChange2) \
  X(Record_Data_Change) \
  X(RecycleEquipResult) \
  X(RemoveEntity) \
  X(RemoveSceneDrop) \
  X(RemoveStatus) \
  X(RingRockResult) \
  X(RoleZiZhiCombatChange) \
  X(SafeChange) \
  X(SettingUpdate) \
  X(ShangCheng_UpdateMemberInfo) \
  X(ShenLiUpdate) \
  X(ShortCutsInfo) \
  X(SkillInfoChange) \
  X(SkillLevelUp) \
  X(Skin_HuanHua_Change) \
  X(Skin_Info_Change) \
  X(SWBK_Result) \
  X(SystemFailed) \
  X(SystemInfoChange) \
  X(SystemReset) \
  X(TextureLoadEnd) \
  X(TipsLinkClick) \
  X(Title_PlayerTitle_Change) \
  X(Title_PlayerTitle_update) \
  X(Touch_began) \
  X(Touch_cancelled) \
  X(Touch_ended) \
  X(Touch_moved) \
  X(Touch_out) \
  X(Touch_over) \
  X(TouchEvent) \
  X(Trade_Item_Apply) \
  X(Trade_Item_DelApply) \
  X(Trade_Item_End) \
  X(Trade_Item_OtherOperator) \
  X(Trade_Item_Start) \
  X(Trade_Item_UpdateOtherMoney) \
  X(Trade_ItemInfo_Synchro) \
  X(UIClose) \
  X(UIHide) \
  X(UIOpen) \
  X(UIShow) \
  X(Update_Guild_XZ) \
  X(Update_GuildBase_Info) \
  X(Update_WuHun_Pregnant) \
  X(Update_WuHun_ShenQi) \
  X(UpdateActiveModel) \
  X(UpdateBagCapacity) \
  X(UpdateItem) \
  X(UpdateItemEnd) \
  X(UpdateTeam_Apply) \
  X(UpdateTeam_BreakUp) \
  X(UpdateTeam_ChangeCaptin) \
  X(UpdateTeam_ExpAddtion) \
  X(UpdateTeam_Invite) \
  X(UpdateTeam_MemberEnter) \
  X(UpdateTeam_MemberLeave) \
  X(UpdateTeamErase_Apply) \
  X(UpdateTeamErase_Invite) \
  X(UpdateTeamFrushNeabyPlayer) \
  X(UpdateTeamFrushNeabyTeam) \
  X(UpdateTeamMember) \
  X(UpdateXingXiuInfo) \
  X(WingInfoUpdate) \
  X(XinFaInfoExchage) \
  X(XunBao_Record_Change) \
  X(YaBiao_CarHp_Change) \
  X(YaBiao_Route_End)

namespace Event {
namespace detail {
enum : int {
  // Game-wide ids start far above the small ids that objects use for their
  // own events (a state machine's StateChanged is 1), so the two never meet
  // on one dispatcher.
  kFirst_ = 1000,
#define CLIENT_EVENT_ENUM(name) name##_,
  CLIENT_EVENT_LIST(CLIENT_EVENT_ENUM)
#undef CLIENT_EVENT_ENUM
  kEnd_
};
}  // namespace detail

#define CLIENT_EVENT_CONST(name) inline constexpr EventId name = detail::name##_;
CLIENT_EVENT_LIST(CLIENT_EVENT_CONST)
#undef CLIENT_EVENT_CONST

// How many names the list holds.
inline constexpr int kCount = detail::kEnd_ - detail::kFirst_ - 1;
}  // namespace Event

// id -> name, with an entry for every id of Event.
const std::unordered_map<EventId, std::string>& EventNames();
// The name of an id: its entry in EventNames, "nil" for kNoEvent, otherwise
// the id's number as text.
std::string eventName(EventId id);

}  // namespace core
