#pragma once

// The single program-wide width of a canvas box: 120 at start,
// 80 + 15 per agent after loading, 15 more per agent added.
int& BoxWidth();
