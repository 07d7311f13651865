// SPDX-License-Identifier: GPL-3.0-or-later
// The eight button icons. Each reads at a glance: arrows to turn the page,
// a printer, an eraser, a stop sign, and faces for Oops!, Yes and No.
#include "graphics/art.h"
#include "graphics/icon.h"

namespace {

// The row count H is deduced from the array, and each byte takes two pixels, so a 16 by 13 drawing
// becomes 8 bytes by 13 rows, 104 bytes in all.
template <size_t H>
constexpr IconImage MakeIcon(const char* const (&rows)[H]) {
  IconImage icon{};
  const size_t width = ArtLength(rows[0]);
  icon.widthBytes = uint8_t(width / 2);
  icon.heightRows = uint8_t(H);
  // An odd width would leave half a byte at the end of each row, so it is refused along with
  // drawings over the limit. In a constant expression a throw cannot be evaluated, so a bad
  // drawing stops the build instead of failing at run time.
  if (width % 2 || width / 2 * H > kIconMaxBytes) throw "icon too large";
  PackArt(rows, width, icon.pixels);
  return icon;
}

// An exact mirror image of kNextArt, so a change to one arrow needs the same change, reversed, in
// the other.
constexpr const char* kPreviousArt[] = {
    "................", ".......#........", "......##........", ".....#y#........", "....#yy########.",
    "...#yyyyyyyyyy#.", "..#yyyyyyyyyyy#.", "...#yyyyyyyyyy#.", "....#yy########.", ".....#y#........",
    "......##........", ".......#........", "................",
};

constexpr const char* kNextArt[] = {
    "................", "........#.......", "........##......", "........#y#.....", ".########yy#....",
    ".#yyyyyyyyyy#...", ".#yyyyyyyyyyy#..", ".#yyyyyyyyyy#...", ".########yy#....", "........#y#.....",
    "........##......", "........#.......", "................",
};

// The widest of the icons: 20 pixels by 13 rows, which packs into 130 bytes.
constexpr const char* kPrintArt[] = {
    "....................", ".....##########.....", ".....#WWWWWWWW#.....", ".....#W=====WW#.....",
    "..################..", ".#----------------#.", ".#------------GG--#.", ".#----------------#.",
    ".#================#.", ".###WWWWWWWWWWWW###.", "....#W========W#....", "....#WWWWWWWWWW#....",
    "....############....",
};

// A rubber tilted on its pink end, just past the line it has rubbed out.
constexpr const char* kEraseArt[] = {
    "..........####....", ".........#WWWW#...", "........#WWWWWW#..", ".......#WWWWWWWW#.",
    "......#RWWWWWWW#=#", ".....#RRRWWWWW#==#", "....#RRRRRWWW#==#.", "...#RRRRRRRW#==#..",
    "...#rRRRRRR#==#...", "....#rrRRR#==#....", ".....#rrrR#=#.....", "WWWW..#####.......",
};

// The sign itself fills 12 rows; the blank thirteenth row still counts towards H and so towards
// heightRows.
constexpr const char* kStopArt[] = {
    ".....WWWWWW.....", "....WrrrrrrW....", "...WrrrrrrrrW...", "..WrrrrrrrrrrW..", ".WrrrrrrrrrrrrW.",
    ".WrrWWWWWWWWrrW.", ".WrrWWWWWWWWrrW.", ".WrrrrrrrrrrrrW.", "..WrrrrrrrrrrW..", "...WrrrrrrrrW...",
    "....WrrrrrrW....", ".....WWWWWW.....", "................",
};

constexpr const char* kOopsArt[] = {
    ".....######.....", "...##yyyyyy##...", "..#yyyyyyyyyy#..", ".#yyWWWyyWWWyy#.", ".#yyW#WyyW#Wyy#.",
    "#yyyWWWyyWWWyyy#", "#yyyyyyyyyyyyyy#", "#yyyyyy##yyyyyy#", ".#yyyy#WW#yyyy#.", ".#yyyy#WW#yyyy#.",
    "..#yyyy##yyyy#..", "...##yyyyyy##...", ".....######.....",
};

// Shares its outline and eyes with kNoArt; only rows 6 to 8, counted from 0, differ, where the
// mouth turns up or down.
constexpr const char* kYesArt[] = {
    "....######....", "..##yyyyyy##..", ".#yyyyyyyyyy#.", ".#yy#yyyy#yy#.",
    "#yyy#yyyy#yyy#", "#yyyyyyyyyyyy#", "#y#yyyyyyyy#y#", "#yy#yyyyyy#yy#",
    ".#yy######yy#.", ".#yyyyyyyyyy#.", "..##yyyyyy##..", "....######....",
};

constexpr const char* kNoArt[] = {
    "....######....", "..##yyyyyy##..", ".#yyyyyyyyyy#.", ".#yy#yyyy#yy#.",
    "#yyy#yyyy#yyy#", "#yyyyyyyyyyyy#", "#yyyyyyyyyyyy#", "#yyy######yyy#",
    ".#y#yyyyyy#y#.", ".#yyyyyyyyyy#.", "..##yyyyyy##..", "....######....",
};

}  // namespace

// Being constexpr, the icons are packed while compiling and no start-up code builds them. Such a
// name is private to its source file unless an earlier declaration makes it extern.
constexpr IconImage previousIcon = MakeIcon(kPreviousArt);
constexpr IconImage nextIcon = MakeIcon(kNextArt);
constexpr IconImage printIcon = MakeIcon(kPrintArt);
constexpr IconImage eraseIcon = MakeIcon(kEraseArt);
constexpr IconImage stopIcon = MakeIcon(kStopArt);
constexpr IconImage oopsIcon = MakeIcon(kOopsArt);
constexpr IconImage yesIcon = MakeIcon(kYesArt);
constexpr IconImage noIcon = MakeIcon(kNoArt);
