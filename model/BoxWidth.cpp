/*
 * Holds one width that callers read and change by reference.
 */
#include "model/BoxWidth.h"

int& BoxWidth()
{
    static int width = 120;
    return width;
}
