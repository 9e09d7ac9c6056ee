// Stand-in Win32 API: the subset that the plug-ins and the stand-in host use.
#pragma once

#include "windef.h"
