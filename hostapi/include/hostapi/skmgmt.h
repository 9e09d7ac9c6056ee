// skmgmt: the host's SNMP management services. Imported by ordinal on the original platform; the
// ordinal of each function is noted beside it. Conventions per function, as the host fixes them.
#pragma once

#include <hostapi/cvtypes.h>

extern "C" {

// Data blocks
CV_HOSTAPI CV_DATABLOCK* CV_STDCALL mgmtCreateData(CV_PLUGINCTX* ctx, const CV_DATACLASS* dataClass, uint32_t userWord); // #133
CV_HOSTAPI int CV_STDCALL mgmtAttachData(CV_DATABLOCK* block, const CV_DATACLASS* dataClass, uint32_t userWord); // #129
CV_HOSTAPI CV_DATABASE* CV_STDCALL mgmtGetDatabase(void);                                     // #93
CV_HOSTAPI CV_AGENT* CV_CDECL mgmtGetAgent(uint32_t slot, CV_DATABASE* database);             // #57

// Groups
CV_HOSTAPI int CV_STDCALL mgmtDefineGroup(HCV_GROUP* out, const CV_GROUPDEF* table, uint32_t kind, CV_PLUGINCTX* ctx); // #90
CV_HOSTAPI int CV_CDECL mgmtDefineNameGroup(HCV_GROUP* out, const char* const* names, uint32_t kind, CV_DATABASE* database); // #13
CV_HOSTAPI int CV_CDECL mgmtFreeGroup(HCV_GROUP group);                                       // #53

// Requests: every callback has run before these return. The instance argument is, by group kind, NULL or
// 0 (scalars), a first row number (rows) or a CV_INSTANCE* to start after (walks).
CV_HOSTAPI int CV_CDECL ireq(CV_DATABLOCK* block, HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user,
                             const void* instance, uint32_t count);                            // #15
CV_HOSTAPI int CV_CDECL ireqw(CV_DATABLOCK* block, HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user,
                              const void* instance, uint32_t count);                           // #40
CV_HOSTAPI int CV_CDECL ireq_poll(CV_DATABLOCK* block, HCV_GROUP group, CV_GETRESPONSEPROC proc, void* user,
                                  const void* instance, uint32_t count);                       // #49
// The instance argument reads as the request word's low byte says (CVQ_).
CV_HOSTAPI int CV_CDECL set_req(CV_DATABLOCK* block, const CV_VARLIST* vars, CV_SETRESPONSEPROC proc,
                                uint32_t requestWord, const void* instance);                   // #9
CV_HOSTAPI int CV_CDECL set_reqw(CV_DATABLOCK* block, const CV_VARLIST* vars, CV_SETRESPONSEPROC proc,
                                 uint32_t requestWord, const void* instance);                  // #51

// Decoders, by the response's group table; non-zero = error (mgmtDecodeRow: 1 = no row left).
CV_HOSTAPI int CV_STDCALL mgmtDecodeScalars(CV_DATABLOCK* block, CV_RESPONSE* response);      // #113
CV_HOSTAPI int CV_STDCALL mgmtDecodeTable(CV_DATABLOCK* block, CV_RESPONSE* response, uint32_t tableItem, int flag); // #114
CV_HOSTAPI int CV_STDCALL mgmtDecodeRow(CV_DATABLOCK* block, CV_RESPONSE* response);          // #112

// Completion notices: the view has handled the message before these return.
CV_HOSTAPI int CV_STDCALL mgmtDataReady(CV_DATABLOCK* block, uint32_t status, const CV_ITEMREF* items); // #103
CV_HOSTAPI int CV_STDCALL mgmtSetDone(CV_DATABLOCK* block, uint32_t status, int final);      // #100
CV_HOSTAPI int CV_STDCALL mgmtActionDone(CV_DATABLOCK* block, uint32_t status, int final);   // #99
CV_HOSTAPI int CV_STDCALL mgmtNotifyBlock(CV_DATABLOCK* block);                               // #101
CV_HOSTAPI int CV_CDECL mgmtApplyChanges(CV_DATABLOCK* block, uint32_t applyWord);           // #12
CV_HOSTAPI int CV_CDECL mgmtRunAction(CV_DATABLOCK* block, int code);                         // #73

// Text and address helpers; outputs are bounded and NUL-ended.
CV_HOSTAPI char* CV_CDECL mgmtCleanString(char* text);                                        // #67
enum : uint32_t { CV_MACTEXT_SIZE = 18 }; // "xx:xx:xx:xx:xx:xx" and its NUL
CV_HOSTAPI int CV_CDECL mgmtKvlnetToMac(const char* name, const char* address, char* macOut); // #69
CV_HOSTAPI int CV_CDECL mgmtIpToMac(const char* name, const char* address, char* macOut);     // #70
enum : uint32_t { CV_AREANODE_SIZE = 32 };
CV_HOSTAPI int CV_CDECL mgmtKvlnetAreaNode(const char* nodeNumber, char* addressOut);         // #71

// Module types and facilities (portconsole)
CV_HOSTAPI void CV_STDCALL mgmtRegisterModuleType(uint32_t typeId, const char* mibName, const char* shortName,
                                                  const char* sysObjectId, uint32_t paramA, uint32_t paramB,
                                                  uint32_t paramC, CV_MODULETYPE* record);    // #109
CV_HOSTAPI void CV_STDCALL mgmtRegisterModuleProcs(uint32_t typeId, uint32_t flags, uint32_t a, uint32_t b,
                                                   CV_MODULEPROC pollProc, CV_MODULEPROC readProc, uint32_t c,
                                                   uint32_t d, CV_MODULETYPE* record);        // #110
CV_HOSTAPI int CV_STDCALL mgmtFindComponent(CV_COMPONENTINFO* info, const char* name);       // #125
CV_HOSTAPI HANDLE CV_STDCALL mgmtOpenComponent(void* infoAt8);                                // #127
CV_HOSTAPI void CV_STDCALL mgmtCloseComponent(HANDLE component);                              // #128

// Log sinks (printf-style)
CV_HOSTAPI void CV_CDECL mgmtLogError(const char* format, ...) __attribute__((format(printf, 1, 2)));   // #6
CV_HOSTAPI void CV_CDECL mgmtLogWarning(const char* format, ...) __attribute__((format(printf, 1, 2))); // #24
CV_HOSTAPI void CV_CDECL mgmtLogTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));   // #27
CV_HOSTAPI void CV_CDECL mgmtPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));     // #116

} // extern "C"
