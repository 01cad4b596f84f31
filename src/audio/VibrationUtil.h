// Short device vibrations of three strengths.
#pragma once

struct VibrationUtil {
    enum class TYPE { LONG = 1, MIDDLE = 2, SHORT = 3 };
    static void DoVibration(TYPE type);
    static int Milliseconds(TYPE type);
};
