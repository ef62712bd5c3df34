// The ingot companion's texts that other features show.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace game::YuanBaoHuanLingConst {

// Lucky die item type -> its chat line, one placeholder for the rate.
inline const std::map<int64_t, std::string> ITEMTYPE_TO_STR{
    {5026001, "<font color='#bc19d4'>高级幸运爆率+%s</font>"},
    {5026002, "<font color='#e5b521'>超级幸运爆率+%s</font>"},
    {5026003, "<font color='#e41717'>终极幸运爆率+%s</font>"},
};

}  // namespace game::YuanBaoHuanLingConst
