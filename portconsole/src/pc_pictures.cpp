// Module pictures, option-slot pictures chosen by card type, the stack chassis layout and part
// resolution. The host draws every list; the plug-in only names bitmaps and drawing programs.
//
// Module pictures are laid out from the layout table below into static storage when the library loads;
// variant 1 is the wide layout (2000 by 200), variant 0 the same turned upright (200 by 1750 at 0, 250).
#include <string.h>

#include "portconsole.h"

// ---------------------------------------------------------------------------------------------------
// Module layouts

struct PC_CONNGROUP {
    SHORT firstPort; // 0 ends the groups
    SHORT count;
    WORD bitmap; // wide-layout bitmap id
    BYTE row;    // 0 upper, 1 lower
    BYTE column; // first column
};

struct PC_SLOTDEF {
    WORD partId; // 0 ends the slots
    SHORT firstPort;
};

struct PC_LEDSET {
    SHORT firstPort; // 0 ends the sets
    SHORT lastPort;
    BYTE leds; // LEDs 1 to leds per port
};

struct PC_LAYOUT {
    const char* label; // NULL: the base drawing writes no label
    BYTE moduleLeds;   // module LEDs 1 to moduleLeds
    BYTE altLedPlace;  // non-zero: that module LED's place has kind CV_PLACE_LED_ALT
    BYTE swapHalves;   // connector elements carry the port first and 1 second in the kind/position halves
    WORD pitch;        // column pitch of the connectors
    PC_CONNGROUP conn[5];
    PC_SLOTDEF slots[5];
    PC_LEDSET leds[3];
};

// The DErovaza rows hold exactly the LEDs the front-panel procedures set.
static const PC_LAYOUT pc_layouts[PC_PICTURES] = {
    /* PC_PIC_UNKNOWN  */ {NULL, 0, 0, 0, 100, {}, {}, {}},
    /* PC_PIC_SWITCH   */ {"Switch 526EX", 2, 0, 0, 100, {{1, 6, 143, 0, 0}, {7, 6, 142, 1, 0}, {}},
                           {{PC_PART_SWITCH, 13}, {PC_PART_SWITCH, 14}, {}}, {}},
    /* PC_PIC_HUB526   */ {"Hub 526TX", 2, 0, 1, 100, {{1, 6, 143, 0, 0}, {7, 5, 142, 1, 0}, {}},
                           {{PC_PART_HUB526, 12}, {}}, {}},
    /* PC_PIC_HUB538   */ {"Hub 538T", 2, 0, 0, 100, {{1, 12, 143, 0, 0}, {13, 12, 142, 1, 0}, {}},
                           {{PC_PART_HUB538, 25}, {PC_PART_HUB538, 26}, {}}, {}},
    /* PC_PIC_CELLF    */ {"Cellvane 740F", 2, 0, 0, 100, {},
                           {{PC_PART_CELLVANE, 1}, {PC_PART_CELLVANE, 2}, {}}, {}},
    /* PC_PIC_CELLT    */ {"Cellvane 740T", 2, 0, 0, 100, {},
                           {{PC_PART_CELLVANE, 1}, {PC_PART_CELLVANE, 2}, {}}, {}},
    /* PC_PIC_JACKVANE */ {"Jackvane 740TP/12", 2, 2, 0, 100, {{1, 6, 143, 0, 0}, {7, 6, 142, 1, 0}, {}},
                           {}, {}},
    /* PC_PIC_REPEATER */ {"KVLRepeater ???", 2, 0, 1, 100, {{1, 12, 143, 0, 0}, {13, 12, 142, 1, 0}, {}},
                           {{PC_PART_REPEATER, 25}, {PC_PART_REPEATER, 26}, {}}, {}},
    /* PC_PIC_MC       */ {"KVLserver 740MC", 2, 0, 0, 100, {{1, 2, 143, 0, 0}, {}}, {}, {}},
    /* PC_PIC_GMX      */ {"KVLserver 740GMx", 2, 0, 0, 100, {{1, 4, 143, 0, 0}, {}}, {}, {}},
    /* PC_PIC_TZEA     */ {"DErovaza 740EA", 6, 0, 0, 120, {{1, 6, 143, 0, 0}, {7, 6, 142, 1, 0}, {}},
                           {{PC_PART_TZEA, 13}, {}}, {{1, 12, 2}, {13, 13, 4}, {}}},
    // Both option slots of the EF stand for port 13, as the module reports them.
    /* PC_PIC_TZEF     */ {"DErovaza 740EF", 6, 0, 0, 120, {{1, 6, 143, 0, 0}, {7, 6, 142, 1, 0}, {}},
                           {{PC_PART_TZEF, 13}, {PC_PART_TZEF, 13}, {}}, {{1, 12, 2}, {13, 13, 7}, {}}},
    /* PC_PIC_TZEX     */ {"DErovaza 740EX", 6, 0, 0, 120, {{1, 6, 143, 0, 0}, {7, 6, 142, 1, 0}, {}},
                           {{PC_PART_TZEX, 13}, {PC_PART_TZEX, 14}, {}}, {{1, 12, 2}, {13, 14, 4}, {}}},
    /* PC_PIC_TZEE     */ {"DErovaza 740EE", 6, 0, 0, 120,
                           {{1, 6, 143, 0, 0}, {7, 6, 142, 1, 0}, {13, 6, 143, 0, 6}, {19, 6, 142, 1, 6}, {}},
                           {}, {{1, 24, 2}, {}}},
    /* PC_PIC_TZXX     */ {"DErovaza 740XX", 6, 0, 0, 120, {},
                           {{PC_PART_TZXX, 1}, {PC_PART_TZXX, 2}, {PC_PART_TZXX, 3}, {PC_PART_TZXX, 4}, {}},
                           {{1, 4, 4}, {}}},
    /* PC_PIC_TZEF2    */ {"DErovaza 740EF", 6, 0, 0, 120, {{1, 6, 143, 0, 0}, {7, 6, 142, 1, 0}, {}},
                           {{PC_PART_TZEF, 13}, {PC_PART_TZEF, 14}, {}}, {{1, 12, 2}, {13, 13, 7}, {}}},
};

// Wide-layout geometry, in picture units.
enum : LONG {
    PC_WIDE_W = 2000,
    PC_WIDE_H = 200,
    PC_UPRIGHT_W = 200,
    PC_UPRIGHT_H = 1750,
    PC_UPRIGHT_Y = 250,
    PC_CONN_X = 320,
    PC_CONN_W = 80,
    PC_CONN_H = 80,
    PC_CONN_Y0 = 10,
    PC_CONN_Y1 = 105,
    PC_SLOT_GAP = 20,
    PC_SLOT_PITCH = 230,
    PC_SLOT_W = 220,
    PC_SLOT_H = 130,
    PC_SLOT_Y = 10,
    PC_LED_W = 30,
    PC_LED_H = 40,
    PC_LABEL_HEIGHT = 40,
};

CV_PICELEM pc_pic_a[PC_PICTURES][PC_VARIANTS][PC_PICA_MAX];
CV_PICPLACE pc_pic_b[PC_PICTURES][PC_VARIANTS][PC_PICB_MAX];

// Base drawings: frame and label, one per picture and variant.
enum : int { PC_BASEPROG_WORDS = 12 };
static uint32_t pc_base_prog[PC_PICTURES][PC_VARIANTS][PC_BASEPROG_WORDS];

static const uint32_t pc_lamp_prog[] = {CV_DRAW_MAGIC, CV_DRAW_LAMP, 0, 0, PC_LED_W, PC_LED_H, CV_DRAW_END};

// The element list every LED place shows.
static const CV_PICELEM pc_led_elem[] = {
    {pc_lamp_prog, CV_PIC_ATTR, 0, 0, PC_LED_W, PC_LED_H, CV_ELEM_PORT, 0, 0, 0, 0},
    {CV_IMAGE_ID(CV_PIC_END), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

const char* pc_picture_label(int picture) {
    return (picture >= 0 && picture < PC_PICTURES) ? pc_layouts[picture].label : NULL;
}

// ---------------------------------------------------------------------------------------------------
// Layout helpers

struct PC_RECT {
    LONG x, y, w, h;
};

// Turns a rectangle of a wide frame `frameW` across upright: the wide layout's left end comes to the
// bottom, its top edge to the left; lengths along the module shrink by 7/8 (2000 to 1750).
static PC_RECT pc_upright(PC_RECT r, LONG frameW, LONG offsetY) {
    PC_RECT u;
    u.x = r.y;
    u.y = offsetY + (frameW - r.x - r.w) * 7 / 8;
    u.w = r.h;
    u.h = r.w * 7 / 8;
    return u;
}

static uint32_t pc_upright_bitmap(uint32_t bitmap) {
    switch (bitmap) {
    case CV_BMP_RJ45_TOP: return CV_BMP_RJ45_UPRIGHT_A;
    case CV_BMP_RJ45_BOTTOM: return CV_BMP_RJ45_UPRIGHT_B;
    case CV_BMP_WIDE: return CV_BMP_WIDE_UPRIGHT;
    default: return bitmap; // 148, 149, 150, 182 and 191 have no upright form
    }
}

static void pc_set_elem(CV_PICELEM* e, const void* image, PC_RECT r, WORD kind, SHORT position, WORD partId) {
    memset(e, 0, sizeof *e);
    e->image = image;
    e->attr4 = CV_PIC_ATTR;
    e->x = r.x;
    e->y = r.y;
    e->width = r.w;
    e->height = r.h;
    e->kind = kind;
    e->position = position;
    e->partId = partId;
}

static void pc_end_elem(CV_PICELEM* e) {
    memset(e, 0, sizeof *e);
    e->image = CV_IMAGE_ID(CV_PIC_END);
}

static void pc_set_led_place(CV_PICPLACE* p, PC_RECT r, DWORD kind, WORD id) {
    memset(p, 0, sizeof *p);
    p->image = pc_led_elem;
    p->attr4 = CV_PIC_ATTR;
    p->x = r.x;
    p->y = r.y;
    p->width = p->width2 = r.w;
    p->height = p->height2 = r.h;
    p->kind = kind;
    p->flag = 1;
    p->id = id;
}

static void pc_end_place(CV_PICPLACE* p) {
    memset(p, 0, sizeof *p);
    p->image = (const CV_PICELEM*)CV_IMAGE_ID(CV_PIC_END);
}

static int pc_columns(const PC_LAYOUT* l) {
    int n = 0;
    for (const PC_CONNGROUP* g = l->conn; g->firstPort; ++g)
        if (g->column + g->count > n) n = g->column + g->count;
    return n;
}

// Wide-layout rectangle of a fixed connector, or of the first option slot standing for the port.
static bool pc_port_rect(const PC_LAYOUT* l, int port, PC_RECT* r, bool* inSlot) {
    for (const PC_CONNGROUP* g = l->conn; g->firstPort; ++g) {
        if (port >= g->firstPort && port < g->firstPort + g->count) {
            *r = {PC_CONN_X + (g->column + port - g->firstPort) * (LONG)l->pitch, g->row ? PC_CONN_Y1 : PC_CONN_Y0,
                  PC_CONN_W, PC_CONN_H};
            *inSlot = false;
            return true;
        }
    }
    LONG slotX = PC_CONN_X + pc_columns(l) * (LONG)l->pitch + PC_SLOT_GAP;
    for (int j = 0; l->slots[j].partId; ++j) {
        if (l->slots[j].firstPort == port) {
            *r = {slotX + j * PC_SLOT_PITCH, PC_SLOT_Y, PC_SLOT_W, PC_SLOT_H};
            *inSlot = true;
            return true;
        }
    }
    return false;
}

static void pc_build_module(int pic, int variant) {
    const PC_LAYOUT* l = &pc_layouts[pic];
    const bool wide = variant == 1;
    CV_PICELEM* a = pc_pic_a[pic][variant];
    CV_PICPLACE* b = pc_pic_b[pic][variant];
    int na = 0, nb = 0;

    // Base drawing: the frame and the model label, which the upright layout writes turned upright.
    uint32_t* prog = pc_base_prog[pic][variant];
    int w = 0;
    prog[w++] = CV_DRAW_MAGIC;
    prog[w++] = CV_DRAW_FRAME;
    prog[w++] = 0;
    prog[w++] = 0;
    prog[w++] = wide ? PC_WIDE_W : PC_UPRIGHT_W;
    prog[w++] = wide ? PC_WIDE_H : PC_UPRIGHT_H;
    if (l->label) {
        prog[w++] = wide ? CV_DRAW_TEXT : CV_DRAW_TEXTUP;
        prog[w++] = 20;
        prog[w++] = wide ? 20 : PC_UPRIGHT_H - 20;
        prog[w++] = PC_LABEL_HEIGHT;
        prog[w++] = CV_DRAW_PTR(l->label);
    }
    prog[w++] = CV_DRAW_END;

    PC_RECT base = wide ? PC_RECT{0, 0, PC_WIDE_W, PC_WIDE_H} : PC_RECT{0, PC_UPRIGHT_Y, PC_UPRIGHT_W, PC_UPRIGHT_H};
    pc_set_elem(&a[na++], prog, base, CV_ELEM_PLAIN, 0, 0);

    auto place = [&](PC_RECT r) { return wide ? r : pc_upright(r, PC_WIDE_W, PC_UPRIGHT_Y); };

    for (const PC_CONNGROUP* g = l->conn; g->firstPort; ++g) {
        for (int i = 0; i < g->count; ++i) {
            int port = g->firstPort + i;
            PC_RECT r;
            bool inSlot;
            pc_port_rect(l, port, &r, &inSlot);
            uint32_t bitmap = wide ? g->bitmap : pc_upright_bitmap(g->bitmap);
            // Some hubs' pictures carry the port number in the kind half and 1 in the position half.
            WORD kind = l->swapHalves ? (WORD)port : (WORD)CV_ELEM_PORT;
            SHORT position = l->swapHalves ? (SHORT)1 : (SHORT)port;
            pc_set_elem(&a[na++], CV_IMAGE_ID(bitmap), place(r), kind, position, 0);
        }
    }

    LONG slotX = PC_CONN_X + pc_columns(l) * (LONG)l->pitch + PC_SLOT_GAP;
    for (int j = 0; l->slots[j].partId; ++j) {
        PC_RECT r = {slotX + j * PC_SLOT_PITCH, PC_SLOT_Y, PC_SLOT_W, PC_SLOT_H};
        pc_set_elem(&a[na++], CV_IMAGE_ID(CV_BMP_SLOT), place(r), CV_ELEM_PORT, (SHORT)-l->slots[j].firstPort,
                    l->slots[j].partId);
    }
    pc_end_elem(&a[na]);

    for (int k = 1; k <= l->moduleLeds; ++k) {
        PC_RECT r = {20 + (k - 1) * 40, 140, PC_LED_W, PC_LED_H};
        DWORD kind = (k == l->altLedPlace) ? CV_PLACE_LED_ALT : CV_PLACE_LED;
        pc_set_led_place(&b[nb++], place(r), kind, (WORD)CV_LEDID_MODULE(k));
    }
    for (const PC_LEDSET* s = l->leds; s->firstPort; ++s) {
        for (int p = s->firstPort; p <= s->lastPort; ++p) {
            PC_RECT pr;
            bool inSlot;
            if (!pc_port_rect(l, p, &pr, &inSlot)) continue;
            for (int n = 1; n <= s->leds; ++n) {
                // Fixed ports show their LEDs beside the connector, option ports in a row below the slot.
                PC_RECT r = inSlot ? PC_RECT{pr.x + (n - 1) * 31, 150, PC_LED_W, PC_LED_H}
                                   : PC_RECT{pr.x + PC_CONN_W + 5, pr.y + (n - 1) * PC_LED_H, PC_LED_W, PC_LED_H};
                pc_set_led_place(&b[nb++], place(r), CV_PLACE_LED, (WORD)CV_LEDID_PORT(n, p));
            }
        }
    }
    pc_end_place(&b[nb]);
}

// ---------------------------------------------------------------------------------------------------
// Option-slot pictures, chosen by part, card type and the port the part stands for.

enum PC_OPTKIND {
    PC_OPT_EMPTY,   // base alone, kind 0, position 0
    PC_OPT_DUPLEX,  // base + frame drawing + 149 and 150
    PC_OPT_FIBRE,   // base + 149 and 150 without frame
    PC_OPT_TWO143,  // base + two connectors 143
    PC_OPT_ONE142,  // base + one connector 142
    PC_OPT_ONE143,  // base + one connector 143
    PC_OPT_WIDE167, // base + one wide connector 167
    PC_OPT_ONE148,  // base + one connector 148
    PC_OPT_TWO148,  // base + two connectors 148
    PC_OPT_TWELVE,  // no base: twelve connectors for ports 25 to 36
    PC_OPTKINDS
};

static const SHORT pc_opt_ports[] = {1, 2, 3, 4, 12, 13, 14, 25, 26};
enum : int {
    PC_OPTPORTS = sizeof pc_opt_ports / sizeof pc_opt_ports[0],
    PC_OPT_MAX = 14,
};

static CV_PICELEM pc_opt_pics[PC_VARIANTS][PC_OPTKINDS][PC_OPTPORTS][PC_OPT_MAX];

static const uint32_t pc_duplex_prog[PC_VARIANTS][7] = {
    {CV_DRAW_MAGIC, CV_DRAW_FRAME, 0, 0, 80, 157, CV_DRAW_END},
    {CV_DRAW_MAGIC, CV_DRAW_FRAME, 0, 0, 180, 80, CV_DRAW_END},
};

struct PC_OPTRULE {
    WORD partId;
    BYTE cards[4]; // card types; 0xFF ends the list early
    SHORT firstPort, lastPort; // ports the part may stand for; 0, 0 = any position
    SHORT fixedPort;           // with any position: the port the picture names
    BYTE kind;                 // PC_OPTKIND
};

enum : BYTE { PC_NOCARD = 0xFF };
#define PC_CARDS1(a) {a, PC_NOCARD, PC_NOCARD, PC_NOCARD}
#define PC_CARDS2(a, b) {a, b, PC_NOCARD, PC_NOCARD}
#define PC_CARDS3(a, b, c) {a, b, c, PC_NOCARD}
#define PC_EMPTY_RULE(part) {part, PC_CARDS2(0, 25), 0, 0, 0, PC_OPT_EMPTY}

// Parts 5020 and 5022 stand for port 13 and port 12 wherever their slot is.
static const PC_OPTRULE pc_opt_rules[] = {
    PC_EMPTY_RULE(PC_PART_SWITCH),
    {PC_PART_SWITCH, PC_CARDS1(1), 0, 0, 13, PC_OPT_DUPLEX},
    {PC_PART_SWITCH, PC_CARDS1(11), 0, 0, 13, PC_OPT_TWO143},
    {PC_PART_SWITCH, PC_CARDS1(12), 0, 0, 13, PC_OPT_FIBRE},
    PC_EMPTY_RULE(PC_PART_HUB538),
    {PC_PART_HUB538, PC_CARDS1(13), 25, 25, 0, PC_OPT_TWELVE},
    {PC_PART_HUB538, PC_CARDS1(14), 25, 26, 0, PC_OPT_FIBRE},
    {PC_PART_HUB538, PC_CARDS1(15), 25, 26, 0, PC_OPT_TWO143},
    {PC_PART_HUB538, PC_CARDS1(16), 25, 26, 0, PC_OPT_WIDE167},
    {PC_PART_HUB538, PC_CARDS1(17), 25, 26, 0, PC_OPT_ONE148},
    PC_EMPTY_RULE(PC_PART_HUB526),
    {PC_PART_HUB526, PC_CARDS1(4), 0, 0, 12, PC_OPT_DUPLEX},
    {PC_PART_HUB526, PC_CARDS1(19), 0, 0, 12, PC_OPT_ONE142},
    PC_EMPTY_RULE(PC_PART_REPEATER),
    {PC_PART_REPEATER, PC_CARDS1(4), 25, 26, 0, PC_OPT_DUPLEX},
    {PC_PART_REPEATER, PC_CARDS1(19), 25, 26, 0, PC_OPT_ONE142},
    PC_EMPTY_RULE(PC_PART_TZEA),
    {PC_PART_TZEA, PC_CARDS1(4), 13, 13, 0, PC_OPT_DUPLEX},
    {PC_PART_TZEA, PC_CARDS3(20, 23, 24), 13, 13, 0, PC_OPT_ONE143},
    {PC_PART_TZEA, PC_CARDS2(21, 22), 13, 13, 0, PC_OPT_TWO148},
    PC_EMPTY_RULE(PC_PART_TZEF),
    {PC_PART_TZEF, PC_CARDS2(1, 4), 13, 14, 0, PC_OPT_DUPLEX},
    {PC_PART_TZEF, PC_CARDS2(8, 19), 13, 14, 0, PC_OPT_ONE142},
    PC_EMPTY_RULE(PC_PART_TZEX),
    {PC_PART_TZEX, PC_CARDS1(4), 13, 14, 0, PC_OPT_DUPLEX},
    {PC_PART_TZEX, PC_CARDS1(19), 13, 14, 0, PC_OPT_ONE142},
    PC_EMPTY_RULE(PC_PART_TZXX),
    {PC_PART_TZXX, PC_CARDS1(4), 1, 4, 0, PC_OPT_DUPLEX},
    {PC_PART_TZXX, PC_CARDS1(19), 1, 4, 0, PC_OPT_ONE142},
    PC_EMPTY_RULE(PC_PART_CELLVANE),
    {PC_PART_CELLVANE, PC_CARDS1(4), 1, 2, 0, PC_OPT_DUPLEX},
    {PC_PART_CELLVANE, PC_CARDS3(20, 23, 24), 1, 2, 0, PC_OPT_ONE143},
    {PC_PART_CELLVANE, PC_CARDS2(21, 22), 1, 2, 0, PC_OPT_TWO148},
};

static int pc_opt_port_index(int port) {
    for (int i = 0; i < PC_OPTPORTS; ++i)
        if (pc_opt_ports[i] == port) return i;
    return -1;
}

// Builds one option picture, laid out on the slot's wide rectangle (220 by 130) and turned upright for
// variant 0; elements are relative to the part element.
static void pc_build_option(int variant, int kind, int portIndex) {
    const bool wide = variant == 1;
    const SHORT port = pc_opt_ports[portIndex];
    CV_PICELEM* e = pc_opt_pics[variant][kind][portIndex];
    int n = 0;
    auto add = [&](const void* image, PC_RECT r, WORD k, SHORT pos) {
        if (!wide) r = pc_upright(r, PC_SLOT_W, 0);
        pc_set_elem(&e[n++], image, r, k, pos, 0);
    };
    auto bmp = [&](uint32_t id) { return CV_IMAGE_ID(wide ? id : pc_upright_bitmap(id)); };

    if (kind == PC_OPT_EMPTY) {
        add(CV_IMAGE_ID(CV_BMP_SLOT_BASE), {0, 0, PC_SLOT_W, PC_SLOT_H}, CV_ELEM_PLAIN, 0);
        pc_end_elem(&e[n]);
        return;
    }
    if (kind == PC_OPT_TWELVE) {
        // Ports 25 to 30 on the upper row, 31 to 36 on the lower one, across both slots.
        for (int i = 0; i < 12; ++i)
            add(bmp(i < 6 ? CV_BMP_RJ45_TOP : CV_BMP_RJ45_BOTTOM), {(i % 6) * 75, i < 6 ? 0 : 65, 70, 60},
                CV_ELEM_PORT, (SHORT)(25 + i));
        pc_end_elem(&e[n]);
        return;
    }
    add(CV_IMAGE_ID(CV_BMP_SLOT_BASE), {0, 0, PC_SLOT_W, PC_SLOT_H}, CV_ELEM_PORT, port);
    switch (kind) {
    case PC_OPT_DUPLEX:
        add(pc_duplex_prog[variant], {20, 25, 180, 80}, CV_ELEM_PORT, port);
        [[fallthrough]]; // inside the frame: the fibre pair
    case PC_OPT_FIBRE:
        add(bmp(CV_BMP_FIBRE_TX), {30, 30, 70, 70}, CV_ELEM_PORT, port);
        add(bmp(CV_BMP_FIBRE_RX), {120, 30, 70, 70}, CV_ELEM_PORT, port);
        break;
    case PC_OPT_TWO143:
        add(bmp(CV_BMP_RJ45_TOP), {20, 25, 80, 80}, CV_ELEM_PORT, port);
        add(bmp(CV_BMP_RJ45_TOP), {120, 25, 80, 80}, CV_ELEM_PORT, port);
        break;
    case PC_OPT_ONE142:
        add(bmp(CV_BMP_RJ45_BOTTOM), {70, 25, 80, 80}, CV_ELEM_PORT, port);
        break;
    case PC_OPT_ONE143:
        add(bmp(CV_BMP_RJ45_TOP), {70, 25, 80, 80}, CV_ELEM_PORT, port);
        break;
    case PC_OPT_WIDE167:
        add(bmp(CV_BMP_WIDE), {20, 25, 180, 80}, CV_ELEM_PORT, port);
        break;
    case PC_OPT_ONE148:
        add(bmp(CV_BMP_BNC), {70, 25, 80, 80}, CV_ELEM_PORT, port);
        break;
    case PC_OPT_TWO148:
        add(bmp(CV_BMP_BNC), {20, 25, 80, 80}, CV_ELEM_PORT, port);
        add(bmp(CV_BMP_BNC), {120, 25, 80, 80}, CV_ELEM_PORT, port);
        break;
    }
    pc_end_elem(&e[n]);
}

static bool pc_rule_has_card(const PC_OPTRULE* r, uint32_t cardType) {
    for (BYTE c : r->cards)
        if (c != PC_NOCARD && c == cardType) return true;
    return false;
}

const CV_PICELEM* pc_option_picture(WORD partId, uint32_t cardType, int position, int variant) {
    if (variant != 0 && variant != 1) return NULL;
    for (const PC_OPTRULE& r : pc_opt_rules) {
        if (r.partId != partId || !pc_rule_has_card(&r, cardType)) continue;
        if (r.kind == PC_OPT_EMPTY) return pc_opt_pics[variant][PC_OPT_EMPTY][0];
        int port;
        if (r.firstPort == 0) {
            port = r.fixedPort;
        } else {
            port = -position;
            if (port < r.firstPort || port > r.lastPort) return NULL;
        }
        int index = pc_opt_port_index(port);
        return index < 0 ? NULL : pc_opt_pics[variant][r.kind][index];
    }
    return NULL;
}

// ---------------------------------------------------------------------------------------------------
// Stack chassis

enum : LONG {
    PC_CHASSIS_SIZE = 2200,
    PC_UNIT_X = 100,
    PC_UNIT_Y1 = 1850, // unit 1 at the bottom, each further unit 250 higher
    PC_UNIT_STEP = 250,
    PC_UNIT_W = 2000,
    PC_UNIT_H = 200,
    PC_LABEL_Y1 = 2050,
    PC_LABEL_H = 50,
    PC_CHASSIS_ATTR8 = 46,
};

static const char* const pc_digits[PC_MAXUNITS] = {"1", "2", "3", "4", "5", "6", "7", "8"};

#define PC_DIGIT(n) CV_DRAW_TEXT, 60, 1950 - PC_UNIT_STEP * ((n) - 1), 50, CV_DRAW_PTR(pc_digits[(n) - 1])
static const uint32_t pc_unit_numbers_prog[] = {
    CV_DRAW_MAGIC, PC_DIGIT(1), PC_DIGIT(2), PC_DIGIT(3), PC_DIGIT(4),
    PC_DIGIT(5),   PC_DIGIT(6), PC_DIGIT(7), PC_DIGIT(8), CV_DRAW_END,
};
static const uint32_t pc_slot_label_prog[] = {CV_DRAW_MAGIC, CV_DRAW_FRAME, 0, 0, PC_UNIT_W, PC_LABEL_H, CV_DRAW_END};
static const uint32_t pc_unit_prog[] = {CV_DRAW_MAGIC, CV_DRAW_FRAME, 0, 0, PC_UNIT_W, PC_UNIT_H, CV_DRAW_END};

static const CV_PICELEM pc_unit_picture[] = {
    {pc_unit_prog, CV_PIC_ATTR, 0, 0, PC_UNIT_W, PC_UNIT_H, CV_ELEM_PLAIN, 0, 0, 0, 0},
    {CV_IMAGE_ID(CV_PIC_END), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

#define PC_SLOT_LABEL(n)                                                                                 \
    {pc_slot_label_prog, CV_PIC_ATTR, PC_UNIT_X, PC_LABEL_Y1 - PC_UNIT_STEP * ((n) - 1), PC_UNIT_W, PC_LABEL_H, \
     CV_ELEM_PLAIN, n, 0, PC_PART_SLOTLABEL, 0}
static const CV_PICELEM pc_chassis_frame[] = {
    {pc_unit_numbers_prog, CV_PIC_ATTR, 25, 25, 2150, 2150, CV_ELEM_PLAIN, 0, 0, 0, 0},
    PC_SLOT_LABEL(1), PC_SLOT_LABEL(2), PC_SLOT_LABEL(3), PC_SLOT_LABEL(4),
    PC_SLOT_LABEL(5), PC_SLOT_LABEL(6), PC_SLOT_LABEL(7), PC_SLOT_LABEL(8),
    {CV_IMAGE_ID(CV_PIC_END), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

#define PC_UNIT_ROW(n, attr)                                                                             \
    {pc_unit_picture, attr, PC_UNIT_X, PC_UNIT_Y1 - PC_UNIT_STEP * ((n) - 1), PC_UNIT_W, PC_UNIT_H, PC_UNIT_W,  \
     PC_UNIT_H, CV_PLACE_UNITROW, 0, n, NULL, 0}
static const CV_PICPLACE pc_unit_rows_template[PC_MAXUNITS] = {
    PC_UNIT_ROW(1, CV_PIC_ATTR_FIRSTUNIT), PC_UNIT_ROW(2, CV_PIC_ATTR), PC_UNIT_ROW(3, CV_PIC_ATTR),
    PC_UNIT_ROW(4, CV_PIC_ATTR),           PC_UNIT_ROW(5, CV_PIC_ATTR), PC_UNIT_ROW(6, CV_PIC_ATTR),
    PC_UNIT_ROW(7, CV_PIC_ATTR),           PC_UNIT_ROW(8, CV_PIC_ATTR),
};

// Rewritten by every chassis-descriptor call; the host reads it before the next one.
static CV_PICPLACE pc_unit_rows[PC_MAXUNITS + 1];

static const CV_PICPLACE pc_chassis_places[] = {
    {pc_chassis_frame, CV_PIC_ATTR, 0, 0, PC_CHASSIS_SIZE, PC_CHASSIS_SIZE, PC_CHASSIS_SIZE, PC_CHASSIS_SIZE,
     CV_PLACE_CHASSIS, 0, 0, pc_unit_rows, 0},
    {(const CV_PICELEM*)CV_IMAGE_ID(CV_PIC_END), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0},
};

static const CV_CHASSISDESC pc_stack_desc = {CV_CHASSISDESC_SIZE, pc_chassis_places, PC_CHASSIS_ATTR8, {0}, 1, 0};

const CV_CHASSISDESC* pc_stack_chassis(int unitCount) {
    int n = unitCount < 0 ? 0 : (unitCount > PC_MAXUNITS ? PC_MAXUNITS : unitCount);
    memcpy(pc_unit_rows, pc_unit_rows_template, (size_t)n * sizeof pc_unit_rows[0]);
    pc_end_place(&pc_unit_rows[n]);
    return &pc_stack_desc;
}

// ---------------------------------------------------------------------------------------------------
// Part resolution

int pc_resolve_part(CV_PLUGINCTX* ctx, HCV_PART part, const CV_PICELEM** picture) {
    const CV_PICELEM* elem = guiGetPartElement(part);
    if (!elem) return 0;
    HCV_MODULE module = guiGetPartModule(part);
    int variant = guiGetModuleVariant(module);
    int slot = guiGetModuleSlot(module);

    if (elem->partId == PC_PART_SLOTLABEL) {
        pc_paint_slot_label(ctx, part, elem);
        return 0;
    }

    // The card-type arrays are read through this context's database; slot and index stay inside the
    // host's arrays whatever the element and the module say.
    CV_CHASSIS* chassis = pc_chassis(ctx && ctx->database ? ctx->database : pc_database);
    uint32_t cardType = 0;
    if (chassis && slot >= 1 && slot <= (int)CV_MAXSLOTS && elem->position <= 0 &&
        -elem->position < (int)CV_CARDTYPE_PORTS) {
        const uint32_t* cards = chassis->cardTypes[slot - 1];
        if (cards) cardType = cards[-elem->position];
    }

    const CV_PICELEM* chosen = pc_option_picture(elem->partId, cardType, elem->position, variant);
    if (!chosen) return 0;
    *picture = chosen;
    return 2;
}

// ---------------------------------------------------------------------------------------------------

static bool pc_build_pictures() {
    for (int pic = 0; pic < PC_PICTURES; ++pic)
        for (int v = 0; v < PC_VARIANTS; ++v) pc_build_module(pic, v);
    for (int v = 0; v < PC_VARIANTS; ++v)
        for (int kind = 0; kind < PC_OPTKINDS; ++kind)
            for (int i = 0; i < PC_OPTPORTS; ++i) pc_build_option(v, kind, i);
    return true;
}

// Filled when the library loads, before the host can ask for a descriptor.
[[maybe_unused]] static const bool pc_pictures_built = pc_build_pictures();
