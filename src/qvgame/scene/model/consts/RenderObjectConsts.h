// RenderObjectConsts: the part ids of a scene object's drawing and the
// drawing orders the scene uses.
#pragma once

#include <array>
#include <map>
#include <set>

namespace RenderObjectConsts {

namespace Parts {
inline constexpr int Shadow = 1;
inline constexpr int ShadowBody = 2;
inline constexpr int Body = 3;
inline constexpr int BodyHorse = 4;
inline constexpr int SwimBody = 5;
inline constexpr int DoubleHit = 6;
inline constexpr int WaJue = 7;
inline constexpr int Hair = 8;
inline constexpr int Weapon = 9;
inline constexpr int WingLeft = 10;
inline constexpr int WingRight = 11;
inline constexpr int HorseStand = 12;
inline constexpr int HorseFront = 13;
inline constexpr int HorseBack = 14;
inline constexpr int Title = 15;
inline constexpr int Bubble = 16;
inline constexpr int EffectBody = 17;
inline constexpr int Unatkable = 18;
inline constexpr int HuanLing = 19;
inline constexpr int Killler = 20;
inline constexpr int ShenQi = 21;
inline constexpr int Buff = 22;
inline constexpr int SwordLight = 23;
inline constexpr int DebugBox = 24;
// Every member, for walking all parts.
inline constexpr std::array<int, 24> All = {Shadow,     ShadowBody, Body,      BodyHorse, SwimBody, DoubleHit,
                                            WaJue,      Hair,       Weapon,    WingLeft,  WingRight, HorseStand,
                                            HorseFront, HorseBack,  Title,     Bubble,    EffectBody, Unatkable,
                                            HuanLing,   Killler,    ShenQi,    Buff,      SwordLight, DebugBox};
}  // namespace Parts

namespace ZOrders {
inline constexpr int Shadow = -20;
inline constexpr int Body = 10;
inline constexpr int Weapon = 20;
inline constexpr int Effect = 40;
inline constexpr int HuanLing = 5;
inline constexpr int Killler = 6;
inline constexpr int ShenQi = 7;
inline constexpr int Title = 100;
inline constexpr int Bubble = 110;
inline constexpr int Drop = 1;
}  // namespace ZOrders

// The z-order passed when a new part is attached.
inline const std::map<int, int>& ZOrders2() {
  static const std::map<int, int> z = {{Parts::WingLeft, 8},    {Parts::WingRight, 9}, {Parts::HorseStand, 2},
                                       {Parts::HorseFront, 30}, {Parts::HorseBack, 1}, {Parts::Weapon, 20}};
  return z;
}

namespace SceneZOrders {
inline constexpr int Map = 0;
inline constexpr int Shadow = 10;
inline constexpr int Shadow2 = 11;
inline constexpr int Drop = 20;
inline constexpr int BackEffect = 30;
inline constexpr int SceneRenderObjects = 40;
inline constexpr int FrontEffect = 50;
inline constexpr int Title = 60;
}  // namespace SceneZOrders

// Parts played without the mirror flag (never the wings: they mirror their offset from it).
inline const std::set<int>& BodyShow() {
  static const std::set<int> s = {Parts::Body, Parts::BodyHorse, Parts::Weapon, Parts::HorseStand,
                                  Parts::HorseFront};
  return s;
}

}  // namespace RenderObjectConsts
