#include "xalo/Writer.h"
#include "editing/ByteText.h"
#include <QCoreApplication>
