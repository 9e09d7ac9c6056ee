// The host database of one chassis, and the front-panel update function the panel procedures call.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <stellwark/Host.h>

namespace stellwark {

// panelUpdate is a static function whose arguments do not name a database, so it finds the object
// here. The latest one constructed takes the place, so panel calls reach one database at a time.
HostDatabase* HostDatabase::current_ = nullptr;

namespace {

// Cuts text that does not fit and still ends it with a zero: a field of 81 bytes takes at most 80
// characters. The size must be at least 1, or size - 1 would wrap.
void copyText(char* out, size_t size, const std::string& text) {
    size_t n = std::min(text.size(), size - 1);
    memcpy(out, text.data(), n);
    out[n] = '\0';
}

} // namespace

HostDatabase::HostDatabase(const ChassisConfig& config) : chassis_(new CV_CHASSIS()) {
    memset(chassis_.get(), 0, sizeof(CV_CHASSIS));
    chassis_->type = config.type;
    chassis_->unitCount = uint32_t(config.slots.size());
    cardTypes_.resize(CV_MAXSLOTS);
    for (const SlotConfig& s : config.slots) {
        CV_SLOT* slot = &chassis_->slots[s.slot - 1];
        slot->subType = s.subType;
        copyText(slot->text, sizeof slot->text, s.detail);
        copyText(slot->moduleName, sizeof slot->moduleName, s.name);
        slot->flag = s.flag;
        // Every configured slot has a card-type array; card type 0 (an empty option slot) until the
        // panel procedures report one.
        cardTypes_[size_t(s.slot - 1)].assign(CV_CARDTYPE_PORTS, 0);
        chassis_->cardTypes[s.slot - 1] = cardTypes_[size_t(s.slot - 1)].data();
    }
    db_.attribute = config.attribute;
    db_.chassis = chassis_.get();
    ref_.chassis = chassis_.get();
    db_.chassisRef = &ref_;
    db_.panelUpdate = &HostDatabase::panelUpdate;
    current_ = this;
}

HostDatabase::~HostDatabase() {
    // An older database going away must not disconnect a newer one.
    if (current_ == this) current_ = nullptr;
}

uint32_t HostDatabase::cardType(int slot, int port) const {
    // Slots count from 1 and ports from 0. A number out of range and a slot that is not configured
    // both answer 0, the same as an empty option slot.
    if (slot < 1 || slot > int(CV_MAXSLOTS) || port < 0 || port >= int(CV_CARDTYPE_PORTS)) return 0;
    const auto& a = cardTypes_[size_t(slot - 1)];
    return a.empty() ? 0 : a[size_t(port)];
}

// The panel procedures' road into the host's front panels: LED colours per place, redraws, card types.
int CV_CDECL HostDatabase::panelUpdate(int op, CV_DATABLOCK* block, ...) {
    HostDatabase* self = current_;
    if (!self) return 0;
    va_list ap;
    va_start(ap, block);
    char line[128];
    int result = 0;
    // Each operation has its own argument list, and va_arg must take the values in the order and
    // with the types the caller passed.
    switch (op) {
    case CV_PANEL_SETLED: {
        int slot = va_arg(ap, int);
        DWORD position = va_arg(ap, DWORD);
        DWORD colour = va_arg(ap, DWORD);
        int n = CV_LEDPOS_NUMBER(position), port = CV_LEDPOS_PORT(position);
        // Port 0 stands for the module itself, whose LEDs get their place ids from a different
        // macro than those of a port.
        int place = port == 0 ? CV_LEDID_MODULE(n) : CV_LEDID_PORT(n, port);
        self->panel_.leds[{slot, place}] = colour;
        snprintf(line, sizeof line, "slot %d: LED %d of port %d (place %d) colour %lu", slot, n, port, place,
                 static_cast<unsigned long>(colour));
        break;
    }
    case CV_PANEL_REDRAW: {
        (void)va_arg(ap, int);
        int kind = va_arg(ap, int);
        int slot = va_arg(ap, int);
        ++self->panel_.redraws[slot];
        snprintf(line, sizeof line, "slot %d: redraw (%s)", slot, kind == int(CV_REDRAW_POLL) ? "poll" : "read");
        break;
    }
    case CV_PANEL_SETCARD: {
        int slot = va_arg(ap, int);
        int port = va_arg(ap, int);
        DWORD card = va_arg(ap, DWORD);
        // Only an array filled by the constructor is written; a call for another slot or port
        // leaves the card types alone but is still logged below.
        if (slot >= 1 && slot <= int(CV_MAXSLOTS) && port >= 0 && port < int(CV_CARDTYPE_PORTS) &&
            !self->cardTypes_[size_t(slot - 1)].empty()) {
            self->cardTypes_[size_t(slot - 1)][size_t(port)] = card;
        }
        snprintf(line, sizeof line, "slot %d: port %d card type %lu", slot, port, static_cast<unsigned long>(card));
        break;
    }
    default:
        snprintf(line, sizeof line, "unknown panel operation %d", op);
        result = 0;
        break;
    }
    va_end(ap);
    self->panel_.log.push_back(line);
    return result;
}

} // namespace stellwark
