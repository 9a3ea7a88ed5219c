#include "model/Tag.h"

#include <QString>

#include "canvas/ScriptLayout.h"
#include "editing/EditorDocument.h"
