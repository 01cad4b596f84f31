// The tabs of the world page: the tag a world list is fetched for, and the tabs whose
// not-completed filter the save keeps (RECOMMEND and NEW).
#pragma once

#include <cstdint>

enum class WorldPage : int32_t { RECOMMEND = 0, NEW = 1, MARK = 2, SEARCH = 3 };
