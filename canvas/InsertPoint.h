#pragma once
#include <vector>

class CSeqTag;

// A place where a new or dragged element may be dropped. Within one owner
// the k-th registered point (from 1) stands for position k of that sequence.
struct InsertPoint {
    int x = 0;
    int y = 0;
    CSeqTag* m_pOwner = nullptr;   // borrowed
};

using InsertPointList = std::vector<InsertPoint>;
