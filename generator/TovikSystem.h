#pragma once

// The class identifier of the Tovik ActiveX control, in registry form
// (8-4-4-4-12 upper-case hexadecimal digits), as the page's object names it.
const char* TovikClassId();
