#pragma once
#include <string>

// The previous version of a file about to be saved over, kept as
// "NAME~" for a file called NAME. It is a copy of the bytes, so the file
// itself stays what it was (a link stays a link, the owner and the
// permissions stay its own), and the save then replaces its content.

// The name the previous version of the file at `path` is kept under,
// beside it, or in `fallbackFolder` (ends with '/') when `besideIt` is false.
std::string BackupPathFor(const std::string& path, const std::string& fallbackFolder, bool besideIt);

// Copies the file at `path` (or the one its links lead to) to its backup,
// replacing an older one: beside the file, or in `fallbackFolder`, which is
// made when missing, where the file's own folder takes no new files.
// Returns the backup's path; empty when there is no file to keep. Throws
// CFileError.
std::string KeepPreviousVersion(const std::string& path, const std::string& fallbackFolder);

// Makes `folder` and the folders above it that are missing, readable by the
// user alone. Throws CFileError.
void MakeFolders(const std::string& folder);
