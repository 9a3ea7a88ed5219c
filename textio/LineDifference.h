#pragma once
#include <string>
#include <string_view>
#include <vector>

// A unified difference of two texts, line by line: what turns `before`
// into `after`, as hunks headed "@@ -a,b +c,d @@" with `context` unchanged
// lines around each change; lines taken out start with '-', lines put in
// with '+', the others with ' '. The headers name the two texts. Empty when
// the texts hold the same lines. Line ends ("\n" or "\r\n") are not
// compared, so a file and its copy in either form agree.
std::string UnifiedDifference(std::string_view before, std::string_view after,
                              std::string_view beforeName, std::string_view afterName,
                              int context = 3);

// The lines of `text` without their line ends; a last line without one
// counts as a line.
std::vector<std::string_view> SplitLines(std::string_view text);
