#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "xalo/ScanState.h"
#include "xalo/XaloToken.h"

// The scanner over one line (without its line end) on from `state`, as the
// reader runs it: each token goes to `sink` as soon as it is complete, the
// messages to `errors`, or nowhere when it is null.
void ScanXaloLine(CScanState& state, std::string_view line, CTokenSink& sink, std::vector<std::string>* errors);
