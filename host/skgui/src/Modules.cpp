// Module and picture-part queries of the host's front panels, and module names for slot labels.
#include <cstring>

#include <hostapi/cvhelpers.h>

#include "HostView.h"

using namespace skgui;

namespace {

const HostModule* module(HCV_MODULE m) { return reinterpret_cast<const HostModule*>(m); }
const HostPart* part(HCV_PART p) { return reinterpret_cast<const HostPart*>(p); }

// Copies at most size - 1 characters of a field that need not end inside its bytes, and ends the copy.
void copyBounded(char* out, size_t size, const char* field, size_t fieldSize) {
    size_t n = strnlen(field, fieldSize);
    if (n > size - 1) n = size - 1;
    memcpy(out, field, n);
    out[n] = '\0';
}

} // namespace

extern "C" {

CV_HOSTAPI uint32_t CV_STDCALL guiGetModuleType(HCV_MODULE m) { return m ? module(m)->type : 0; }
CV_HOSTAPI int CV_STDCALL guiGetModuleVariant(HCV_MODULE m) { return m ? module(m)->variant : 0; }
CV_HOSTAPI int CV_STDCALL guiGetModuleSlot(HCV_MODULE m) { return m ? module(m)->slot : 0; }

CV_HOSTAPI CV_PICELEM* CV_STDCALL guiGetPartElement(HCV_PART p) { return p ? part(p)->element : nullptr; }
CV_HOSTAPI HCV_MODULE CV_STDCALL guiGetPartModule(HCV_PART p) { return p ? part(p)->module : nullptr; }
CV_HOSTAPI HDC CV_STDCALL guiGetPartDC(HCV_PART p) { return p ? part(p)->dc : nullptr; }

CV_HOSTAPI void CV_STDCALL guiGetModuleName(uint32_t /*subType*/, int unit, char* name, char* detail) {
    // The names come from the unit's slot record; both buffers get at most CV_MODULENAME_SIZE and
    // CV_MODULEDETAIL_SIZE bytes, NUL included, and are empty for a unit the chassis does not hold.
    CV_DATABASE* db = skgui::database();
    CV_SLOT* slot = (db && unit > 0) ? cvChassisSlot(db->chassis, uint32_t(unit)) : nullptr;
    if (db && db->chassis && unit > 0 && uint32_t(unit) > db->chassis->unitCount) slot = nullptr;
    if (name) {
        if (slot) copyBounded(name, CV_MODULENAME_SIZE, slot->moduleName, sizeof slot->moduleName);
        else name[0] = '\0';
    }
    if (detail) {
        if (slot) copyBounded(detail, CV_MODULEDETAIL_SIZE, slot->text, sizeof slot->text);
        else detail[0] = '\0';
    }
}

} // extern "C"
