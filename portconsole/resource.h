// portconsole's resource ids, grouped by kind.
#pragma once

// Icons
#define IDI_PORTCONSOLE 100

// Strings: module names (the host's module lists read them; the plug-in's own code does not)
#define IDS_SWITCH_26EX 5000
#define IDS_HUB_38T 5001

// The slot-label font, made with utilCreateFont
#define IDF_LABEL_FACE "Arial"
#define IDF_LABEL_SIZE 50
#define IDF_LABEL_FLAGS 1
