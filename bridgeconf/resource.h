// bridgeconf's resource ids, grouped by kind.
#pragma once

// Dialog templates
#define IDD_ADDRESSFILTERS 129
#define IDD_PROTOCOLFILTERS 161
#define IDD_PROTOCOLVALUES 167

// Controls of the Address Filters view (OK, Apply, Refresh, host close and Help are the host's CV_ID*)
#define IDC_DELETEALL 1004
#define IDC_IDENTIFICATION 1013
#define IDC_MODULEDESC 1014
#define IDC_MODULETYPE 1015
#define IDC_INTERFACES 1016
#define IDC_MAXENTRIES 1018
#define IDC_RATELIMIT 1019
#define IDC_CURRENTENTRIES 1020
#define IDC_SLOT 1022
#define IDC_LOGO 1023
#define IDC_ADDRESSGRID 1025
#define IDC_ADDRESSGROUP 1026
#define IDC_TOOLBAR 159

// Controls of the Protocol Filters view (its frame shares the ids above; 1026 is its "Protocol Filters" box)
#define IDC_PROTOCOLGRID 1027
#define IDC_DEFAULTSGROUP 1028
#define IDC_DEFAULTSGRID 1029
#define IDC_PROTOCOLGROUP 1026

// Controls of the Protocol Values picker
#define IDC_PROTOCOLLIST 1043
#define IDC_PROTOCOLVALUE 1044

// Toolbar commands
#define ID_ADDENTRY 1005
#define ID_DELETEENTRY 1006
#define ID_COPYENTRY 1007
#define ID_UNDOCHANGES 1011
#define ID_SAVETOFILE 1012

// Bitmaps: grid cell pictures and the toolbar strip (five 16-pixel images)
#define IDB_PORTALLOWED 153
#define IDB_PORTFILTERED 154
#define IDB_RATELIMIT 155
#define IDB_NORATELIMIT 156
#define IDB_AUTOMODE 157
#define IDB_MANUALMODE 158
#define IDR_FILTERTOOLBAR 159
#define IDB_LISTBUTTON 166

// Icons
#define IDI_LOGO 164
#define IDI_ADDRESSFILTERS 165

// Strings
#define IDS_NOTABLEDATA 32779
#define IDS_FAILEDFILTER 32780
#define IDS_OPADD 32781
#define IDS_OPDELETE 32782
#define IDS_OPMODIFY 32783
#define IDS_SAVEUNAPPLIED 32784
#define IDS_CONFIRMDELETEALL 32785
#define IDS_INVALIDADDRESS 32786
#define IDS_DUPLICATEADDRESS 32787
#define IDS_TIP_ADDENTRY 32788
#define IDS_TIP_DELETEENTRY 32789
#define IDS_TIP_COPYENTRY 32790
#define IDS_TIP_UNDOCHANGES 32791
#define IDS_TIP_SAVETOFILE 32792
#define IDS_FAILEDPROTOCOL 32793
#define IDS_CONFIRMDELETEPROTOCOLS 32794
#define IDS_DUPLICATEPROTOCOL 32795
#define IDS_INVALIDPROTOCOLTYPE 32796
#define IDS_INVALIDPROTOCOLVALUE 32797

// The Switch Port Information view (162). Ids it shares with the Address Filters view: the
// identification group and its module texts (1013 to 1015) and the logo's place (1023).
#define IDD_SWITCHPORTINFO 162
#define IDC_SONETINFO 1011
#define IDC_STATISTICS 1030
#define IDC_STATUSGROUP 1031
#define IDC_FORWARDSTATE 1033
#define IDC_REVISION 1035
#define IDC_PORTNUMBER 1036
#define IDC_PORTTYPE 1037
#define IDC_MGMTGROUP 1038
#define IDC_AGENTADDRESS 1039
#define IDC_COMMUNITY 1040
#define IDC_MACADDRESS 1041
#define IDB_LOGO 164
#define IDI_PORTINFO 165 // the Address Filters view's icon as well
#define IDS_SWITCHINFO 32778
#define IDS_UNKNOWN 32798
#define IDS_RELOADTIME 32799
#define IDS_STARTS 32800
#define IDS_CRASHES 32801
