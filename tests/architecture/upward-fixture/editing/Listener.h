#pragma once
#include <memory>

#include "model/Tag.h"
#include "ui/KorvelApp.h"
