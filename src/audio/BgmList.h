// Music track numbers.
#pragma once

struct BgmList {
    static constexpr int ID_001 = 1;
    static constexpr int ID_002 = 2;
    static constexpr int ID_003 = 3;
    static constexpr int ID_004 = 4;
};
