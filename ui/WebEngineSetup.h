#pragma once

// The browser engine refuses to start as root with its sandbox on: switch the
// sandbox off for root only, and leave a choice made in the environment
// alone. Must run before the engine starts.
void DisableWebEngineSandboxForRoot();
