// The host interface that every plug-in uses.
#pragma once

#include <hostapi/cvtypes.h>
#include <hostapi/cvhelpers.h>
#include <hostapi/skgui.h>
#include <hostapi/skmgmt.h>
#include <hostapi/skutil.h>
#include <hostapi/plugin.h>
