#pragma once
#include <string>

#include "model/KorvelDoc.h"

// The document that a command of korvel-cli opens, reading its definition
// files from `dataFolder`. It lives until the process ends: a large script
// is a million small blocks, and freeing them one by one takes longer than
// opening the script did, while the system takes the memory of a finished
// process back at once.
CKorvelDoc& CommandDocument(const std::string& dataFolder);
