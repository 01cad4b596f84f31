// Interface looks: play buttons and icons, the plus/minus switch, infinity images, window frames,
// button backgrounds, small icons and the settings controls.
#pragma once

#include "looks/LookBook.h"

class InterfaceLooks {
public:
    static void Draw(LookBook& book);
};
