#pragma once
#include <string>

#include <QString>

// The core keeps texts as bytes. They are shown as UTF-8 when they are valid
// UTF-8 and as single-byte text otherwise, so no byte is ever lost on screen.
QString TextFromBytes(const std::string& bytes);
// File names go through the local file-name encoding.
QString PathFromBytes(const std::string& path);
std::string PathToBytes(const QString& path);
