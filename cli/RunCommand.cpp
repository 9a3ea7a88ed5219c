// korvel-cli run [OPTIONS] SCRIPT.js [ARGS...]: hands over to korvel-script.
#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/HandOver.h"

int RunScriptCommand(std::span<char* const> arguments, std::ostream& err)
{
    return HandOver("korvel-script", std::vector<std::string>(arguments.begin(), arguments.end()), err);
}
