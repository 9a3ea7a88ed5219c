/*
 * Sets an environment variable for the browser engine when the effective user is root.
 */
#include "ui/WebEngineSetup.h"

#include <cstdlib>

#include <unistd.h>

void DisableWebEngineSandboxForRoot()
{
    if (geteuid() == 0)
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", /*overwrite=*/0);
}
