// The Auto Negotiate view (126): the record its data manager fills and the view shows, and the
// capability codes both use.
#pragma once

#include "portconsole.h"

// The current record (what the agent reported) and the edit record (the operator's choices) share this
// form; the host allocates both from the descriptor's sizes, and the free callback releases them.
struct AUTONEG_INFO {
    char moduleName[81];
    char sysName[81];     // change id 2
    uint32_t subType;
    char spare[81];       // emptied at every read of sysDescr; shown by no control
    uint32_t ports;       // change id 5
    uint32_t slot;
    char moduleType[81];  // sysDescr up to its first ",", change id 81
    uint32_t port;
    uint32_t adminStatus;     // 1 enabled, 2 disabled (change id 8)
    uint32_t remoteSignaling; // 1 detected, 2 not detected (9)
    uint32_t config;          // 1 other ... 5 parallel detect fail (10)
    uint32_t capability;      // capability codes (11, 12, 13)
    uint32_t advertised;
    uint32_t received;
    uint32_t mauType; // MAU type code (14)
    uint32_t* changes; // AUTONEG_CHANGES change ids (utilAlloc), or NULL
    uint32_t changeCount;
    uint32_t agentPort; // the port as the agent indexes it
};

enum : uint32_t {
    AUTONEG_RECORD_SIZE = 388,
    AUTONEG_CHANGES = 16,
    AUTONEG_ITEMS = 16,
};
static_assert(sizeof(AUTONEG_INFO) <= AUTONEG_RECORD_SIZE, "the host allocates 388 bytes");

// Change ids (also the item ids the view marks).
enum : uint8_t {
    AUTONEG_ID_SYSNAME = 2,
    AUTONEG_ID_PORTS = 5,
    AUTONEG_ID_ADMIN = 8,
    AUTONEG_ID_SIGNALING = 9,
    AUTONEG_ID_CONFIG = 10,
    AUTONEG_ID_CAPABILITY = 11,
    AUTONEG_ID_ADVERTISED = 12,
    AUTONEG_ID_RECEIVED = 13,
    AUTONEG_ID_MAUTYPE = 14,
    AUTONEG_ID_RESTART = 15,
    AUTONEG_ID_MODULETYPE = 81,
};

enum : uint32_t {
    AUTONEG_REFRESHING = 0x80000000u, // set by the refresh callback before it reads again
    AUTONEG_REREAD = 0x40000000u,     // treated the same way
    AUTONEG_ACTION_RESTART = 1,
};

extern HCV_GROUP hub_stack520_gr_autoneg_a;
extern HCV_GROUP hub_stack520_gr_autoneg_b;
int autoneg_define_groups(void);

extern const CV_HELPINFO autoneg_help;
extern const CV_DATACLASS autoneg_data_class;
int CV_CDECL autoneg_vw_init(CV_DATABLOCK* block);
int CV_CDECL autoneg_refresh(CV_DATABLOCK* block);
int CV_CDECL autoneg_set(CV_DATABLOCK* block, CV_ITEMREF* changes);
int CV_CDECL autoneg_action(CV_DATABLOCK* block, int code);
int CV_CDECL autoneg_free(CV_DATABLOCK* block);
int CV_CDECL autoneg_a_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void* user);
int CV_CDECL autoneg_b_cb(CV_DATABLOCK* block, CV_RESPONSE* response, void* user);
int CV_CDECL autoneg_set_cb(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t requestWord);
int CV_CDECL autoneg_action_cb(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t requestWord);

// Capability codes: 1 unknown, 3 10 Mb/s half, 4 10 half and full, 5 100 half, 6 100 half and full,
// 7 10 half + 100 half, 8 10 half + 100 half and full, 9 10 half and full + 100 half, 10 all four.
uint32_t autoneg_capability_code(uint32_t bits);
// The MAU bits a set sends for a code (2 to 10); 0 for a code that has none.
uint32_t autoneg_capability_bits(uint32_t code);
// The MAU type code of an ifMauType identifier (sub-identifiers, count).
uint32_t autoneg_mau_code(const uint32_t* subIds, uint32_t count);
// The agent's index of a port: port + 1 for module sub-types 202, 205, 206 and 207.
uint32_t autoneg_agent_port(uint32_t subType, uint32_t port);

LRESULT CV_STDCALL autoneg_view_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, CV_VIEWINST* inst);
