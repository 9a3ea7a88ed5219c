#pragma once

// JavaScript evaluated once per engine, before the user's script: a function
// of the native bridge and the script's arguments that returns the
// `korvel` and `console` objects.
extern const char* const kScriptPrelude;
