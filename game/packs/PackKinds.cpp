/*
 * Holds the fixed table that describes how each pack looks and finds rows in it by kind number.
 * The pop-up looks up its row here, passes it to PackContents for drawing and picks its confirm
 * button from it. The counts are for display only: PackGrant has its own amounts, so a change to
 * one side needs the same change on the other.
 */
#include "game/packs/PackKinds.h"

namespace {

// The bonus tag sits on the top of the bundle's second, free entry: between the two entries there
// is no room for it beside a two-digit count.
const PackPicture BONUS_TAG{"song.png", {0, 40}, 0.75f, true};

// Built on the first call and constant from then on, so references and row pointers handed out
// stay valid while the program runs.
const std::vector<PackKind>& table() {
    // Rows are filled by position in PackKind's field order: kind, title, entries, x1, x2,
    // pictures, noteKey, button. That is why rows repeat the default -170 and 100 to reach the
    // later fields. Reordering the struct would break the rows.
    static const std::vector<PackKind> kinds = {
        {1,
         "package1.png",
         {{"str_money.png", 2000}, {"prop9.png", 4}},
         -170,
         100,
         {},
         nullptr,
         PackButton::Default},
        {2, "package2.png", {{"prop9.png", 1}}, -170, 100, {}, nullptr, PackButton::Now},
        {3, "package3.png", {{"prop4.png", 1}}, -170, 100, {}, nullptr, PackButton::Now},
        {4,
         "package4.png",
         {{"str_chip1.png", 3}, {"str_chip2.png", 3}},
         -140,
         70,
         {},
         nullptr,
         PackButton::Buy},
        {5,
         "package5.png",
         {{"str_money.png", 500}, {"prop5.png", 1}},
         -170,
         100,
         {},
         nullptr,
         PackButton::Default},
        {6,
         "package6.png",
         {{"str_money.png", 10000}, {"prop5.png", 10}},
         -170,
         100,
         {},
         nullptr,
         PackButton::Buy},
        {7,
         "package7.png",
         {{"prop8.png", 30}, {"prop8.png", 10}},
         -170,
         80,
         {BONUS_TAG},
         "caozuo_tishi_1",
         PackButton::Buy},
        {8, "package8.png", {{"str_money.png", 10000}}, -170, 100, {}, "jinbi_buzu", PackButton::Buy},
        {9, "package9.png", {{"str_money.png", 2222}}, -170, 100, {}, nullptr, PackButton::Default},
        {10, "package10.png", {{"prop_hp.png", 2}}, -170, 100, {}, nullptr, PackButton::Buy},
        {11, "package11.png", {{"prop5.png", 5}}, -170, 100, {}, nullptr, PackButton::Buy},
        {12,
         "package12.png",
         {{"str_chip1.png", 3}, {"str_chip1.png", 3}},
         -170,
         100,
         {BONUS_TAG},
         nullptr,
         PackButton::Buy},
        {13,
         "package5.png",
         {{"str_money.png", 500}, {"prop5.png", 1}},
         -170,
         100,
         {},
         nullptr,
         PackButton::Buy},
        {14, "package14.png", {}, -170, 100, {{"sp_content_2.png", {0, -30}}}, nullptr, PackButton::Buy},
        {16,
         "package16.png",
         {},
         -170,
         100,
         {{"noticelayer_package4.png", {0, -30}, 0.83f}},
         nullptr,
         PackButton::Buy},
        {17,
         "package17.png",
         {},
         -170,
         100,
         {{"noticelayer_package5.png", {0, -50}, 0.8f}},
         nullptr,
         PackButton::Activation},
        {18,
         "package18.png",
         {{"str_chip2.png", 4}, {"str_chip2.png", 4}},
         -170,
         100,
         {BONUS_TAG},
         nullptr,
         PackButton::Buy},
        {19, "guide_pop.png", {}, -170, 100, {}, nullptr, PackButton::Dialog},
        {31, "exit_pop.png", {}, -170, 100, {}, nullptr, PackButton::Dialog},
    };
    return kinds;
}

}  // namespace

// Searches by number because the numbers have gaps and cannot serve as indexes: 15 has no row and
// gives nullptr, while 31 is the last row. Callers must check for null.
const PackKind* PackKinds::find(int kind) {
    for (const PackKind& row : table()) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

const std::vector<PackKind>& PackKinds::all() {
    return table();
}
