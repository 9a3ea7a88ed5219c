#pragma once
#include <string>
#include <vector>

#include "model/StageState.h"

class CBackgroundPage;

// The loader's state for one opening: the current stage and the open
// scenes and pages.
struct CLoaderState {
    CStageState m_currentStage;
    std::vector<std::string> m_sceneStack;
    std::vector<CBackgroundPage*> m_pageStack;
};
