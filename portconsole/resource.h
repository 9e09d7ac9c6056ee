// portconsole's resource ids, grouped by kind.
#pragma once

// Icons
#define IDI_PORTCONSOLE 100
#define IDI_HOST_MODULE 3547 // the host's module icon, named by the views' templates

// Strings: module names (the host's module lists read them; the plug-in's own code does not)
#define IDS_SWITCH_26EX 5000
#define IDS_HUB_38T 5001
// The save dialog's title, looked up in the module of the Address Filters view's window; portconsole's
// own table has none, so the system's default title shows.
#define IDS_FILTAD_SAVETITLE 522

// The slot-label font, made with utilCreateFont
#define IDF_LABEL_FACE "Arial"
#define IDF_LABEL_SIZE 50
#define IDF_LABEL_FLAGS 1

// Dialogs: the procedure views' templates carry their view ids; the Add/Modify dialog is named.
#define IDD_ADDRESSFILTERS 112
#define IDD_SECURITY 124
#define IDD_AUTONEGOTIATE 126
#define IDD_ADDRESSFILTER "ADDRESSFILTER"

// Host bitmaps the picture buttons name in their faces
#define IDB_HOST_ADD 3240
#define IDB_HOST_DELETE 3241
#define IDB_HOST_MODIFY 3242
#define IDB_HOST_SAVE 3243
#define IDB_HOST_PORTOPEN 3244
#define IDB_HOST_PORTFILTERED 3245
#define IDB_HOST_SELECTED 3249
#define IDB_HOST_UNSELECTED 3250

// Address Filters view (112)
#define IDC_FILTAD_DESCR 2
#define IDC_FILTAD_TYPE 3
#define IDC_FILTAD_PORTS 5
#define IDC_FILTAD_SLOT 6
#define IDC_FILTAD_STATIC 7
#define IDC_FILTAD_MAXSTATIC 8
#define IDC_FILTAD_NV 9
#define IDC_FILTAD_MAXNV 10
#define IDC_FILTAD_SAVE 17
#define IDC_FILTAD_DELETE 19
#define IDC_FILTAD_ADD 20
#define IDC_FILTAD_MODIFY 21
#define IDC_FILTAD_IDFRAME 34
#define IDC_FILTAD_FILTERFRAME 35
#define IDC_FILTAD_MASKFRAME 1
#define IDC_FILTAD_STRIP 1000
#define IDC_FILTAD_DELETEALL 1012
#define IDC_FILTAD_ICON 3999
#define IDC_FILTAD_TABLE 4000 // StwDlgScroll; a cell's column is its template id minus 4000
#define FILTAD_COL_LABEL1 16  // port labels, columns 16 to 29
#define FILTAD_COL_ADDRESS 30
#define FILTAD_COL_SELECT 33

// Add/Modify Address Filter dialog
#define IDC_AF_LABEL1 101  // port labels 101 to 114
#define IDC_AF_PORT1 115   // port buttons 115 to 128
#define IDC_AF_ADDRESS 129
#define IDC_AF_MAC 131
#define IDC_AF_IP 132
#define IDC_AF_KVLNET 133
#define IDC_AF_ALLPORTS 134
#define IDC_AF_HELP 1010

// Auto Negotiate view (126)
#define IDC_AN_SYSNAME 2
#define IDC_AN_TYPE 3
#define IDC_AN_PORTS 5
#define IDC_AN_SLOT 6
#define IDC_AN_PORT 7
#define IDC_AN_SIGNALING 9
#define IDC_AN_CONFIG 10
#define IDC_AN_MAUTYPE 14
#define IDC_AN_ICONFRAME 100
#define IDC_AN_IDFRAME 101
#define IDC_AN_OTHERFRAME 102
#define IDC_AN_STATUSFRAME 103
#define IDC_AN_CAPFRAME 104
#define IDC_AN_RECEIVED 105
#define IDC_AN_ENABLE 106
#define IDC_AN_AVAILABLE 107
#define IDC_AN_ADVERTISED 108
#define IDC_AN_STRIP 1000
#define IDC_AN_ADD 1011
#define IDC_AN_DELETE 1012
#define IDC_AN_RESTART 1017
#define IDC_AN_ICON 3999

// Security Summary (124)
#define IDC_SEC_IDFRAME 102
#define IDC_SEC_MODULE 103 // the slot's name, under "Max Log Entries:"
#define IDC_SEC_DESCR 104
#define IDC_SEC_TYPE 105
#define IDC_SEC_REVISION 106
#define IDC_SEC_PORTS 107
#define IDC_SEC_SLOT 108
#define IDC_SEC_SWFRAME 110
#define IDC_SEC_VIOLATIONS 111
#define IDC_SEC_LOGMAX 112
#define IDC_SEC_SELFRAME 120
#define IDC_SEC_PORTLIST 122
#define IDC_SEC_INFOFRAME 130 // controls 130 to 148 are the port's security controls
#define IDC_SEC_MODE 131
#define IDC_SEC_RESPONSE 132
#define IDC_SEC_MAXADDR 133
#define IDC_SEC_PORTVIOL 134
#define IDC_SEC_ALLPORTS 135
#define IDC_SEC_AUTHFRAME 136
#define IDC_SEC_PURGEFRAME 137
#define IDC_SEC_STATIONS 139
#define IDC_SEC_ADDRESS 143
#define IDC_SEC_ADD 144
#define IDC_SEC_REMOVE 145
#define IDC_SEC_PURGE 146
#define IDC_SEC_LOGFRAME 147
#define IDC_SEC_SHOWALL 148
#define IDC_SEC_LOGTITLES 149
#define IDC_SEC_LOG 151
#define IDC_SEC_STRIP 1000
#define IDC_SEC_ICON 3999
