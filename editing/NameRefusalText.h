#pragma once
#include <QString>

#include "model/NameRules.h"

// What the author reads when a name is refused; empty for None.
QString NameRefusalText(ENameRefusal refusal, const QString& name);
