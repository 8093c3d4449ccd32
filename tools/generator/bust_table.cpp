/*
 * Holds the fixed feature sets for the heads that drawBust renders: thirty-six presidents in an
 * array indexed by row, plus separate Hamilton and Franklin entries outside that array. Every
 * entry, Hamilton and Franklin included, spells out all twenty-five BustFeatures fields in
 * declaration order, so none of the struct's default values is used and each row's meaning depends
 * on that field order staying unchanged. The single-letter enum aliases and the data live in an
 * anonymous namespace, so other files reach the entries only through the four accessor functions
 * at the end. Callers get const references to objects with static storage, so a reference stays
 * valid for the whole run and no entry is copied or built on demand. Rows 21 and 23 share the
 * inscription GROVER CLEVELAND but differ in other fields (for example fullness 0.7 against 1.0,
 * and Dark against Grey shade), so the row number, not the name, identifies a bust.
 */
#include "bust.h"

#include <array>

namespace {

using H = Hair;
using N = Nose;
using W = Whiskers;
using M = Moustache;
using B = Beard;
using G = Glasses;
using D = Dress;
using S = Shade;

// One row per president, in the order of the president table. The points
// that make a face known at a glance come first: Washington's queue and bow,
// Jackson's shock of hair, Van Buren's whiskers, Lincoln's beard without a
// moustache, Grant's full beard, Roosevelt's pince-nez, Taft's moustache.
const std::array<BustFeatures, 36> presidents = {{
    // clang-format off
    // inscription               hair           line  vol   nose         len  chin full
    //  whiskers        moustache     beard           glasses      dress          age   shade     ribbon brow
    //  face  jaw  ears tilt wavy   smile  thinLips forehead
    {"GEORGE WASHINGTON",      H::Wig,        0.15, 0.75, N::Straight, 6.0, 1.5, 0.45,
     W::None,        M::None,      B::None,        G::None,     D::Jabot,      0.5,  S::White, true,  0.4,
     0.3,  0.8, 0.0, 0.0, true,  false, true,  0.3},
    {"JOHN ADAMS",             H::Powdered,   0.75, 0.3,  N::Straight, 5.0, 0.5, 0.65,
     W::None,        M::None,      B::None,        G::None,     D::Jabot,      0.7,  S::White, false, 0.7,
     -0.6, 0.6, 0.0, 0.0, false, false, false, 0.0},
    {"THOMAS JEFFERSON",       H::Wig,        0.2,  0.9,  N::Straight, 7.0, 1.0, 0.1,
     W::None,        M::None,      B::None,        G::None,     D::Stock,      0.4,  S::Grey,  false, 0.3,
     0.4,  0.5, 0.0, 0.0, true,  false, false, 0.2},
    {"JAMES MADISON",          H::Powdered,   0.45, 0.1,  N::Straight, 5.0, 0.0, 0.1,
     W::None,        M::None,      B::None,        G::None,     D::Stock,      0.6,  S::White, false, 0.3,
     0.0,  0.2, 0.0, 0.0, false, false, true,  0.5},
    {"JAMES MONROE",           H::Wig,        0.3,  0.3,  N::Aquiline, 6.5, 1.0, 0.2,
     W::None,        M::None,      B::None,        G::None,     D::Jabot,      0.5,  S::Grey,  false, 0.5,
     0.3,  0.7, 0.0, 0.0, false, false, false, -0.3},
    {"JOHN QUINCY ADAMS",      H::BaldFringe, 0.9,  0.3,  N::Straight, 5.5, 0.5, 0.5,
     W::Short,       M::None,      B::None,        G::None,     D::Stock,      0.9,  S::White, false, 0.8,
     -0.2, 0.5, 0.0, 0.0, false, false, true,  0.8},
    {"ANDREW JACKSON",         H::SweptUp,    0.1,  1.0,  N::Straight, 6.0, 1.5, 0.0,
     W::None,        M::None,      B::None,        G::None,     D::Stock,      0.8,  S::White, false, 0.9,
     1.0,  0.3, 0.0, 2.0, false, false, true,  -0.3},
    {"MARTIN VAN BUREN",       H::BaldFringe, 1.0,  0.7,  N::Straight, 5.0, 0.0, 0.5,
     W::Bushy,       M::None,      B::None,        G::None,     D::Stock,      0.6,  S::White, false, 0.6,
     -0.3, 0.5, 0.0, 0.0, true,  false, false, 1.0},
    {"WILLIAM HENRY HARRISON", H::Cropped,    0.4,  0.2,  N::Aquiline, 7.5, 0.5, 0.1,
     W::None,        M::None,      B::None,        G::None,     D::Stock,      0.9,  S::Grey,  false, 0.5,
     0.7,  0.3, 0.0, 0.0, false, false, true,  -0.2},
    {"JOHN TYLER",             H::LongBack,   0.3,  0.4,  N::Aquiline, 9.0, 1.0, 0.0,
     W::None,        M::None,      B::None,        G::None,     D::Stock,      0.5,  S::Grey,  false, 0.4,
     0.6,  0.3, 0.0, 0.0, false, false, true,  -0.5},
    {"JAMES K. POLK",          H::LongBack,   0.2,  0.5,  N::Straight, 5.5, 0.5, 0.0,
     W::None,        M::None,      B::None,        G::None,     D::Stock,      0.6,  S::Grey,  false, 0.8,
     0.3,  0.4, 0.0, 0.0, false, false, true,  0.4},
    {"ZACHARY TAYLOR",         H::Cropped,    0.35, 0.5,  N::Large,    6.0, 0.5, 0.4,
     W::Short,       M::None,      B::None,        G::None,     D::Stock,      0.8,  S::Grey,  false, 0.9,
     0.0,  0.8, 0.0, 0.0, false, false, true,  -0.4},
    {"MILLARD FILLMORE",       H::Parted,     0.3,  0.5,  N::Straight, 5.0, 1.0, 0.5,
     W::None,        M::None,      B::None,        G::None,     D::Stock,      0.4,  S::Grey,  false, 0.4,
     0.0,  0.7, 0.0, 0.0, true,  false, false, 0.6},
    {"FRANKLIN PIERCE",        H::Curly,      0.15, 0.8,  N::Straight, 5.5, 1.5, 0.0,
     W::None,        M::None,      B::None,        G::None,     D::Stock,      0.3,  S::Dark,  false, 0.5,
     0.2,  0.5, 0.0, 0.0, true,  false, false, 0.0},
    {"JAMES BUCHANAN",         H::LongBack,   0.45, 0.8,  N::Straight, 5.0, 0.5, 0.4,
     W::None,        M::None,      B::None,        G::None,     D::Stock,      0.7,  S::White, false, 0.3,
     0.2,  0.5, 0.0, 3.0, true,  false, false, 0.7},
    {"ABRAHAM LINCOLN",        H::Parted,     0.1,  0.6,  N::Large,    7.0, 2.0, 0.0,
     W::None,        M::None,      B::ChinCurtain, G::None,     D::WingCollar, 0.8,  S::Dark,  false, 0.8,
     0.9,  0.6, 0.3, 0.0, true,  false, false, -0.2},
    {"ANDREW JOHNSON",         H::Parted,     0.4,  0.5,  N::Straight, 5.5, 1.5, 0.4,
     W::None,        M::None,      B::None,        G::None,     D::Stock,      0.6,  S::Dark,  false, 0.9,
     0.0,  0.9, 0.0, 0.0, false, false, true,  0.3},
    {"ULYSSES S. GRANT",       H::Parted,     0.15, 0.6,  N::Straight, 5.5, 0.0, 0.2,
     W::None,        M::Bushy,     B::Short,       G::None,     D::WingCollar, 0.5,  S::Dark,  false, 0.6,
     0.0,  0.6, 0.0, 0.0, false, false, false, -0.2},
    {"RUTHERFORD B. HAYES",    H::Parted,     0.3,  0.4,  N::Straight, 5.5, 0.0, 0.3,
     W::None,        M::Bushy,     B::Long,        G::None,     D::WingCollar, 0.6,  S::Grey,  false, 0.5,
     0.2,  0.5, 0.0, 0.0, true,  false, false, 0.3},
    {"JAMES A. GARFIELD",      H::Parted,     0.45, 0.5,  N::Straight, 5.5, 0.0, 0.2,
     W::None,        M::Bushy,     B::Medium,      G::None,     D::WingCollar, 0.5,  S::Dark,  false, 0.6,
     0.0,  0.7, 0.0, 0.0, true,  false, false, 0.8},
    {"CHESTER A. ARTHUR",      H::Parted,     0.3,  0.5,  N::Straight, 5.5, 1.0, 0.5,
     W::MuttonChops, M::Bushy,     B::None,        G::None,     D::WingCollar, 0.5,  S::Grey,  false, 0.5,
     0.1,  0.6, 0.0, 0.0, true,  false, false, 0.2},
    {"GROVER CLEVELAND",       H::Parted,     0.45, 0.3,  N::Straight, 5.0, 0.5, 0.7,
     W::None,        M::Bushy,     B::None,        G::None,     D::WingCollar, 0.4,  S::Dark,  false, 0.6,
     0.0,  0.6, 0.0, 0.0, false, false, false, 0.2},
    {"BENJAMIN HARRISON",      H::Parted,     0.75, 0.2,  N::Straight, 5.5, 0.0, 0.2,
     W::None,        M::Bushy,     B::Medium,      G::None,     D::WingCollar, 0.6,  S::Grey,  false, 0.5,
     0.0,  0.5, 0.0, 0.0, false, false, false, 0.6},
    {"GROVER CLEVELAND",       H::Parted,     0.65, 0.2,  N::Straight, 5.0, 0.3, 1.0,
     W::None,        M::Bushy,     B::None,        G::None,     D::WingCollar, 0.85, S::Grey,  false, 0.8,
     -0.6, 0.7, 0.0, 0.0, false, false, false, 0.5},
    {"WILLIAM McKINLEY",       H::Parted,     0.5,  0.2,  N::Aquiline, 6.0, 1.5, 0.4,
     W::None,        M::None,      B::None,        G::None,     D::WingCollar, 0.4,  S::Dark,  false, 0.9,
     -0.1, 0.9, 0.0, 0.0, false, false, true,  0.6},
    {"THEODORE ROOSEVELT",     H::Cropped,    0.3,  0.4,  N::Straight, 5.0, 1.0, 0.4,
     W::None,        M::Bushy,     B::None,        G::PinceNez, D::SuitAndTie, 0.3,  S::Dark,  false, 0.6,
     -0.3, 0.9, 0.0, 0.0, false, false, false, -0.3},
    {"WILLIAM HOWARD TAFT",    H::Parted,     0.5,  0.2,  N::Straight, 4.5, 0.0, 0.9,
     W::None,        M::Handlebar, B::None,        G::None,     D::SuitAndTie, 0.5,  S::Grey,  false, 0.4,
     -0.7, 0.8, 0.0, 0.0, false, false, false, 0.4},
    {"WOODROW WILSON",         H::Parted,     0.4,  0.2,  N::Straight, 7.0, 2.5, 0.0,
     W::None,        M::None,      B::None,        G::Rimless,  D::SuitAndTie, 0.6,  S::Grey,  false, 0.3,
     1.0,  0.3, 0.0, 0.0, false, false, true,  0.9},
    {"WARREN G. HARDING",      H::Parted,     0.15, 1.0,  N::Large,    6.5, 0.5, 0.5,
     W::None,        M::None,      B::None,        G::None,     D::SuitAndTie, 0.5,  S::White, false, 1.0,
     0.1,  0.8, 0.0, 0.0, true,  false, false, -0.2},
    {"CALVIN COOLIDGE",        H::Parted,     0.45, 0.0,  N::Straight, 7.0, 0.5, 0.0,
     W::None,        M::None,      B::None,        G::None,     D::SuitAndTie, 0.4,  S::Dark,  false, 0.3,
     0.5,  0.1, 0.0, 0.0, false, false, true,  0.3},
    {"HERBERT HOOVER",         H::Parted,     0.3,  0.3,  N::Upturned, 4.0, 0.0, 0.8,
     W::None,        M::None,      B::None,        G::None,     D::HighCollar, 0.5,  S::Grey,  false, 0.4,
     -0.8, 0.5, 0.0, 0.0, false, false, false, 0.2},
    {"FRANKLIN D. ROOSEVELT",  H::Parted,     0.55, 0.3,  N::Aquiline, 6.5, 2.0, 0.3,
     W::None,        M::None,      B::None,        G::PinceNez, D::SuitAndTie, 0.6,  S::Grey,  false, 0.4,
     0.3,  0.8, 0.0, 8.0, false, true,  false, 0.6},
    {"HARRY S. TRUMAN",        H::Parted,     0.55, 0.1,  N::Straight, 4.5, 0.5, 0.2,
     W::None,        M::None,      B::None,        G::Round,    D::SuitAndTie, 0.7,  S::Grey,  false, 0.3,
     0.0,  0.5, 0.0, 0.0, false, false, true,  0.5},
    {"DWIGHT D. EISENHOWER",   H::BaldFringe, 0.85, 0.1,  N::Upturned, 4.5, 0.5, 0.4,
     W::None,        M::None,      B::None,        G::None,     D::SuitAndTie, 0.7,  S::White, false, 0.3,
     -0.2, 0.6, 0.2, 0.0, false, true,  false, 1.0},
    {"JOHN F. KENNEDY",        H::Parted,     0.05, 1.0,  N::Upturned, 5.0, 1.0, 0.3,
     W::None,        M::None,      B::None,        G::None,     D::SuitAndTie, 0.1,  S::Dark,  false, 0.5,
     0.0,  0.8, 0.0, 2.0, true,  false, false, -0.4},
    {"LYNDON B. JOHNSON",      H::Parted,     0.6,  0.25, N::Large,    7.5, 1.0, 0.5,
     W::None,        M::None,      B::None,        G::None,     D::SuitAndTie, 0.7,  S::Grey,  false, 0.6,
     1.0,  0.7, 1.0, 0.0, true,  false, false, 0.7},
    // clang-format on
}};

// clang-format off
const BustFeatures hamilton = {
    "ALEXANDER HAMILTON",     H::Wig,        0.2,  0.4,  N::Aquiline, 6.5, 0.5, 0.1,
    W::None,        M::None,      B::None,        G::None,     D::Jabot,      0.3,  S::Grey,  true,  0.4,
    0.2,  0.6, 0.0, 0.0, false, false, true,  0.3};
const BustFeatures franklin = {
    "BENJAMIN FRANKLIN",      H::LongBack,   0.85, 0.6,  N::Straight, 5.0, 0.0, 0.8,
    W::None,        M::None,      B::None,        G::None,     D::Jabot,      0.9,  S::Grey,  false, 0.3,
    -0.5, 0.5, 0,   0,   true,  true,  true,  0.8};
// clang-format on

} // namespace

// Looks up a row with std::array::at, so an index outside 0..35 throws std::out_of_range instead
// of reading past the table. The cast is applied first, so a negative row wraps to a very large
// unsigned value, which also throws: presidentBust(-1) and presidentBust(36) both fail, while
// presidentBust(15) returns Lincoln's entry with a ChinCurtain beard and no moustache.
const BustFeatures &presidentBust(int row) { return presidents.at(static_cast<size_t>(row)); }
// Takes the count from the array's declared size, so it returns 36 and stays in step with the
// bound that presidentBust checks. A caller looping from 0 up to this value never makes
// presidentBust throw.
int presidentBustCount() { return static_cast<int>(presidents.size()); }
// Returns the single Hamilton entry, which is not part of the presidents array and is never
// reached by row. Its Wig hair with ribbon set to true puts a bow on the queue; among the
// president rows, only row 0 also has a bow.
const BustFeatures &hamiltonBust() { return hamilton; }
// Returns the single Franklin entry by const reference. It is unaffected by presidentBustCount and
// cannot be reached by any row passed to presidentBust.
const BustFeatures &franklinBust() { return franklin; }
