#pragma once
#include <string>

// A named position on the screen, in pixels.
class CSpot {
public:
    std::string m_strId;
    int m_nX = 0;
    int m_nY = 0;
};
