#pragma once
#include <string>

// A sentence placed inside a double-quoted JavaScript string of the page:
// the string's value is the sentence exactly as typed, and nothing in it can
// end the literal or the surrounding script block.
std::string EscapeSentenceForScript(const std::string& sentence);
