// The module catalogue per type and variant: views, menus, shared records, missing types, the SONET
// predicate, and the rules the pictures follow.
#include "test_support.h"

#include <set>

namespace {

using pctest::list_length;
using pctest::view_ref;

struct CatalogueCase {
    const char* name;
    uint32_t type;
    const char* defaultView;
    const char* portView;
    const char* moduleSummary; // view of the module menu's "Summary" entry, or "" when the menu has none
    // Entries before the one with empty text that ends the menu. The two servers have 0: their
    // menu exists but ends at once.
    size_t menuEntries;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would print the raw bytes of the parameter.
void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.name; }

// The default view and the Summary entry are listed separately because they differ for 201, 205
// and 208.
const CatalogueCase kCatalogue[] = {
    {"Switch41", 0x41, "Switch Summary - QPRXL", "116", "Switch Summary - QPRXL", 9},
    {"Switch42", 0x42, "Switch Summary - QPRXL", "116", "Switch Summary - QPRXL", 9},
    {"Switch43", 0x43, "Switch Summary - QPRXL", "116", "Switch Summary - QPRXL", 9},
    {"Hub526", 0x4C, "100", "101", "100", 7},
    {"Hub538", 0x47, "100", "101", "100", 11},
    {"Cellvane740F", 0x45, "151", "-", "", 4},
    {"Cellvane740T", 0x46, "151", "-", "", 4},
    {"Jackvane", 0x49, "100", "101", "100", 11},
    {"Repeater", 0x4D, "100", "101", "100", 11},
    {"Server740MC", 0x4A, "32", "34", "", 0},
    {"Server740GMx", 0x4B, "32", "34", "", 0},
    {"TzEA", 200, "Switch Summary - TZ740EA", "DERovaza Port Counters", "Switch Summary - TZ740EA", 7},
    {"TzEF", 201, "Switch Summary - TZ740FEMX", "DERovaza Port Counters", "Switch Summary - TZ740EF", 5},
    {"TzEX", 202, "Switch Summary - TZ740EX", "DERovaza Port Counters", "Switch Summary - TZ740EX", 5},
    {"TzEE", 203, "Switch Summary - TZ740EE", "DERovaza Port Counters", "Switch Summary - TZ740EE", 5},
    {"TzXX", 205, "Switch Summary - TZ740XX", "DERovaza Port Counters", "Switch Summary - TZ740EX", 5},
    {"TzEF208", 208, "Switch Summary - TZ740EF", "DERovaza Port Counters", "Switch Summary - TZ740FEMX", 5},
};

class Catalogue : public ::testing::TestWithParam<std::tuple<CatalogueCase, int>> {};

TEST_P(Catalogue, DescriptorNamesItsViewsMenuAndVariant) {
    const CatalogueCase& c = std::get<0>(GetParam());
    int variant = std::get<1>(GetParam());
    const CV_MODULEDESC* d = pc_select_module_desc(c.type, variant);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->cbSize, 44u);
    EXPECT_EQ(view_ref(d->defaultView), c.defaultView);
    EXPECT_EQ(view_ref(d->portView), c.portView);
    EXPECT_EQ(d->attr0C, 5u);
    EXPECT_EQ(d->flags, 0x610u);
    EXPECT_EQ(d->attr14, 1u);
    EXPECT_EQ(d->variant, (DWORD)variant);
    ASSERT_NE(d->menu, nullptr);
    size_t n = 0;
    std::string summary;
    // The flag stays set from the first port entry on, so a module entry after it fails. An entry
    // with any other scope does not disturb this check.
    bool portSeen = false;
    for (; d->menu[n].text[0]; ++n) {
        const CV_MENUITEM& m = d->menu[n];
        if (m.scope == CV_MENU_PORT) portSeen = true;
        EXPECT_FALSE(portSeen && m.scope == CV_MENU_MODULE) << "module entries come first";
        if (m.scope == CV_MENU_MODULE && std::string(m.text) == "Summary") summary = view_ref(m.view);
        if (m.predicate) {
            EXPECT_STREQ(m.text, "SONET Status");
        }
    }
    EXPECT_EQ(n, c.menuEntries);
    EXPECT_EQ(summary, c.moduleSummary);
    EXPECT_NE(d->pictureA, nullptr);
    EXPECT_NE(d->pictureB, nullptr);
    // The two variants share everything but their pictures and the variant field.
    const CV_MODULEDESC* other = pc_select_module_desc(c.type, 1 - variant);
    EXPECT_EQ(other->menu, d->menu);
    EXPECT_NE(other->pictureA, d->pictureA);
}

// 17 types times two variants give 34 tests. GoogleTest accepts only letters, digits and
// underscores in the name suffix and needs each to be unique, hence names like TzEAVariant0.
INSTANTIATE_TEST_SUITE_P(Catalogue, Catalogue, ::testing::Combine(::testing::ValuesIn(kCatalogue), ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<CatalogueCase, int>>& i) {
                             return std::string(std::get<0>(i.param).name) + "Variant" +
                                    std::to_string(std::get<1>(i.param));
                         });

// Code that uses a descriptor's views or menu has to allow for nulls: this type has pictures but
// none of the three. In variant 0 there is no descriptor at all.
TEST(CatalogueSelection, UnidentifiedModuleOnlyInVariant1) {
    const CV_MODULEDESC* d = pc_select_module_desc(1, 1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->defaultView, nullptr);
    EXPECT_EQ(d->portView, nullptr);
    EXPECT_EQ(d->menu, nullptr);
    EXPECT_EQ(d->flags, 0xC0000000u);
    EXPECT_EQ(d->attr0C, 0u);
    EXPECT_EQ(list_length(d->pictureA), 1u) << "the base drawing only";
    EXPECT_EQ(list_length(d->pictureB), 0u);
    EXPECT_EQ(pc_select_module_desc(1, 0), nullptr);
}

TEST(CatalogueSelection, SwitchTypesShareOneDescriptor) {
    for (int v : {0, 1}) {
        EXPECT_EQ(pc_select_module_desc(0x41, v), pc_select_module_desc(0x42, v));
        EXPECT_EQ(pc_select_module_desc(0x41, v), pc_select_module_desc(0x43, v));
    }
}

// The menu is shared, the descriptor is not, which is why the table above expects the EX summary
// behind the Summary entry of 205.
TEST(CatalogueSelection, XxSharesTheExMenu) {
    EXPECT_EQ(pc_select_module_desc(205, 1)->menu, pc_select_module_desc(202, 1)->menu);
    EXPECT_NE(pc_select_module_desc(205, 1), pc_select_module_desc(202, 1));
}

TEST(CatalogueSelection, UncataloguedTypesAndVariantsGetNothing) {
    // The types are gaps between and next to catalogued ones, such as 0x44 and 204. Type 1 is left
    // out since it exists in variant 1.
    for (uint32_t type : {0u, 2u, 0x40u, 0x44u, 0x48u, 0x4Eu, 199u, 204u, 206u, 207u, 209u, 220u, 228u})
        for (int v : {0, 1}) EXPECT_EQ(pc_select_module_desc(type, v), nullptr) << type << " variant " << v;
    for (int v : {-1, 2, 3}) EXPECT_EQ(pc_select_module_desc(200, v), nullptr) << v;
}

// The card type in the last argument decides the result; the 1, 2, 3 here and the zeros used
// elsewhere are fillers.
TEST(SonetTest, PassesOnlyCardTypes4And24) {
    for (DWORD card = 0; card < 64; ++card)
        EXPECT_EQ(pc_sonet_test(1, 2, 3, card), (card == 4 || card == 24) ? 1 : 0) << card;
    EXPECT_EQ(pc_sonet_test(0, 0, 0, 0xFFFFFFFFu), 0);
}

TEST(SonetTest, OnlyTheEaAndAtmPortMenusCarryIt) {
    std::set<uint32_t> withSonet;
    // Variant 1 is enough because both variants share their menu. Type 1 must stay out of this
    // list: its menu is null and the loop reads m->text at once.
    for (uint32_t type : {0x41u, 0x47u, 0x4Cu, 0x45u, 0x46u, 0x49u, 0x4Du, 0x4Au, 0x4Bu, 200u, 201u, 202u, 203u, 205u, 208u})
        for (const CV_MENUITEM* m = pc_select_module_desc(type, 1)->menu; m->text[0]; ++m)
            if (m->predicate) {
                EXPECT_EQ(m->scope, (DWORD)CV_MENU_PORT);
                EXPECT_EQ(view_ref(m->view), "SONET");
                EXPECT_EQ(m->predicate(0, 0, 0, 24), 1);
                withSonet.insert(type);
            }
    EXPECT_EQ(withSonet, (std::set<uint32_t>{0x45, 0x46, 200}));
}

// ---- Pictures ----

struct LedSet {
    // Ports firstPort to lastPort each have LEDs 1 to leds. LED n of port p has the id 100 * (n +
    // 1) + p - 1, so port 13 with four LEDs takes 212, 312, 412 and 512.
    int firstPort, lastPort, leds;
};

struct PictureCase {
    const char* name;
    uint32_t type;
    int fixedPorts;                             // connectors 1..fixedPorts
    // The picture stores the first port negated, which tells an option slot from a fixed connector
    // of the same kind.
    std::vector<std::pair<WORD, int>> slots;    // {partId, first port}
    std::vector<LedSet> leds;                   // besides module LEDs 100 to 105
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

const PictureCase kPictures[] = {
    {"TzEA", 200, 12, {{5030, 13}}, {{1, 12, 2}, {13, 13, 4}}},
    {"TzEF", 201, 12, {{5031, 13}, {5031, 13}}, {{1, 12, 2}, {13, 13, 7}}},
    {"TzEX", 202, 12, {{5032, 13}, {5032, 14}}, {{1, 12, 2}, {13, 14, 4}}},
    {"TzEE", 203, 24, {}, {{1, 24, 2}}},
    {"TzXX", 205, 0, {{5033, 1}, {5033, 2}, {5033, 3}, {5033, 4}}, {{1, 4, 4}}},
    {"TzEF208", 208, 12, {{5031, 13}, {5031, 14}}, {{1, 12, 2}, {13, 13, 7}}},
};

class DerovazaPictures : public ::testing::TestWithParam<std::tuple<PictureCase, int>> {};

// pictureA has a fixed order: the base drawing, the fixed connectors by port, then the option
// slots. For TzEA that is index 0, 1 to 12 and 13, a length of 14.
TEST_P(DerovazaPictures, HoldTheConnectorsSlotsAndExactlyTheLedsThePanelSets) {
    const PictureCase& c = std::get<0>(GetParam());
    int variant = std::get<1>(GetParam());
    const CV_MODULEDESC* d = pc_select_module_desc(c.type, variant);
    const CV_PICELEM* a = d->pictureA;

    EXPECT_EQ(a[0].kind, CV_ELEM_PLAIN);
    EXPECT_EQ(a[0].width, variant ? 2000 : 200);
    EXPECT_EQ(a[0].height, variant ? 200 : 1750);
    // For the base drawing, image points to a program of 32-bit words, while for the connectors it
    // is a bitmap number cast to a pointer. Word 0 is the magic, word 6 the command that writes
    // the label.
    const uint32_t* prog = static_cast<const uint32_t*>(a[0].image);
    EXPECT_EQ(prog[0], (uint32_t)CV_DRAW_MAGIC);
    EXPECT_EQ(prog[6], variant ? CV_DRAW_TEXT : CV_DRAW_TEXTUP) << "the label, upright in variant 0";
    // This has to be fatal, since the loops below index the list by these counts and would read
    // past the end of a shorter one.
    ASSERT_EQ(list_length(a), 1u + c.fixedPorts + c.slots.size());
    for (int p = 1; p <= c.fixedPorts; ++p) {
        const CV_PICELEM& e = a[p];
        EXPECT_EQ(e.kind, CV_ELEM_PORT);
        EXPECT_EQ(e.position, p);
        uint32_t bmp = (uint32_t)(uintptr_t)e.image;
        // Connectors come in blocks of six that alternate between the rows. Port 7 gives (6 / 6) %
        // 2 = 1, the lower row, so bitmap 142 in variant 1 and 141 in variant 0.
        bool upper = ((p - 1) / 6) % 2 == 0;
        EXPECT_EQ(bmp, variant ? (upper ? 143u : 142u) : (upper ? 140u : 141u)) << "port " << p;
    }
    for (size_t j = 0; j < c.slots.size(); ++j) {
        const CV_PICELEM& e = a[1 + c.fixedPorts + j];
        EXPECT_EQ((uintptr_t)e.image, 191u);
        EXPECT_EQ(e.kind, CV_ELEM_PORT);
        EXPECT_EQ(e.partId, c.slots[j].first);
        EXPECT_EQ(e.position, -c.slots[j].second);
    }

    std::set<int> expected = {100, 101, 102, 103, 104, 105};
    for (const LedSet& s : c.leds)
        for (int p = s.firstPort; p <= s.lastPort; ++p)
            for (int n = 1; n <= s.leds; ++n) expected.insert(100 * (n + 1) + p - 1);
    std::set<int> ids;
    const CV_PICPLACE* b = d->pictureB;
    for (size_t i = 0; i < list_length(b); ++i) {
        EXPECT_EQ(b[i].kind, (DWORD)CV_PLACE_LED);
        EXPECT_EQ(b[i].flag, 1);
        EXPECT_EQ(b[i].image, b[0].image) << "one shared LED element list";
        EXPECT_EQ(b[i].width2, b[i].width);
        EXPECT_EQ(b[i].height2, b[i].height);
        ids.insert(b[i].id);
    }
    EXPECT_EQ(ids, expected);
    // The set swallows repeated ids, so the length is compared too: equal sets with a longer list
    // mean that an LED is placed twice.
    EXPECT_EQ(list_length(b), expected.size());
}

INSTANTIATE_TEST_SUITE_P(Pictures, DerovazaPictures, ::testing::Combine(::testing::ValuesIn(kPictures), ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<PictureCase, int>>& i) {
                             return std::string(std::get<0>(i.param).name) + "Variant" +
                                    std::to_string(std::get<1>(i.param));
                         });

TEST(Pictures, OptionSlotsOfTheOtherModules) {
    const std::pair<uint32_t, std::vector<std::pair<WORD, int>>> cases[] = {
        {0x41, {{5020, 13}, {5020, 14}}}, {0x47, {{5021, 25}, {5021, 26}}}, {0x4C, {{5022, 12}}},
        {0x4D, {{5024, 25}, {5024, 26}}}, {0x45, {{5040, 1}, {5040, 2}}},   {0x46, {{5040, 1}, {5040, 2}}},
        {0x49, {}}, {0x4A, {}}, {0x4B, {}},
    };
    for (const auto& [type, slots] : cases) {
        for (int v : {0, 1}) {
            std::vector<std::pair<WORD, int>> found;
            // The list has no count; it ends at the element whose image is CV_PIC_END. A nonzero
            // partId marks an option slot, and negating its position gives the port back.
            for (const CV_PICELEM* e = pc_select_module_desc(type, v)->pictureA; (uintptr_t)e->image != CV_PIC_END; ++e)
                if (e->partId) {
                    EXPECT_EQ((uintptr_t)e->image, 191u);
                    found.push_back({e->partId, -e->position});
                }
            EXPECT_EQ(found, slots) << "type " << type << " variant " << v;
        }
    }
}

// Both walks start at the second element, since the first holds the address of a drawing program
// and would put that into the set. Bitmap 191, the option slot, serves both variants.
TEST(Pictures, UprightVariantUsesUprightConnectorBitmaps) {
    std::set<uintptr_t> wide, upright;
    for (uint32_t type : {0x41u, 0x47u, 0x4Cu, 0x49u, 0x4Du, 200u, 203u}) {
        for (const CV_PICELEM* e = pc_select_module_desc(type, 1)->pictureA + 1; (uintptr_t)e->image != CV_PIC_END; ++e)
            wide.insert((uintptr_t)e->image);
        for (const CV_PICELEM* e = pc_select_module_desc(type, 0)->pictureA + 1; (uintptr_t)e->image != CV_PIC_END; ++e)
            upright.insert((uintptr_t)e->image);
    }
    EXPECT_EQ(wide, (std::set<uintptr_t>{142, 143, 191}));
    EXPECT_EQ(upright, (std::set<uintptr_t>{140, 141, 191}));
}

TEST(Pictures, BaseDrawingWritesTheModuleLabel) {
    const std::pair<uint32_t, const char*> labels[] = {
        {0x41, "Switch 526EX"}, {0x4C, "Hub 526TX"},        {0x47, "Hub 538T"},          {0x45, "Cellvane 740F"},
        {0x46, "Cellvane 740T"}, {0x49, "Jackvane 740TP/12"}, {0x4D, "KVLRepeater ???"}, {0x4A, "KVLserver 740MC"},
        {0x4B, "KVLserver 740GMx"}, {200, "DErovaza 740EA"}, {201, "DErovaza 740EF"}, {202, "DErovaza 740EX"},
        {203, "DErovaza 740EE"}, {205, "DErovaza 740XX"},   {208, "DErovaza 740EF"},
    };
    for (const auto& [type, label] : labels)
        for (int v : {0, 1}) {
            // Word 10 of the program holds the address of the label text as a 32-bit number, hence
            // the cast back to a pointer.
            const uint32_t* prog = static_cast<const uint32_t*>(pc_select_module_desc(type, v)->pictureA[0].image);
            EXPECT_STREQ(reinterpret_cast<const char*>(uintptr_t(prog[10])), label) << type;
        }
}

} // namespace
