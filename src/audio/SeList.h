// Sound effect numbers.
#pragma once

struct SeList {
    static constexpr int ID_001 = 1;
    static constexpr int ID_002 = 2;
    static constexpr int ID_003 = 3;
    static constexpr int ID_004 = 4;
    static constexpr int ID_005 = 5;
    static constexpr int ID_006 = 6;
    static constexpr int ID_007 = 7;
    static constexpr int ID_008 = 8;
    static constexpr int ID_009 = 9;
    static constexpr int ID_010 = 10;
    static constexpr int ID_011 = 11;
    static constexpr int ID_012 = 12;
    static constexpr int ID_013 = 13;
};
