#pragma once
#include <string>

class CTag;

// What a box holds, as texts for the canvas: the line a box shows after
// its kind name when the canvas shows contents, and the full account its
// tooltip gives. Texts are bytes, as the model holds them.

// One line: a speak's or think's sentences, an act's animation, a move's
// spot or coordinates, the emotions, a target, a pause, a label's name, the
// name of a go-to's label, a consult's variable and values. Empty for a
// kind that has nothing to show (a par) or an element not filled in yet.
// Long contents are cut well beyond what a box can show.
std::string BoxContentLine(const CTag& element);

// Lines separated by '\n': the kind with its agent, every part of its
// content (a speak's balloons one a line with their pauses and emotion
// changes inline), then the stage: the agents on it with their moods, and
// the background page.
std::string BoxTooltip(const CTag& element);
