// What the data-group base needs of the application object, without the application's header.
#pragma once

#include <hostapi/hostapi.h>

// The context of the first DllInitialize, or NULL (no application object, or not yet initialised).
CV_PLUGINCTX* FrameworkPluginCtx();
// The data class for a view: the application's GetDataClass, else the framework's s_dataClass.
const CV_DATACLASS* FrameworkDataClass(int viewId);
