// The four static view descriptions: display-field bindings, view-launch commands and context help.
// Every word not given is 0: no view procedure, no edit record, no control table.
#include <stdint.h>

#include <hostapi/hostapi.h>

#include "moduleoverviewApp.h"

#include "../resource.h"

namespace {

// dot1dStpProtocolSpecification 0-3: the plug-in's "???", then three ids the host resolves.
const uint16_t kProtocolNames[] = {4, 2510, 295, 294, 293};

// Storm regulation: {value, string id} pairs ended by {0, 0}.
const uint32_t kStormNames[] = {1, 2505, 2, 2500, 3, 2501, 4, 2502, 0, 0};

// Puts a table's address in the 32-bit argument word of a field row. This relies on a 32-bit
// build: a wider address would lose its upper half.
uint32_t TableWord(const void* table) { return uint32_t(uintptr_t(table)); }
// A command's view word holds either a number, such as 115, or, through this cast, the address of
// a name. The names are string literals, so the addresses stay valid while the program runs.
uint32_t ViewName(const char* name) { return uint32_t(uintptr_t(name)); }

// Each row gives record offset, item id, format, format argument and control. The argument is a
// length for strings, a table address for enumerations and value texts, otherwise 0. The end
// cannot be told by the offset alone, because sysName has offset 0 too.
const CV_DISPLAYFIELD kTzFields[] = {
    {0, 1, CVF_STRING, 255, IDC_SYSNAME},
    {515, 4, CVF_STRING, 255, IDC_TYPETEXT},
    {770, 5, CVF_STRING, 255, IDC_REVISION},
    {1028, 6, CVF_NUMBER, 0, IDC_NUMPORTS},
    {1032, 7, CVF_NUMBER, 0, IDC_SLOT},
    {1089, 14, CVF_IPADDRESS, 0, IDC_IPADDRESS},
    {1093, 15, CVF_STRING, 34, IDC_COMMUNITY},
    {1128, 16, CVF_TIME, 0, IDC_UPTIME},
    {1132, 17, CVF_STRING, 12, IDC_MGMTPORT},
    {1152, 20, CVF_STRING, 23, IDC_ROOT},
    {1176, 21, CVF_NUMBER, 0, IDC_ROOTCOST},
    {1184, 23, CVF_NUMBER, 0, IDC_TOPCHANGES},
    {1188, 24, CVF_ENUM, TableWord(kProtocolNames), IDC_PROTOCOL},
    {1192, 25, CVF_NUMBER, 0, IDC_MODECHANGES},
    {1196, 26, CVF_NUMBER, 0, IDC_HELLOTIME},
    {1200, 27, CVF_NUMBER, 0, IDC_MAXAGE},
    {1204, 28, CVF_NUMBER, 0, IDC_FWDDELAY},
    {1208, 29, CVF_NUMBER, 0, IDC_INTERVAL},
    {0, 0, 0, 0, 0},
};

// The offsets repeat KB740_RECORD as plain numbers, so a moved field must be changed here too; the
// header's assertions do not check this table. Priority and the rate limit have no row:
// kb740SummaryView fills those controls itself.
const CV_DISPLAYFIELD kKb740Fields[] = {
    {0, 1, CVF_STRING, 255, IDC_SYSNAME},
    {515, 4, CVF_STRING, 255, IDC_TYPETEXT},
    {770, 5, CVF_STRING, 255, IDC_REVISION},
    {1028, 6, CVF_NUMBER, 0, IDC_NUMPORTS},
    {1032, 7, CVF_NUMBER, 0, IDC_SLOT},
    {1036, 8, CVF_IPADDRESS, 0, IDC_IPADDRESS},
    {1040, 9, CVF_STRING, 34, IDC_COMMUNITY},
    {1076, 10, CVF_TIME, 0, IDC_UPTIME},
    {1080, 11, CVF_STRING, 12, IDC_MGMTPORT},
    {1100, 14, CVF_STRING, 23, IDC_ROOT},
    {1124, 15, CVF_NUMBER, 0, IDC_ROOTCOST},
    {1132, 17, CVF_NUMBER, 0, IDC_TOPCHANGES},
    {1136, 18, CVF_ENUM, TableWord(kProtocolNames), IDC_PROTOCOL},
    {1140, 19, CVF_NUMBER, 0, IDC_MODECHANGES},
    {1144, 20, CVF_NUMBER, 0, IDC_HELLOTIME},
    {1148, 21, CVF_NUMBER, 0, IDC_MAXAGE},
    {1152, 22, CVF_NUMBER, 0, IDC_FWDDELAY},
    {1156, 23, CVF_NUMBER, 0, IDC_INTERVAL},
    {0, 0, 0, 0, 0},
};

// These offsets are not aligned: the address takes 1049 to 1052 and the community the 34 bytes
// from 1053 to 1086, with the up-time at 1088. Revision, slot and mode changes are not bound.
const CV_DISPLAYFIELD kPlexaFields[] = {
    {0, 1, CVF_STRING, 255, IDC_SYSNAME},
    {515, 4, CVF_STRING, 255, IDC_TYPETEXT},
    {1028, 6, CVF_NUMBER, 0, IDC_NUMPORTS},
    {1049, 10, CVF_IPADDRESS, 0, IDC_IPADDRESS},
    {1053, 11, CVF_STRING, 34, IDC_COMMUNITY},
    {1088, 12, CVF_TIME, 0, IDC_UPTIME},
    {1092, 13, CVF_STRING, 12, IDC_MGMTPORT},
    {1104, 14, CVF_STRING, 23, IDC_ROOT},
    {1128, 15, CVF_NUMBER, 0, IDC_ROOTCOST},
    {1136, 17, CVF_NUMBER, 0, IDC_TOPCHANGES},
    {1140, 18, CVF_ENUM, TableWord(kProtocolNames), IDC_PROTOCOL},
    {1148, 20, CVF_NUMBER, 0, IDC_HELLOTIME},
    {1152, 21, CVF_NUMBER, 0, IDC_MAXAGE},
    {1156, 22, CVF_NUMBER, 0, IDC_FWDDELAY},
    {1160, 23, CVF_NUMBER, 0, IDC_INTERVAL},
    {0, 0, 0, 0, 0},
};

// The first nine rows equal those of the 740 table, but later the same numbers mean other things:
// offset 1148, item 21 is the maximum age there and storm regulation here. A storm value of 3
// selects string 2501 from kStormNames.
const CV_DISPLAYFIELD kTm520Fields[] = {
    {0, 1, CVF_STRING, 255, IDC_SYSNAME},
    {515, 4, CVF_STRING, 255, IDC_TYPETEXT},
    {770, 5, CVF_STRING, 255, IDC_REVISION},
    {1028, 6, CVF_NUMBER, 0, IDC_NUMPORTS},
    {1032, 7, CVF_NUMBER, 0, IDC_SLOT},
    {1036, 8, CVF_IPADDRESS, 0, IDC_IPADDRESS},
    {1040, 9, CVF_STRING, 34, IDC_COMMUNITY},
    {1076, 10, CVF_TIME, 0, IDC_UPTIME},
    {1080, 11, CVF_STRING, 12, IDC_MGMTPORT},
    {1192, 30, CVF_NUMBER, 0, IDC_INTERVAL},
    {1148, 21, CVF_VALUETEXT, TableWord(kStormNames), IDC_STORMREGULATION},
    {0, 0, 0, 0, 0},
};

const CV_VIEWCMD kTzCommands[] = {
    {2000, 115, CV_CMD_OPENVIEW, 0},
    {2003, 114, CV_CMD_OPENVIEW, 0},
    {2004, 2, CV_CMD_OPENVIEW, 0},
    {2005, 117, CV_CMD_OPENVIEW, 0},
    {2007, 107, CV_CMD_OPENVIEW, 0},
    {2009, ViewName("RMONCOM Stat"), CV_CMD_OPENVIEW, 0},
    {2001, ViewName("DERovaza Address Filter"), CV_CMD_OPENVIEW, 0},
    {2002, ViewName("DERovaza Protocol Filter"), CV_CMD_OPENVIEW, 0},
    {2012, ViewName("CNFGLOGPORT"), CV_CMD_OPENVIEW, 0},
    {2013, ViewName("CNFGLOGBR"), CV_CMD_OPENVIEW, 0},
    {0, 0, 0, 0},
};

// The same eight commands stand in kb740SummaryView::ButtonTable with their items, so a command
// added or removed here needs the same change there.
const CV_VIEWCMD kKb740Commands[] = {
    {2000, 115, CV_CMD_OPENVIEW, 0},
    {2001, 112, CV_CMD_OPENVIEW, 0},
    {2002, 113, CV_CMD_OPENVIEW, 0},
    {2003, 114, CV_CMD_OPENVIEW, 0},
    {2004, 2, CV_CMD_OPENVIEW, 0},
    {2005, 117, CV_CMD_OPENVIEW, 0},
    {2007, 107, CV_CMD_OPENVIEW, 0},
    {2009, ViewName("RMONCOM Stat"), CV_CMD_OPENVIEW, 0},
    {0, 0, 0, 0},
};

const CV_VIEWCMD kPlexaCommands[] = {
    {2000, 145, CV_CMD_OPENVIEW, 0},
    {2003, 114, CV_CMD_OPENVIEW, 0},
    {2006, 143, CV_CMD_OPENVIEW, 0},
    {2008, 144, CV_CMD_OPENVIEW, 0},
    {2011, 150, CV_CMD_OPENVIEW, 0},
    {0, 0, 0, 0},
};

const CV_VIEWCMD kTm520Commands[] = {
    {2003, 114, CV_CMD_OPENVIEW, 0},
    {2004, 2, CV_CMD_OPENVIEW, 0},
    {2005, 117, CV_CMD_OPENVIEW, 0},
    {2001, ViewName("TM526EX Address Filter"), CV_CMD_OPENVIEW, 0},
    {2010, ViewName("Switch Security"), CV_CMD_OPENVIEW, 0},
    {2009, ViewName("RMONCOM Stat"), CV_CMD_OPENVIEW, 0},
    {0, 0, 0, 0},
};

// Unlike the tables above, these lists do not close with an all-zero row: the last pair has 0
// first but still carries a number, here 2.
const CV_HELPPAIR kTzHelpPairs[] = {{1129, 3}, {1130, 9}, {1131, 12}, {1132, 17}, {1134, 28}, {1135, 145}, {0, 2}};
const CV_HELPPAIR kKb740HelpPairs[] = {{1129, 124}, {1130, 131}, {1131, 134}, {1132, 138}, {1134, 300}, {0, 260}};
const CV_HELPPAIR kPlexaHelpPairs[] = {{1129, 239}, {1130, 243}, {1131, 247}, {1132, 250},
                                       {1134, 260}, {1136, 238}, {0, 237}};
const CV_HELPPAIR kTm520HelpPairs[] = {{1129, 3}, {1130, 9}, {1131, 12}, {1133, 15}, {1134, 25}, {0, 2}};

// Each file goes with its own pairs: 1134 gives 28 in this list, 300 for the 740 and 25 for the
// TM520.
const CV_HELPINFO kTzHelp = {"tzpanhelp.hlp", kTzHelpPairs};
const CV_HELPINFO kKb740Help = {"corbhelp.hlp", kKb740HelpPairs};
const CV_HELPINFO kPlexaHelp = {"plexahelp.hlp", kPlexaHelpPairs};
const CV_HELPINFO kTm520Help = {"ledghelp.hlp", kTm520HelpPairs};

} // namespace

// Constants at namespace scope are local to their file in C++, so other files can use these only
// if an extern declaration comes first, from an included header.
const CV_VIEWDESC s_tzViewDesc = {sizeof(CV_VIEWDESC), 54032, 0, 356, 0, NULL, {0, 0, 0}, kTzFields,
                                  kTzCommands, &kTzHelp, {0, 0}, NULL};
// 13292 is the size of KB740_RECORD and 320 equals KB_ITEMCELL_BYTES. Both are written out, so a
// change to the record or the item cells has to be repeated here.
const CV_VIEWDESC s_kb740ViewDesc = {sizeof(CV_VIEWDESC), 13292, 0, 320, 0, NULL, {0, 0, 0}, kKb740Fields,
                                     kKb740Commands, &kKb740Help, {0, 0}, NULL};
const CV_VIEWDESC s_plexaViewDesc = {sizeof(CV_VIEWDESC), 51992, 0, 304, 0, NULL, {0, 0, 0}, kPlexaFields,
                                     kPlexaCommands, &kPlexaHelp, {0, 0}, NULL};
const CV_VIEWDESC s_tm520ViewDesc = {sizeof(CV_VIEWDESC), 15768, 0, 352, 0, NULL, {0, 0, 0}, kTm520Fields,
                                     kTm520Commands, &kTm520Help, {0, 0}, NULL};
